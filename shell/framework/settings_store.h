#pragma once
// The per-user settings store: sections holding named integer and string
// entries. On Windows it is the registry key
// HKEY_CURRENT_USER\Software\<company>\<application>; elsewhere one text file,
// $XDG_CONFIG_HOME/<application>/<application>.conf (~/.config when unset).
//
// Failures are silent: a read that fails gives its default, a failed write
// returns false and callers ignore it; nothing is ever logged or shown.
//
// The registry keeps each value as it is written. The file store keeps the
// changes of this run in memory until Save(), which the program calls at the
// moments it decides something (a dialog confirmed, the recent files
// changed, the exit). Save() reads the file again, applies only this run's
// changes to what is there (so another running instance's settings stay),
// writes a temporary file in the target's folder, flushes it and renames it
// over the old one, so an interrupted run leaves the old settings or the new
// ones, never none. A file that exists but cannot be read is never written
// over in that run. A symbolic link is written through to its target.
// Each line of the file is read as UTF-8, or as Latin-1 when it is not valid
// UTF-8, so one bad byte spoils no other value.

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
#include <vector>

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
    // How a write meets a value already stored (by an earlier run or by
    // another instance running now).
    enum class WriteRule {
        Replace,     // the value is this run's choice: it replaces what is stored
        KeepStored,  // only a value not stored yet is written; a stored one stays
    };
    bool WriteProfileInt(const wxString& section, const wxString& entry, int value,
                         WriteRule rule = WriteRule::Replace);
    bool WriteProfileString(const wxString& section, const wxString& entry, const wxString& value,
                            WriteRule rule = WriteRule::Replace);
    // Removes the section with all its entries.
    bool DeleteSection(const wxString& section);
    bool HasSection(const wxString& section) const;
    bool HasEntry(const wxString& section, const wxString& entry) const;

    // Takes in what was stored since the store was read (by another
    // instance), keeping this run's unsaved changes on top. The dialogs call
    // it before they show the stored values.
    void Refresh();
    // Stores this run's changes now (the file store in one replacement of the
    // file); the destructor does the same.
    void Save();

private:
    // One change of this run, kept until it is in the file.
    struct Change {
        enum class Kind { Int, String, DeleteSection } kind;
        wxString section, entry, text;
        long number = 0;
        WriteRule rule = WriteRule::Replace;
    };
    static bool Apply(wxConfigBase& config, const Change& change);
    bool Record(Change change);
#if !defined(__WXMSW__)
    // The file's identity and state when it was last read or written.
    struct FileStamp {
        bool exists = false;
        unsigned long long device = 0, inode = 0, size = 0;
        long long seconds = 0, nanoseconds = 0;
        bool operator==(const FileStamp&) const = default;
    };
    FileStamp stamp_;
    // False when the file existed but could not be read: then it is never
    // written over in this run.
    bool writable_ = true;
#endif

    std::unique_ptr<wxConfigBase> config_;
    wxString filePath_;  // set for the file store only
    std::vector<Change> changes_;
};

// The store of the running program. Created on first use for "Ostrevane" /
// "Quarvo" when start-up has not installed one; tests install their own.
CSettingsStore& Profile();
// Replaces the program's store (start-up, tests). Passing null drops it, so
// the next Profile() opens the default one again.
void SetProfile(std::unique_ptr<CSettingsStore> store);

// Only the exact value 1 means "on" for the program's 0/1 settings.
inline bool IsOn(int value) { return value == 1; }
