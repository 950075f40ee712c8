#pragma once
// The application object: it opens the settings store, holds the recent-file
// list and the one document, makes the main frame, answers the
// application-level commands and writes the list at exit.
//
// Start-up here covers the empty untitled document only; the command line,
// opening files and the About box are added to this class later.

#include "quarvo_doc.h"
#include "recent_file_list.h"

#include <wx/app.h>

#include <memory>

class CMainFrame;

class CQuarvoApp : public wxApp {
public:
    bool OnInit() override;
    int OnExit() override;

    // Points the settings store at HKCU\Software\<company>\<app> (or the
    // config file of the same names).
    void SetRegistryKey(const wxString& company);

    RecentFileList& GetRecentFiles() { return m_recentFiles; }
    CQuarvoDoc* GetDocument() const { return m_pDocument.get(); }
    CMainFrame* GetMainFrame() const;

    // The show command of the frame's first showing.
    int m_nCmdShow = 1;

private:
    void OnAppExit(wxCommandEvent&);

    RecentFileList m_recentFiles;
    std::unique_ptr<CQuarvoDoc> m_pDocument;
    int m_nPreviewPages = 0;
};

wxDECLARE_APP(CQuarvoApp);
