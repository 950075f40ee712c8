#include "framework/settings_store.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>
#if !defined(__WXMSW__)
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/fileconf.h>
#include <wx/mstream.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#endif

#include <cstdint>

namespace {

wxString Key(const wxString& section, const wxString& entry) { return "/" + section + "/" + entry; }

std::unique_ptr<CSettingsStore>& Current() {
    static std::unique_ptr<CSettingsStore> store;
    return store;
}

void Configure(wxConfigBase& config) {
    // Stored paths may hold '$'; they must come back as written.
    config.SetExpandEnvVars(false);
    config.SetRecordDefaults(false);
}

}  // namespace

#if !defined(__WXMSW__)
namespace {

// Temporary files are "<name>.tmp-XXXXXX" beside the file they replace.
constexpr std::string_view kTempMark = ".tmp-";
constexpr std::size_t kTempRandomLength = 6;

bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        std::size_t length;
        std::uint32_t code;
        if (byte < 0x80) {
            ++i;
            continue;
        } else if ((byte & 0xE0) == 0xC0) {
            length = 2, code = byte & 0x1F;
        } else if ((byte & 0xF0) == 0xE0) {
            length = 3, code = byte & 0x0F;
        } else if ((byte & 0xF8) == 0xF0) {
            length = 4, code = byte & 0x07;
        } else {
            return false;
        }
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        static constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

std::string DecodeLines(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    std::string text;
    text.reserve(bytes.size());
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::string_view line = bytes.substr(0, end == std::string_view::npos ? bytes.size() : end + 1);
        if (IsValidUtf8(line)) {
            text += line;
        } else {
            // Written in an 8-bit encoding: Latin-1 keeps every byte a letter.
            for (const char c : line) {
                const auto byte = static_cast<unsigned char>(c);
                if (byte < 0x80) {
                    text += c;
                } else {
                    text += static_cast<char>(0xC0 | (byte >> 6));
                    text += static_cast<char>(0x80 | (byte & 0x3F));
                }
            }
        }
        bytes.remove_prefix(line.size());
    }
    return text;
}

// What tells one version of the file from another.
template <typename Stamp>
Stamp StampFromStat(const struct stat& info) {
    Stamp stamp;
    stamp.exists = true;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = static_cast<unsigned long long>(info.st_size);
    stamp.seconds = info.st_mtim.tv_sec;
    stamp.nanoseconds = info.st_mtim.tv_nsec;
    return stamp;
}

enum class ReadOutcome { Read, Missing, Failed };

// The whole file into `bytes`, and its stamp. Only a regular file is read:
// anything else (a folder, a pipe) cannot be read as settings.
template <typename Stamp>
ReadOutcome ReadWholeFile(const std::string& path, std::string& bytes, Stamp& stamp) {
    bytes.clear();
    stamp = Stamp{};
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? ReadOutcome::Missing : ReadOutcome::Failed;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return ReadOutcome::Failed;
    }
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return ReadOutcome::Failed;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    stamp = StampFromStat<Stamp>(info);
    return ReadOutcome::Read;
}

template <typename Stamp>
Stamp StampOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return Stamp{};
    return StampFromStat<Stamp>(info);
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Where the file's bytes live: symbolic links at the last component are
// followed, as an editor does, so that the link stays a link. A link to a
// missing file names the file to make.
std::string FollowLinks(std::string path) {
    for (int hops = 0; hops < 40; ++hops) {
        char target[PATH_MAX];
        const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
        if (n <= 0 || static_cast<std::size_t>(n) >= sizeof target) return path;
        std::string next(target, static_cast<std::size_t>(n));
        if (next.front() != '/') next = FolderOf(path) + "/" + next;
        path = std::move(next);
    }
    return path;
}

// Holds the folder's lock while the file is read, merged and replaced, so
// that two instances' writes follow one another. A holder that never lets go
// (a stopped process) is not waited for long.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ < 0) return;
        for (int attempt = 0; attempt < 200; ++attempt) {
            if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
            if (errno != EWOULDBLOCK && errno != EINTR) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_;
};

