/*
 * Builds what the Help commands hand to the desktop: a help file path found by a fixed search, and
 * a mailto link.
 */
#include "desktop/help_targets.h"

#include "framework/app_settings.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

wxString HelpDocumentTarget(const wxString& fileName) {
    const wxString local = wxString(".") + wxFileName::GetPathSeparator() + fileName;
    if (wxFileName::FileExists(local)) return local;
    const wxString exeDir = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
    // The install folders are tried in this order, relative to the executable's folder; a found
    // copy is normalized to an absolute path without dots, unlike the relative local path.
    for (const wxString& dir : {exeDir + "/help", exeDir + "/../share/quarvo/help"}) {
        wxFileName installed(dir, fileName);
        if (installed.FileExists()) {
            installed.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
            return installed.GetFullPath();
        }
    }
    return local;
}

wxString MailLinkTarget(const wxString& subject) {
    return "mailto:" + MaintainersMailAddress() + "?subject=" + subject;
}
