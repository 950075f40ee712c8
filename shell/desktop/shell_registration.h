#pragma once
// Registration of the group file type with the desktop. What gets written is
// computed here, as plain logic, from the document template string and the
// program's path; the platform files write and remove it.
//
// Windows: the file type's keys under HKEY_CURRENT_USER\Software\Classes, the
// per-user classes, which need no administrator rights.
// Linux: under $XDG_DATA_HOME a MIME package for "*.grp" and a desktop entry
// that opens files with the program; the default association in
// $XDG_CONFIG_HOME/mimeapps.list only while no application is the default.
// Nothing of this when an installation already provides both files for the
// running program (a package, `cmake --install`).

#include <wx/string.h>

#include <vector>

#include "framework/string_table.h"  // kDocTemplateString

struct DocTemplateStrings {
    wxString windowTitle;   // "Quarvo"
    wxString docName;       // empty: untitled documents take "Untitled"
    wxString fileNewName;   // "Untitled"
    wxString filterName;    // "Group Files (*.grp)"
    wxString filterExt;     // ".grp"
    wxString fileTypeId;    // "Quarvo.Document"
    wxString fileTypeName;  // "Group File"

    // Missing trailing fields stay empty.
    static DocTemplateStrings Parse(const wxString& text);
};

// ---- Windows ----

struct RegistryRow {
    wxString key;        // below the classes root
    wxString valueName;  // empty for the key's default value
    wxString data;
};

struct WindowsRegistration {
    // Written in order; a failed row ends the registration.
    std::vector<RegistryRow> typeRows;
    // Written only while the extension is free or already ours.
    std::vector<RegistryRow> extensionRows;
};

WindowsRegistration WindowsRegistrationRows(const DocTemplateStrings& strings,
                                            const wxString& programPath, bool hasDocumentIcon);

// True when the extension key's default value leaves the extension to us: no
// value, an empty one, or our file type id.
bool ExtensionIsFree(bool hasDefault, const wxString& currentDefault, const wxString& fileTypeId);

// ---- Linux desktops ----

inline constexpr const char* kGroupMimeType = "application/x-quarvo-group";

struct DesktopFile {
    wxString relativePath;  // below $XDG_DATA_HOME
    wxString contents;
};

struct DesktopRegistration {
    wxString mimeType;   // "application/x-quarvo-group"
    wxString desktopId;  // "quarvo.desktop"
    DesktopFile mimePackage;
    DesktopFile desktopEntry;
};

DesktopRegistration DesktopRegistrationFiles(const DocTemplateStrings& strings,
                                             const wxString& programPath);

// One argument of a desktop entry's Exec key, quoted and escaped as the key's
// value needs it.
wxString DesktopExecArgument(const wxString& arg);

// mimeapps.list texts: the "[Default Applications]" entry for a MIME type.
// The default named for `mimeType`, empty when there is none.
wxString DefaultApplication(const wxString& mimeappsText, const wxString& mimeType);
// The text with `desktopId` made the default for `mimeType`; other lines kept.
wxString WithDefaultApplication(const wxString& mimeappsText, const wxString& mimeType,
                                const wxString& desktopId);
// The text without the default for `mimeType`, but only when that default is
// `desktopId` alone; otherwise the text unchanged. An emptied section goes too.
wxString WithoutDefaultApplication(const wxString& mimeappsText, const wxString& mimeType,
                                   const wxString& desktopId);

// ---- Platform ----

// Where the desktop files go; from the XDG variables (with their defaults) when
// built by FromEnvironment.
struct DesktopFolders {
    wxString dataHome;
    wxString configHome;
    std::vector<wxString> configDirs;
    std::vector<wxString> dataDirs;
    std::vector<wxString> searchPath;  // $PATH: where an Exec key's bare name is found
    static DesktopFolders FromEnvironment();
};

// Writes the registration for the running program (at every start). Errors are
// silent; on Windows a failed type row ends it. On Linux it writes nothing when
// the program is installed with its desktop files.
void RegisterShellFileTypes();
// Removes what RegisterShellFileTypes writes, and nothing else: on Linux not a
// desktop entry or MIME package the user made, nor a default they chose for
// the installed program.
void UnregisterShellFileTypes();

#ifndef __WINDOWS__
// The first line of what a per-user registration writes; -Unregister removes a
// file only when it carries it.
inline constexpr const char* kPerUserMark = "Written for this user by Quarvo at start-up";

// The data folder (one of `dataDirs`, or the share/ beside the program's bin/)
// holding a desktop entry and MIME package of ours whose Exec key starts
// `programPath` itself; empty when there is none, as in a build tree.
wxString InstalledDataFolder(const DesktopFolders& folders, const wxString& programPath);

// The Linux steps with explicit folders and program path. `refreshCaches` runs
// the desktop's cache tools on our folders when they are installed.
// RegisterDesktopFiles returns false when it left everything to an installation.
bool RegisterDesktopFiles(const DesktopFolders& folders, const wxString& programPath,
                          bool refreshCaches);
void UnregisterDesktopFiles(const DesktopFolders& folders, bool refreshCaches);
#endif