bool IsTempName(const std::string& name, const std::string& fileName) {
    const std::string prefix = fileName + std::string(kTempMark);
    if (name.size() != prefix.size() + kTempRandomLength || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

// Temporary files of a write that was cut short (the program killed between
// making the file and renaming it). Called with the folder locked, so none
// of them belongs to a write going on now.
void RemoveLeftoverTemps(const std::string& folder, const std::string& fileName) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* item = ::readdir(dir)) {
        const std::string name = item->d_name;
        if (!IsTempName(name, fileName)) continue;
        const std::string path = folder + "/" + name;
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid())
            ::unlink(path.c_str());
    }
    ::closedir(dir);
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Puts `bytes` in place of the file at `path` in one step: a new file in the
// same folder, flushed to disk, then renamed over the old one. The old file
// is never removed first, so the name always holds a complete file. The new
// file keeps the old one's permissions.
bool ReplaceFile(const std::string& path, const std::string& bytes) {
    std::string temp = path + std::string(kTempMark) + std::string(kTempRandomLength, 'X');
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    struct stat old {};
    bool ok = ::stat(path.c_str(), &old) != 0 || ::fchmod(fd, old.st_mode & 07777) == 0;
    ok = ok && WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself reaches the disk with the folder.
    const int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

std::unique_ptr<wxFileConfig> Parse(const std::string& bytes) {
    const std::string text = DecodeLines(bytes);
    wxMemoryInputStream in(text.data(), text.size());
    auto config = std::make_unique<wxFileConfig>(in, wxConvUTF8);
    Configure(*config);
    return config;
}

std::string Serialize(wxFileConfig& config) {
    wxMemoryOutputStream out;
    if (!config.Save(out, wxConvUTF8)) return {};
    const wxStreamBuffer* buffer = out.GetOutputStreamBuffer();
    return std::string(static_cast<const char*>(buffer->GetBufferStart()), out.GetLength());
}

}  // namespace
#endif

CSettingsStore::CSettingsStore(std::unique_ptr<wxConfigBase> config) : config_(std::move(config)) {
    Configure(*config_);
}

CSettingsStore::~CSettingsStore() { Save(); }

bool CSettingsStore::Apply(wxConfigBase& config, const Change& change) {
    if (change.kind == Change::Kind::DeleteSection) {
        const wxString group = "/" + change.section;
        return !config.HasGroup(group) || config.DeleteGroup(group);
    }
    const wxString key = Key(change.section, change.entry);
    if (change.rule == WriteRule::KeepStored && config.HasEntry(key)) return true;
    return change.kind == Change::Kind::Int ? config.Write(key, change.number) : config.Write(key, change.text);
}

// The registry and a store handed in write at once; the file store keeps
// the change for the next Save().
bool CSettingsStore::Record(Change change) {
    wxLogNull quiet;
    const bool ok = Apply(*config_, change);
    if (filePath_.empty()) return ok && config_->Flush();
    changes_.push_back(std::move(change));
    return ok;
}

void CSettingsStore::Refresh() {
#if !defined(__WXMSW__)
    if (filePath_.empty()) return;
    wxLogNull quiet;
    const std::string target = FollowLinks(filePath_.utf8_string());
    if (StampOf<FileStamp>(target) == stamp_) return;
    std::string bytes;
    FileStamp stamp;
    if (ReadWholeFile(target, bytes, stamp) == ReadOutcome::Failed) return;
    auto fresh = Parse(bytes);
    for (const Change& change : changes_) Apply(*fresh, change);
    config_ = std::move(fresh);
    stamp_ = stamp;
#endif
}

void CSettingsStore::Save() {
    wxLogNull quiet;
    if (filePath_.empty()) {
        config_->Flush();
        return;
    }
#if !defined(__WXMSW__)
    if (changes_.empty() || !writable_) return;
    const std::string target = FollowLinks(filePath_.utf8_string());
    std::error_code ignored;
    std::filesystem::create_directories(FolderOf(target), ignored);
    const FolderLock lock(FolderOf(target));
    // What is stored now, another instance's settings included, with only
    // this run's changes applied on top.
    std::string bytes;
    FileStamp stamp;
    const ReadOutcome read = ReadWholeFile(target, bytes, stamp);
    if (read == ReadOutcome::Failed) return;  // cannot be merged: left alone
    auto fresh = Parse(bytes);
    for (const Change& change : changes_) Apply(*fresh, change);
    const std::string out = Serialize(*fresh);
    const bool same = read == ReadOutcome::Missing ? out.empty() : out == bytes;
    if (!same && !ReplaceFile(target, out)) return;  // kept for a later Save()
    changes_.clear();
    config_ = std::move(fresh);
    stamp_ = StampOf<FileStamp>(target);
#endif
}

