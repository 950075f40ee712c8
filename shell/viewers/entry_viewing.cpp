#include "viewers/entry_viewing.h"

#include <wx/translation.h>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/process.h>
#include <wx/utils.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "file_layer.h"
#include "filetype_catalogue.h"
#include "format.h"

#ifndef _WIN32
#include <cerrno>
#include <fcntl.h>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

constexpr const char* kCopiesFolderName = "quarvo-view";

fs::path Utf8Path(const std::string& text) {
#ifdef _WIN32
    return fs::path(wxString::FromUTF8(text).ToStdWstring());
#else
    return fs::path(text);
#endif
}

std::string PathUtf8(const fs::path& path) {
#ifdef _WIN32
    return wxString(path.wstring()).utf8_string();
#else
    return path.string();
#endif
}

long ProcessId() { return static_cast<long>(wxGetProcessId()); }

[[noreturn]] void ThrowFolderError(const fs::path& folder, int error) {
    quarvo::FileErrorCause cause = quarvo::FileErrorCause::Generic;
#ifndef _WIN32
    if (error == EACCES || error == EPERM || error == EROFS || error == EEXIST) cause = quarvo::FileErrorCause::AccessDenied;
    if (error == ENOSPC || error == EDQUOT) cause = quarvo::FileErrorCause::DiskFull;
    if (error == ENOENT || error == ENOTDIR) cause = quarvo::FileErrorCause::BadPath;
#endif
    throw quarvo::FileException(cause, PathUtf8(folder), error);
}

#ifndef _WIN32
// The one test every folder of the copies passes before it is used, swept
// at start-up or emptied at exit: a real folder (not a link), owned by this
// user, that only the user can enter.
bool IsPrivateFolder(const fs::path& folder) {
    struct stat info {};
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
           (info.st_mode & 07777) == 0700;
}

// The same test for a folder of the program's own: one of this user's that
// others may enter is closed to them first (the folder is opened without following a link and its mode changed through that handle).
bool MakeFolderPrivate(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
        (info.st_mode & 07777) != 0700)
        ::fchmod(fd, 0700);
    ::close(fd);
    return IsPrivateFolder(folder);
}
#endif

// Makes a folder of ours that only we can enter; one that is there already
// must pass IsPrivateFolder. False when the name was taken by a folder
// already and `fresh` asked for a new one.
bool MakePrivateFolder(const fs::path& folder, bool fresh) {
#ifdef _WIN32
    std::error_code error;
    if (fs::create_directory(folder, error)) return true;
    if (error) ThrowFolderError(folder, error.value());
    if (fresh) return false;
    if (!fs::is_directory(fs::symlink_status(folder))) ThrowFolderError(folder, 0);
    return true;
#else
    if (::mkdir(folder.c_str(), 0700) == 0) {
        ::chmod(folder.c_str(), 0700);  // whatever the umask took away or left
        return true;
    }
    const int error = errno;
    if (error != EEXIST) ThrowFolderError(folder, error);
    if (fresh) return false;
    if (!MakeFolderPrivate(folder)) ThrowFolderError(folder, EACCES);
    return true;
#endif
}

// The copies' root when it may be swept or emptied: on POSIX only a folder
// that passes IsPrivateFolder, so that nothing is reached through a link or
// in a folder another user made.
std::optional<fs::path> UsableCopiesRoot() {
    const fs::path root = Utf8Path(ViewerCopiesRoot());
#ifdef _WIN32
    std::error_code error;
    if (!fs::is_directory(fs::symlink_status(root, error))) return std::nullopt;
#else
    if (!MakeFolderPrivate(root)) return std::nullopt;
#endif
    return root;
}

// Removes a folder and what it holds. A link is removed as a link: nothing
// outside the folder is ever reached through one.
void RemoveTree(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    if (error || status.type() == fs::file_type::not_found) return;
    if (status.type() == fs::file_type::directory) {
        std::vector<fs::path> children;
        for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error))
            children.push_back(it->path());
        for (const fs::path& child : children) RemoveTree(child);
    }
#ifdef _WIN32
    // A read-only file cannot be deleted there.
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add | fs::perm_options::nofollow, error);
#endif
    fs::remove(path, error);
}

bool IsAllDigits(const std::string& text) {
    if (text.empty()) return false;
    for (unsigned char c : text)
        if (!std::isdigit(c)) return false;
    return true;
}

