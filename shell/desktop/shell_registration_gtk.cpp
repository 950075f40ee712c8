// Linux desktops: the MIME package, the desktop entry and the default
// association, written under the user's XDG folders unless an installation
// already provides them for this program.
#include "desktop/shell_registration.h"

#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

wxString EnvOr(const char* name, const wxString& fallback) {
    const char* value = std::getenv(name);
    // Relative values are invalid and must be ignored.
    if (value && value[0] == '/') return wxString::FromUTF8(value);
    return fallback;
}

std::vector<wxString> EnvList(const char* name, const char* fallback) {
    std::vector<wxString> out;
    const char* value = std::getenv(name);
    const wxString list = wxString::FromUTF8(value && *value ? value : fallback);
    for (const wxString& item : wxSplit(list, ':', '\0')) {
        if (item.StartsWith("/")) out.push_back(item);
    }
    return out;
}

fs::path PathOf(const wxString& text) { return fs::path(text.utf8_string()); }

bool ReadText(const fs::path& path, wxString& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = wxString::FromUTF8(buffer.str());
    return true;
}

// Writes through a temporary file so readers never see half a file. True when
// the file changed.
bool WriteTextIfChanged(const fs::path& path, const wxString& text) {
    wxString old;
    if (ReadText(path, old) && old == text) return false;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    const fs::path temp = path.string() + ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        const std::string bytes = text.utf8_string();
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            out.close();
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, path, ec);
    if (ec) fs::remove(temp, ec);
    return !ec;
}

bool ToolInstalled(const char* tool, std::string& found) {
    const char* path = std::getenv("PATH");
    const std::string dirs = path ? path : "/usr/bin:/bin";
    std::stringstream list(dirs);
    std::string dir;
    while (std::getline(list, dir, ':')) {
        if (dir.empty()) continue;
        const fs::path candidate = fs::path(dir) / tool;
        if (::access(candidate.c_str(), X_OK) == 0) {
            found = candidate.string();
            return true;
        }
    }
    return false;
}