wxString CSettingsStore::FilePath(const wxString& application) {
    wxString base;
    if (!wxGetEnv("XDG_CONFIG_HOME", &base) || base.empty()) base = wxGetHomeDir() + "/.config";
    return base + "/" + application + "/" + application + ".conf";
}

std::unique_ptr<CSettingsStore> CSettingsStore::Open(const wxString& company, const wxString& application) {
#if defined(__WXMSW__)
    // wxConfig is wxRegConfig here: HKCU\Software\<company>\<application>.
    auto config = std::make_unique<wxConfig>(application, company, wxString(), wxString(),
                                             wxCONFIG_USE_LOCAL_FILE);
    return std::make_unique<CSettingsStore>(std::move(config));
#else
    (void)company;
    return OpenFile(FilePath(application));
#endif
}

#if !defined(__WXMSW__)
std::unique_ptr<CSettingsStore> CSettingsStore::OpenFile(const wxString& path) {
    // wxFileConfig reads from memory here and so never writes on its own
    // (its own saving removes the old file before renaming the new one).
    wxLogNull quiet;
    const std::string target = FollowLinks(path.utf8_string());
    std::string bytes;
    FileStamp stamp;
    ReadOutcome read;
    {
        const FolderLock lock(FolderOf(target));
        RemoveLeftoverTemps(FolderOf(target), NameOf(target));
        read = ReadWholeFile(target, bytes, stamp);
    }
    auto store = std::make_unique<CSettingsStore>(Parse(bytes));
    store->filePath_ = path;
    store->stamp_ = stamp;
    store->writable_ = read != ReadOutcome::Failed;
    return store;
}
#endif

int CSettingsStore::GetProfileInt(const wxString& section, const wxString& entry, int fallback) const {
    // The registry keeps numbers as DWORDs, which wx will not read as text.
    wxLogNull quiet;
    const wxString key = Key(section, entry);
    if (config_->GetEntryType(key) == wxConfigBase::Type_Integer) {
        long value = 0;
        return config_->Read(key, &value) ? static_cast<int>(value) : fallback;
    }
    wxString text;
    if (!config_->Read(key, &text)) return fallback;
    text.Trim(true).Trim(false);
    long long value = 0;
    if (text.empty() || !text.ToLongLong(&value)) return fallback;
    if (value < INT32_MIN || value > static_cast<long long>(UINT32_MAX)) return fallback;
    return static_cast<int>(static_cast<std::uint32_t>(value));
}

wxString CSettingsStore::GetProfileString(const wxString& section, const wxString& entry,
                                          const wxString& fallback) const {
    // A value of another type (a DWORD in the registry) is no text: the
    // fallback, without an error box.
    wxLogNull quiet;
    wxString text;
    if (!config_->Read(Key(section, entry), &text)) return fallback;
    return text;
}

bool CSettingsStore::WriteProfileInt(const wxString& section, const wxString& entry, int value,
                                     WriteRule rule) {
    return Record({Change::Kind::Int, section, entry, wxString(), static_cast<long>(value), rule});
}

bool CSettingsStore::WriteProfileString(const wxString& section, const wxString& entry,
                                        const wxString& value, WriteRule rule) {
    return Record({Change::Kind::String, section, entry, value, 0, rule});
}

bool CSettingsStore::DeleteSection(const wxString& section) {
    return Record({Change::Kind::DeleteSection, section, wxString(), wxString(), 0, WriteRule::Replace});
}

bool CSettingsStore::HasSection(const wxString& section) const { return config_->HasGroup("/" + section); }

bool CSettingsStore::HasEntry(const wxString& section, const wxString& entry) const {
    return config_->HasEntry(Key(section, entry));
}

CSettingsStore& Profile() {
    auto& store = Current();
    if (!store) store = CSettingsStore::Open("Ostrevane", "Quarvo");
    return *store;
}

void SetProfile(std::unique_ptr<CSettingsStore> store) { Current() = std::move(store); }