// The copies made in this run, by the key of the entry they hold.
std::map<std::string, std::string>& MadeCopies() {
    static std::map<std::string, std::string> made;
    return made;
}

// Copying for a viewer is no extraction: the extraction's progress bar stays
// where it is; the warnings still reach the user.
class CopyWithoutProgress : public quarvo::ExtractionSink {
public:
    explicit CopyWithoutProgress(quarvo::ExtractionSink& inner) : inner_(inner) {}
    void SetProgress(int) override {}
    quarvo::OverwriteAnswer AskOverwrite(const std::string& path) override { return inner_.AskOverwrite(path); }
    void ShowWarning(std::string_view text, std::string_view caption) override { inner_.ShowWarning(text, caption); }
    void PassOver(std::string_view rawName, const quarvo::NameCheck& why) override { inner_.PassOver(rawName, why); }

private:
    quarvo::ExtractionSink& inner_;
};

ViewerStarter& CurrentStarter() {
    static ViewerStarter starter;
    return starter;
}

}  // namespace

std::string ViewerCopiesRoot() {
#ifdef _WIN32
    return PathUtf8(fs::path(wxFileName::GetTempDir().ToStdWstring()) / kCopiesFolderName);
#else
    // The runtime folder only when it is the user's own, as the session
    // makes it: a shared one such as /tmp would share the copies' root.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/' && IsPrivateFolder(runtime))
        return PathUtf8(fs::path(runtime) / kCopiesFolderName);
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache && cache[0] == '/') return PathUtf8(fs::path(cache) / kCopiesFolderName);
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') {
        const passwd* user = ::getpwuid(::getuid());
        home = user ? user->pw_dir : nullptr;
    }
    if (home && home[0] == '/') return PathUtf8(fs::path(home) / ".cache" / kCopiesFolderName);
    return "/tmp/" + std::string(kCopiesFolderName) + "-" + std::to_string(::getuid());
#endif
}

std::string OwnViewerCopiesFolder() {
    return PathUtf8(Utf8Path(ViewerCopiesRoot()) / std::to_string(ProcessId()));
}

void RemoveLeftoverViewerCopies() {
    const std::optional<fs::path> usable = UsableCopiesRoot();
    if (!usable) return;
    const fs::path& root = *usable;
    std::error_code error;
    std::vector<fs::path> gone;
    for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        const std::string name = PathUtf8(it->path().filename());
        if (!IsAllDigits(name) || name.size() > 9) continue;
        const long pid = std::stol(name);
        // This process's own id belongs to an earlier run that had it.
        if (pid == ProcessId() || !wxProcess::Exists(static_cast<int>(pid))) gone.push_back(it->path());
    }
    for (const fs::path& folder : gone) RemoveTree(folder);
}

void RemoveOwnViewerCopies() {
    ForgetViewerCopies();
    // Checked again: the root may have been replaced by a link since start-up.
    const std::optional<fs::path> root = UsableCopiesRoot();
    if (!root) return;
    RemoveTree(*root / std::to_string(ProcessId()));
    std::error_code error;
    fs::remove(*root, error);  // only when no other run uses it
}

std::string ViewerCopyName(const std::string& displayName, std::string_view rawName, unsigned serial) {
    if (quarvo::CheckOutputName(rawName).Ok()) return displayName;
    std::string name = "entry-" + std::to_string(serial);
    // The filetype's extension, so that the desktop still knows the kind.
    if (quarvo::FindFiletypeRow(rawName) != quarvo::kMiscellaneousRow)
        name += "." + std::string(rawName.substr(rawName.size() - 3));
    return name;
}

