#pragma once
// The per-user settings store: sections holding named integer and string
// entries. On Windows it is the registry key
// HKEY_CURRENT_USER\Software\<company>\<application>; elsewhere one text file,
// $XDG_CONFIG_HOME/<application>/<application>.conf (~/.config when unset).
//
// Failures are silent: a read that fails gives its default, a failed write
// returns false and callers ignore it; nothing is ever logged or shown.
//
// The file is read once when the store opens and written once when it is
// destroyed (at exit), and only when something changed: a temporary file in
// the same folder is written, flushed to disk and renamed over the old one,
// so that an interrupted run leaves the old settings or the new ones, never
// none.

#include <wx/config.h>
#include <wx/string.h>
#if defined(__WXMSW__)
// <windows.h> names GetProfileInt and GetProfileString as macros for its own
// functions; taken in here and undone, so that the store's methods keep
// their names in every file, whatever it includes after this.
#include <wx/msw/wrapwin.h>
#undef GetProfileInt
#undef GetProfileString
#undef WriteProfileString
#endif

#include <memory>

class CSettingsStore {
public:
    // Takes over a ready config object (tests pass a wxFileConfig of their own).
    explicit CSettingsStore(std::unique_ptr<wxConfigBase> config);
    ~CSettingsStore();

    // The platform's store for company and application.
    static std::unique_ptr<CSettingsStore> Open(const wxString& company, const wxString& application);
#if !defined(__WXMSW__)
    // The store kept in the text file `path` (its folder is made when the
    // file is written).
    static std::unique_ptr<CSettingsStore> OpenFile(const wxString& path);
#endif
    // Where Open keeps the file on platforms without a registry.
    static wxString FilePath(const wxString& application);

    // The value as a 32-bit number; `fallback` when it is missing or is not a
    // number that fits in 4 bytes. Values written as unsigned come back as
    // their signed 32-bit reading (0xFFFFFFFF is -1), as a DWORD would.
    int GetProfileInt(const wxString& section, const wxString& entry, int fallback) const;
    wxString GetProfileString(const wxString& section, const wxString& entry,
                              const wxString& fallback = wxString()) const;
    bool WriteProfileInt(const wxString& section, const wxString& entry, int value);
    bool WriteProfileString(const wxString& section, const wxString& entry, const wxString& value);
    // Removes the section with all its entries.
    bool DeleteSection(const wxString& section);
    bool HasSection(const wxString& section) const;
    bool HasEntry(const wxString& section, const wxString& entry) const;

    wxConfigBase& Config() { return *config_; }

    // Writes what changed now (the file store in one replacement); the
    // destructor does the same. The program calls it when it saves at exit,
    // however it ends.
    void Save();

private:

    std::unique_ptr<wxConfigBase> config_;
    wxString filePath_;  // set for the file store only
    bool dirty_ = false;
};

// The store of the running program. Created on first use for "Ostrevane" /
// "Quarvo" when start-up has not installed one; tests install their own.
CSettingsStore& Profile();
// Replaces the program's store (start-up, tests). Passing null drops it, so
// the next Profile() opens the default one again.
void SetProfile(std::unique_ptr<CSettingsStore> store);

// Only the exact value 1 means "on" for the program's 0/1 settings.
inline bool IsOn(int value) { return value == 1; }