// Runs a cache tool on one of our folders and waits for it; its output is of
// no interest.
void RunTool(const char* tool, const fs::path& folder) {
    std::string program;
    if (!ToolInstalled(tool, program)) return;
    const pid_t child = ::fork();
    if (child < 0) return;
    if (child == 0) {
        if (FILE* null = std::freopen("/dev/null", "w", stdout)) (void)null;
        if (FILE* null = std::freopen("/dev/null", "w", stderr)) (void)null;
        ::execl(program.c_str(), program.c_str(), folder.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

DesktopRegistration OurRegistration(const wxString& programPath) {
    return DesktopRegistrationFiles(DocTemplateStrings::Parse(kDocTemplateString), programPath);
}

// Every mimeapps.list that can name a default, the user's first.
std::vector<fs::path> MimeappsLists(const DesktopFolders& folders) {
    std::vector<fs::path> lists{PathOf(folders.configHome) / "mimeapps.list"};
    for (const wxString& dir : folders.configDirs) lists.push_back(PathOf(dir) / "mimeapps.list");
    lists.push_back(PathOf(folders.dataHome) / "applications" / "mimeapps.list");
    for (const wxString& dir : folders.dataDirs)
        lists.push_back(PathOf(dir) / "applications" / "mimeapps.list");
    return lists;
}

// The first argument of an Exec value: the value's escapes undone, then the
// quoting of the argument.
std::string ExecProgram(const wxString& value) {
    std::string text;
    const std::string raw = value.utf8_string();
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\' || i + 1 == raw.size()) {
            text += raw[i];
            continue;
        }
        const char next = raw[++i];
        text += next == 's' ? ' ' : next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next;
    }
    std::string program;
    size_t i = 0;
    if (!text.empty() && text[0] == '"') {
        for (i = 1; i < text.size() && text[i] != '"'; ++i) {
            if (text[i] == '\\' && i + 1 < text.size()) ++i;
            else if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%') ++i;
            program += text[i];
        }
    } else {
        for (; i < text.size() && text[i] != ' ' && text[i] != '\t'; ++i) program += text[i];
    }
    return program;
}

// Where a desktop launching `program` would find it.
fs::path ResolveProgram(const std::string& program, const std::vector<wxString>& searchPath) {
    if (program.empty()) return {};
    if (program.find('/') != std::string::npos) return program;
    for (const wxString& dir : searchPath) {
        const fs::path candidate = PathOf(dir) / program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

// The value of `key` in a desktop entry's main group, or empty.
wxString EntryValue(const wxString& entry, const wxString& key) {
    bool inMain = false;
    for (const wxString& line : wxSplit(entry, '\n', '\0')) {
        if (line.StartsWith("[")) {
            inMain = line == "[Desktop Entry]";
        } else if (inMain && line.StartsWith(key + "=")) {
            return line.Mid(key.length() + 1);
        }
    }
    return {};
}

bool HasMark(const fs::path& path) {
    wxString text;
    return ReadText(path, text) && text.Find(kPerUserMark) != wxNOT_FOUND;
}

// The per-user files open with the mark, so that -Unregister knows them from
// a user's own copy.
DesktopRegistration PerUserRegistration(const wxString& programPath) {
    DesktopRegistration reg = OurRegistration(programPath);
    reg.desktopEntry.contents = wxString("# ") + kPerUserMark + "\n" + reg.desktopEntry.contents;
    wxString& xml = reg.mimePackage.contents;
    const int declarationEnd = xml.Find("?>\n");
    const size_t at = declarationEnd == wxNOT_FOUND ? 0 : static_cast<size_t>(declarationEnd) + 3;
    xml.insert(at, wxString("<!-- ") + kPerUserMark + " -->\n");
    return reg;
}

}  // namespace

wxString InstalledDataFolder(const DesktopFolders& folders, const wxString& programPath) {
    const DesktopRegistration reg = OurRegistration(programPath);
    const fs::path program = PathOf(programPath);
    std::vector<fs::path> candidates;
    for (const wxString& dir : folders.dataDirs) candidates.push_back(PathOf(dir));
    if (program.parent_path().filename() == "bin")
        candidates.push_back(program.parent_path().parent_path() / "share");

    for (const fs::path& dir : candidates) {
        wxString entry, mime;
        if (!ReadText(dir / PathOf(reg.desktopEntry.relativePath), entry) ||
            !ReadText(dir / PathOf(reg.mimePackage.relativePath), mime))
            continue;
        if (mime.Find("<mime-type type=\"" + reg.mimeType + "\"") == wxNOT_FOUND) continue;
        if (wxSplit(EntryValue(entry, "MimeType"), ';', '\0').Index(reg.mimeType) == wxNOT_FOUND)
            continue;
        std::error_code ec;
        const fs::path launched =
            ResolveProgram(ExecProgram(EntryValue(entry, "Exec")), folders.searchPath);
        if (!launched.empty() && fs::equivalent(launched, program, ec))
            return wxString::FromUTF8(dir.string());
    }
    return {};
}

DesktopFolders DesktopFolders::FromEnvironment() {
    const wxString home = wxGetHomeDir();
    DesktopFolders folders;
    folders.dataHome = EnvOr("XDG_DATA_HOME", home + "/.local/share");
    folders.configHome = EnvOr("XDG_CONFIG_HOME", home + "/.config");
    folders.configDirs = EnvList("XDG_CONFIG_DIRS", "/etc/xdg");
    folders.dataDirs = EnvList("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
    folders.searchPath = EnvList("PATH", "/usr/local/bin:/usr/bin:/bin");
    return folders;
}

bool RegisterDesktopFiles(const DesktopFolders& folders, const wxString& programPath,
                          bool refreshCaches) {
    // The package's files serve every user, and whoever chose a default
    // chose it for them; per-user copies would outlive the package.
    if (!InstalledDataFolder(folders, programPath).empty()) return false;
    const DesktopRegistration reg = PerUserRegistration(programPath);
    const fs::path data = PathOf(folders.dataHome);
    const bool mimeChanged = WriteTextIfChanged(data / PathOf(reg.mimePackage.relativePath),
                                                reg.mimePackage.contents);
    const bool entryChanged = WriteTextIfChanged(data / PathOf(reg.desktopEntry.relativePath),
                                                 reg.desktopEntry.contents);

    // The default association only while no application has one; another
    // program's choice is left alone.
    bool hasDefault = false;
    for (const fs::path& list : MimeappsLists(folders)) {
        wxString text;
        if (ReadText(list, text) && !DefaultApplication(text, reg.mimeType).empty()) {
            hasDefault = true;
            break;
        }
    }
    if (!hasDefault) {
        const fs::path user = PathOf(folders.configHome) / "mimeapps.list";
        wxString text;
        ReadText(user, text);
        WriteTextIfChanged(user, WithDefaultApplication(text, reg.mimeType, reg.desktopId));
    }

    if (refreshCaches && mimeChanged) RunTool("update-mime-database", data / "mime");
    if (refreshCaches && entryChanged) RunTool("update-desktop-database", data / "applications");
    return true;
}

void UnregisterDesktopFiles(const DesktopFolders& folders, bool refreshCaches) {
    // The program path does not matter for names and the association.
    const DesktopRegistration reg = OurRegistration(wxString());
    const fs::path data = PathOf(folders.dataHome);
    std::error_code ec;
    // Only files a registration wrote: a user's own entry of the same name stays.
    const fs::path mimePackage = data / PathOf(reg.mimePackage.relativePath);
    const fs::path desktopEntry = data / PathOf(reg.desktopEntry.relativePath);
    const bool mimeRemoved = HasMark(mimePackage) && fs::remove(mimePackage, ec);
    const bool entryRemoved = HasMark(desktopEntry) && fs::remove(desktopEntry, ec);

    // The default goes with the per-user entry it named; without one it is a
    // choice the user made for the installed program.
    const fs::path user = PathOf(folders.configHome) / "mimeapps.list";
    wxString text;
    if (entryRemoved && ReadText(user, text)) {
        const wxString rest = WithoutDefaultApplication(text, reg.mimeType, reg.desktopId);
        if (rest != text) {
            if (wxString(rest).Trim(true).Trim(false).empty()) {
                fs::remove(user, ec);
            } else {
                WriteTextIfChanged(user, rest);
            }
        }
    }

    if (refreshCaches && mimeRemoved) RunTool("update-mime-database", data / "mime");
    if (refreshCaches && entryRemoved) RunTool("update-desktop-database", data / "applications");
}

void RegisterShellFileTypes() {
    RegisterDesktopFiles(DesktopFolders::FromEnvironment(),
                         wxStandardPaths::Get().GetExecutablePath(), true);
}

void UnregisterShellFileTypes() { UnregisterDesktopFiles(DesktopFolders::FromEnvironment(), true); }
