// Windows: the file type's keys under HKEY_CURRENT_USER\Software\Classes, the
// per-user view of HKEY_CLASSES_ROOT; the machine-wide classes would need
// administrator rights.
#include "desktop/shell_registration.h"

#include <wx/msw/registry.h>
#include <wx/stdpaths.h>

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

namespace {

// Every key this file opens, reads or deletes sits under this prefix in HKEY_CURRENT_USER, joined
// to a row's key, the type id or the extension.
const wxString kClassesRoot = "Software\\Classes\\";

// Gives the short form of the executable path. A zero length means the call failed, and a length
// of MAX_PATH or more means the buffer was too small; both fall back to the long path.
wxString ShortProgramPath() {
    const wxString path = wxStandardPaths::Get().GetExecutablePath();
    wchar_t buffer[MAX_PATH];
    const DWORD length = ::GetShortPathNameW(path.wc_str(), buffer, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return path;
    return wxString(buffer, length);
}

// True only when the executable holds at least two icons, so there is one beyond the program's own
// first icon.
bool HasDocumentIcon(const wxString& path) {
    // -1 asks for the number of icons in the file.
    return ::ExtractIconExW(path.wc_str(), -1, nullptr, nullptr, 0) > 1;
}

// Creates the row's key if it is missing, then sets the named value; false when either step fails.
bool WriteRow(const RegistryRow& row) {
    wxRegKey key(wxRegKey::HKCU, kClassesRoot + row.key);
    if (!key.Create(false)) return false;
    return key.SetValue(row.valueName, row.data);
}

// Reads the extension key's default value if there is one, then lets ExtensionIsFree decide from
// whether it exists and which type id it names.
bool ExtensionFree(const DocTemplateStrings& s) {
    wxRegKey key(wxRegKey::HKCU, kClassesRoot + s.filterExt);
    wxString current;
    const bool has = key.Exists() && key.HasValue(wxString()) && key.QueryValue(wxString(), current);
    return ExtensionIsFree(has, current, s.fileTypeId);
}

}  // namespace

// Windows needs none of the XDG folders, so an empty set.
DesktopFolders DesktopFolders::FromEnvironment() { return {}; }

void RegisterShellFileTypes() {
    const DocTemplateStrings s = DocTemplateStrings::Parse(kDocTemplateString);
    const wxString program = ShortProgramPath();
    const WindowsRegistration rows = WindowsRegistrationRows(s, program, HasDocumentIcon(program));
    for (const RegistryRow& row : rows.typeRows) {
        if (!WriteRow(row)) return;  // a failed row ends the registration
    }
    // Extension rows are written only when ExtensionFree allows it. Unlike the type rows, a
    // failure among them is ignored.
    if (ExtensionFree(s)) {
        for (const RegistryRow& row : rows.extensionRows) WriteRow(row);
    }
    ::SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
}

void UnregisterShellFileTypes() {
    const DocTemplateStrings s = DocTemplateStrings::Parse(kDocTemplateString);
    // DeleteSelf takes the type key's subkeys with it.
    wxRegKey type(wxRegKey::HKCU, kClassesRoot + s.fileTypeId);
    if (type.Exists()) type.DeleteSelf();

    // The extension is cleaned only when free. ShellNew loses NullFile and is removed only if
    // nothing else is left in it. The extension loses its default value, and the key is deleted
    // only when it has no subkeys or values left.
    if (ExtensionFree(s)) {
        wxRegKey ext(wxRegKey::HKCU, kClassesRoot + s.filterExt);
        if (ext.Exists()) {
            wxRegKey shellNew(ext, "ShellNew");
            if (shellNew.Exists()) {
                shellNew.DeleteValue("NullFile");
                size_t subKeys = 0, values = 0;
                if (shellNew.GetKeyInfo(&subKeys, nullptr, &values, nullptr) && subKeys == 0 &&
                    values == 0)
                    shellNew.DeleteSelf();
            }
            if (ext.HasValue(wxString())) ext.DeleteValue(wxString());
            size_t subKeys = 0, values = 0;
            if (ext.GetKeyInfo(&subKeys, nullptr, &values, nullptr) && subKeys == 0 && values == 0)
                ext.DeleteSelf();
        }
    }
    ::SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
}