std::optional<std::string> CopyEntryForViewer(quarvo::GroupFile& group, const quarvo::EntryLocation& location,
                                              std::string_view rawName, quarvo::ExtractionSink& sink,
                                              const std::string& reuseKey) {
    // The same entry viewed again gets the copy it has, while that is still
    // there as it was made.
    if (!reuseKey.empty()) {
        const auto made = MadeCopies().find(reuseKey);
        if (made != MadeCopies().end()) {
            std::error_code error;
            const fs::path copy = Utf8Path(made->second);
            if (fs::is_regular_file(fs::symlink_status(copy, error)) &&
                fs::file_size(copy, error) == static_cast<std::uintmax_t>(std::max<std::int32_t>(location.size, 0)) &&
                !error)
                return made->second;
            MadeCopies().erase(made);
        }
    }

    static unsigned serial = 0;
    const fs::path root = Utf8Path(ViewerCopiesRoot());
    std::error_code error;
    fs::create_directories(root.parent_path(), error);
    MakePrivateFolder(root, false);
    const fs::path own = Utf8Path(OwnViewerCopiesFolder());
    MakePrivateFolder(own, false);
    fs::path folder;
    do {
        folder = own / std::to_string(++serial);
    } while (!MakePrivateFolder(folder, true));

    const std::string name = ViewerCopyName(quarvo::Windows1252ToUtf8(rawName), rawName, serial);
    const std::string path = PathUtf8(folder / Utf8Path(name));
    quarvo::ExtractOutcome outcome;
    try {
        quarvo::OutputFile output(path, quarvo::OutputPlace::InFolder);
        quarvo::CopyBuffer buffer;
        std::int64_t written = 0;
        CopyWithoutProgress quiet(sink);
        outcome = quarvo::CopyEntryData(group, location, output, location.size, written, quiet,
                                        quarvo::kError002Text, buffer);
    } catch (...) {
        // A copy that failed (a full disk, a file error) is no use to anyone.
        RemoveTree(folder);
        throw;
    }
    if (outcome != quarvo::ExtractOutcome::Completed) {
        RemoveTree(folder);
        return std::nullopt;
    }
    fs::permissions(Utf8Path(path), fs::perms::owner_read, fs::perm_options::replace, error);
    if (!reuseKey.empty()) MadeCopies()[reuseKey] = path;
    return path;
}

void RemoveViewerCopy(const std::string& copyPath) {
    const fs::path copy = Utf8Path(copyPath);
    std::erase_if(MadeCopies(), [&](const auto& made) { return made.second == copyPath; });
    // Only a folder of this run, never anything else.
    const fs::path own = Utf8Path(OwnViewerCopiesFolder());
    if (copy.parent_path().parent_path() != own) return;
    RemoveTree(copy.parent_path());
}

void ForgetViewerCopies() { MadeCopies().clear(); }

ViewerStart StartViewerProgram(const wxString& program, const wxString& file) {
    if (const ViewerStarter& starter = CurrentStarter()) return starter(program, file);
    return PlatformStartViewerProgram(program, file);
}

ViewerStarter SetViewerStarter(ViewerStarter starter) {
    ViewerStarter previous = std::move(CurrentStarter());
    CurrentStarter() = std::move(starter);
    return previous;
}

ViewerStart PlatformStartViewerProgram(const wxString& program, const wxString& file) {
    wxString path = program;
    const wxFileName name(program);
    if (!name.IsAbsolute() && name.GetPath().empty()) {
        // A bare name, as a shell would find it on the PATH.
        wxPathList list;
        list.AddEnvList("PATH");
        path = list.FindAbsoluteValidPath(program);
#ifdef __WINDOWS__
        if (path.empty() && name.GetExt().empty()) path = list.FindAbsoluteValidPath(program + ".exe");
#endif
        if (path.empty()) return {false, _("The program was not found.")};
    } else if (!name.IsAbsolute()) {
        wxFileName absolute(program);
        absolute.MakeAbsolute();
        path = absolute.GetFullPath();
    }
    if (wxFileName::DirExists(path)) return {false, _("It is a folder, not a program.")};
    if (!wxFileName::FileExists(path)) return {false, _("The program was not found.")};
    if (!wxFileName::IsFileExecutable(path)) return {false, _("The file is not a program that can be run.")};

    // Two separate arguments: nothing in either is read by a shell.
    const std::wstring fullPath = path.ToStdWstring();
    const std::wstring argument = file.ToStdWstring();
    const wchar_t* argv[] = {fullPath.c_str(), argument.c_str(), nullptr};
    if (wxExecute(argv, wxEXEC_ASYNC) <= 0) return {false, _("The program could not be started.")};
    return {true, wxString()};
}

wxString ViewerStartFailedText(const wxString& program, const wxString& reason) {
    return wxString::Format(_("The viewer program\n\n%s\n\ncould not be started. %s"), program, reason);
}
