#include "viewers/entry_viewing.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/process.h>
#include <wx/utils.h>

#include <cctype>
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

// Makes a folder of ours that only we can enter; one that is there already
// must be a real folder (no link) of this user. False when the name was
// taken by a folder already and `fresh` asked for a new one.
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
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        ThrowFolderError(folder, EACCES);
    if ((info.st_mode & 07777) != 0700 && ::chmod(folder.c_str(), 0700) != 0) ThrowFolderError(folder, errno);
    return true;
#endif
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

ViewerStarter& CurrentStarter() {
    static ViewerStarter starter;
    return starter;
}

}  // namespace

std::string ViewerCopiesRoot() {
#ifdef _WIN32
    return PathUtf8(fs::path(wxFileName::GetTempDir().ToStdWstring()) / kCopiesFolderName);
#else
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/') return PathUtf8(fs::path(runtime) / kCopiesFolderName);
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
    const fs::path root = Utf8Path(ViewerCopiesRoot());
    std::error_code error;
    if (!fs::is_directory(fs::symlink_status(root, error))) return;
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
    RemoveTree(Utf8Path(OwnViewerCopiesFolder()));
    std::error_code error;
    fs::remove(Utf8Path(ViewerCopiesRoot()), error);  // only when no other run uses it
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
                                              std::string_view rawName, quarvo::ExtractionSink& sink) {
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
    {
        quarvo::OutputFile output(path, quarvo::OutputPlace::InFolder);
        quarvo::CopyBuffer buffer;
        std::int64_t written = 0;
        outcome = quarvo::CopyEntryData(group, location, output, location.size, written, sink,
                                        quarvo::kError002Text, buffer);
    }
    if (outcome != quarvo::ExtractOutcome::Completed) {
        RemoveViewerCopy(path);
        return std::nullopt;
    }
    fs::permissions(Utf8Path(path), fs::perms::owner_read, fs::perm_options::replace, error);
    return path;
}

void RemoveViewerCopy(const std::string& copyPath) {
    const fs::path copy = Utf8Path(copyPath);
    // Only a folder of this run, never anything else.
    const fs::path own = Utf8Path(OwnViewerCopiesFolder());
    if (copy.parent_path().parent_path() != own) return;
    RemoveTree(copy.parent_path());
}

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
        if (path.empty()) return {false, "The program was not found."};
    } else if (!name.IsAbsolute()) {
        wxFileName absolute(program);
        absolute.MakeAbsolute();
        path = absolute.GetFullPath();
    }
    if (wxFileName::DirExists(path)) return {false, "It is a folder, not a program."};
    if (!wxFileName::FileExists(path)) return {false, "The program was not found."};
    if (!wxFileName::IsFileExecutable(path)) return {false, "The file is not a program that can be run."};

    // Two separate arguments: nothing in either is read by a shell.
    const std::wstring fullPath = path.ToStdWstring();
    const std::wstring argument = file.ToStdWstring();
    const wchar_t* argv[] = {fullPath.c_str(), argument.c_str(), nullptr};
    if (wxExecute(argv, wxEXEC_ASYNC) <= 0) return {false, "The program could not be started."};
    return {true, wxString()};
}

wxString ViewerStartFailedText(const wxString& program, const wxString& reason) {
    return "The viewer program\n\n" + program + "\n\ncould not be started. " + reason;
}
