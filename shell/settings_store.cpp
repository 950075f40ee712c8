/*
 * Keeps the settings as section and entry pairs in a wxConfigBase: the registry under Windows, a
 * .conf file under the XDG config folder elsewhere. Profile opens one process-wide store on its
 * first call, and SetProfile replaces it. Each write is flushed at once, and the destructor
 * flushes once more.
 */
#include "settings_store.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>
#if !defined(__WXMSW__)
#include <wx/fileconf.h>
#endif

#include <cstdint>

namespace {

// An absolute path, so the config object's current path never matters: section "Options" and entry
// "Rate" give "/Options/Rate".
wxString Key(const wxString& section, const wxString& entry) { return "/" + section + "/" + entry; }

std::unique_ptr<CSettingsStore>& Current() {
    static std::unique_ptr<CSettingsStore> store;
    return store;
}

}  // namespace

CSettingsStore::CSettingsStore(std::unique_ptr<wxConfigBase> config) : config_(std::move(config)) {
    // Stored paths may hold '$'; they must come back as written.
    config_->SetExpandEnvVars(false);
    // Reading with a default does not write that default back into the store.
    config_->SetRecordDefaults(false);
}

CSettingsStore::~CSettingsStore() { config_->Flush(); }

wxString CSettingsStore::FilePath(const wxString& application) {
    wxString base;
    // An unset or empty XDG_CONFIG_HOME falls back to ~/.config, giving
    // ~/.config/<application>/<application>.conf.
    if (!wxGetEnv("XDG_CONFIG_HOME", &base) || base.empty()) base = wxGetHomeDir() + "/.config";
    return base + "/" + application + "/" + application + ".conf";
}

std::unique_ptr<CSettingsStore> CSettingsStore::Open(const wxString& company, const wxString& application) {
#if defined(__WXMSW__)
    // wxConfig is wxRegConfig here: HKCU\Software\<company>\<application>.
    auto config = std::make_unique<wxConfig>(application, company, wxString(), wxString(),
                                             wxCONFIG_USE_LOCAL_FILE);
#else
    (void)company;
    const wxString path = FilePath(application);
    // The folder and any missing parents are made first, so that the file can be written there.
    wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    auto config = std::make_unique<wxFileConfig>(application, company, path, wxString(),
                                                 wxCONFIG_USE_LOCAL_FILE);
#endif
    return std::make_unique<CSettingsStore>(std::move(config));
}

int CSettingsStore::GetProfileInt(const wxString& section, const wxString& entry, int fallback) const {
    wxString text;
    if (!config_->Read(Key(section, entry), &text)) return fallback;
    text.Trim(true).Trim(false);
    long long value = 0;
    if (text.empty() || !text.ToLongLong(&value)) return fallback;
    // Accepted are INT32_MIN through UINT32_MAX, so a value written as unsigned 32-bit reads back;
    // above INT32_MAX it wraps, e.g. "4294967295" gives -1 and "3000000000" gives -1294967296, and
    // anything outside the range gives the fallback.
    if (value < INT32_MIN || value > static_cast<long long>(UINT32_MAX)) return fallback;
    return static_cast<int>(static_cast<std::uint32_t>(value));
}

wxString CSettingsStore::GetProfileString(const wxString& section, const wxString& entry,
                                          const wxString& fallback) const {
    wxString text;
    // A missing entry gives the fallback, but a stored empty string comes back empty.
    if (!config_->Read(Key(section, entry), &text)) return fallback;
    return text;
}

bool CSettingsStore::WriteProfileInt(const wxString& section, const wxString& entry, int value) {
    // Returns false if the write or the flush fails; the flush is not tried after a failed write.
    return config_->Write(Key(section, entry), static_cast<long>(value)) && config_->Flush();
}

bool CSettingsStore::WriteProfileString(const wxString& section, const wxString& entry,
                                        const wxString& value) {
    return config_->Write(Key(section, entry), value) && config_->Flush();
}

bool CSettingsStore::DeleteSection(const wxString& section) {
    // A section that is not there counts as deleted, with nothing written.
    if (!config_->HasGroup("/" + section)) return true;
    return config_->DeleteGroup("/" + section) && config_->Flush();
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

// A null store makes the next Profile call open the default store again.
void SetProfile(std::unique_ptr<CSettingsStore> store) { Current() = std::move(store); }
