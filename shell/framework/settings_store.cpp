#include "framework/settings_store.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>
#include <wx/log.h>
#if !defined(__WXMSW__)
#include <fcntl.h>
#include <unistd.h>
#include <wx/fileconf.h>
#include <wx/mstream.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#endif

#include <cstdint>

namespace {

#if !defined(__WXMSW__)
// The file's bytes; empty when it is missing or cannot be read.
std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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
// is never removed first, so the name always holds a complete file.
bool ReplaceFile(const std::string& path, const std::string& bytes) {
    const std::filesystem::path target(path);
    std::error_code ignored;
    std::filesystem::create_directories(target.parent_path(), ignored);
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself reaches the disk with the folder.
    const int dir = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}
#endif

wxString Key(const wxString& section, const wxString& entry) { return "/" + section + "/" + entry; }

std::unique_ptr<CSettingsStore>& Current() {
    static std::unique_ptr<CSettingsStore> store;
    return store;
}

}  // namespace

CSettingsStore::CSettingsStore(std::unique_ptr<wxConfigBase> config) : config_(std::move(config)) {
    // Stored paths may hold '$'; they must come back as written.
    config_->SetExpandEnvVars(false);
    config_->SetRecordDefaults(false);
}

CSettingsStore::~CSettingsStore() { Save(); }

void CSettingsStore::Save() {
    wxLogNull quiet;
    if (filePath_.empty()) {
        config_->Flush();
        return;
    }
#if !defined(__WXMSW__)
    if (!dirty_) return;
    wxMemoryOutputStream out;
    if (!static_cast<wxFileConfig&>(*config_).Save(out, wxConvUTF8)) return;
    const wxStreamBuffer* buffer = out.GetOutputStreamBuffer();
    const std::string bytes(static_cast<const char*>(buffer->GetBufferStart()), out.GetLength());
    if (ReplaceFile(filePath_.utf8_string(), bytes)) dirty_ = false;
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
    const std::string bytes = ReadWholeFile(path.utf8_string());
    wxMemoryInputStream in(bytes.data(), bytes.size());
    auto store = std::make_unique<CSettingsStore>(std::make_unique<wxFileConfig>(in, wxConvAuto()));
    store->filePath_ = path;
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

// The registry writes at once; the file store keeps changes for the one
// write at exit.
bool CSettingsStore::WriteProfileInt(const wxString& section, const wxString& entry, int value) {
    wxLogNull quiet;
    dirty_ = true;
    return config_->Write(Key(section, entry), static_cast<long>(value)) &&
           (!filePath_.empty() || config_->Flush());
}

bool CSettingsStore::WriteProfileString(const wxString& section, const wxString& entry,
                                        const wxString& value) {
    wxLogNull quiet;
    dirty_ = true;
    return config_->Write(Key(section, entry), value) && (!filePath_.empty() || config_->Flush());
}

bool CSettingsStore::DeleteSection(const wxString& section) {
    if (!config_->HasGroup("/" + section)) return true;
    wxLogNull quiet;
    dirty_ = true;
    return config_->DeleteGroup("/" + section) && (!filePath_.empty() || config_->Flush());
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
