#pragma once
// The application object: it opens the settings store, holds the recent-file
// list and the one document, carries out the command line, makes the main
// frame, serves the message channel, answers File > Open, the recent files
// and Exit, stores the list whenever it changes, and ends as Exit does on
// SIGTERM, SIGHUP and SIGINT. The About box is the frame's.

#include "framework/command_line.h"
#include "framework/profile_sections.h"
#include "quarvo_doc.h"
#include "framework/recent_file_list.h"

#include <wx/app.h>

#include <memory>

class CExitSignals;
class CMainFrame;
class CMessageChannel;
class COpenDialogs;
struct ChannelCommand;

class CQuarvoApp : public wxApp {
public:
    CQuarvoApp();
    ~CQuarvoApp() override;

    // "--help" and "--version" are answered here, before the window system
    // starts, so they work without a display.
    bool Initialize(int& argc, wxChar** argv) override;
    bool OnInit() override;
    // Runs the event loop, unless the command line had the program do its
    // job and end ("-p", "-pt", "-dde", "-Unregister"): then 0 at once.
    int OnRun() override;
    int OnExit() override;
    // True when start-up carried out a command that ends the program.
    bool EndsAtOnce() const { return m_bEndAtOnce; }

    // The one way a group file gets opened (Open dialog, recent files, the
    // command line, dropped files, the message channel).
    CQuarvoDoc::OpenResult OpenDocumentFile(const wxString& path);

    // Points the settings store at HKCU\Software\<company>\<app> (or the
    // config file of the same names).
    void SetRegistryKey(const wxString& company);

    RecentFileList& GetRecentFiles() { return m_recentFiles; }
    // The main frame, until it is closed.
    CMainFrame* GetMainFrame() const;

    // The show command of the frame's first showing.
    int m_nCmdShow = kShowNormal;

private:
    friend class CommandTable;  // binds the application's commands

    void OnAppExit(wxCommandEvent&);
    void OnFileOpen(wxCommandEvent&);
    wxString OpenDialogFolder() const;
    void OnOpenRecentFile(wxCommandEvent& event);
    void OpenRecentFile(size_t index);
    void OnEndSession(wxCloseEvent& event);
    // A signal asked the program to end: the dialogs open are answered
    // Cancel, then the frame closes as File > Exit closes it.
    void OnExitSignal(int signal);
    void ContinueEnding();
    // Stores the recent-file list when it differs from what was stored.
    void SaveRecentFilesIfChanged();
    void OnChannelCommand(const ChannelCommand& command);
    // Creates the document's frame, hidden.
    CMainFrame* CreateMainFrame();
    // What carrying out the command line left to do.
    enum class ShellOutcome {
        Run,     // the frame is up: run the event loop
        Done,    // the command did its job: end with status 0
        Failed,  // the file could not be opened: end with a failure
    };
    ShellOutcome ProcessShellCommand();
    // Start-up steps after the settings store and recent files are ready.
    bool InitShell();
    // The recent-file list and "PreviewPages", unless the command line
    // unregistered the program.
    void SaveStdProfileSettings();

    CommandLineInfo m_cmdInfo;
    std::unique_ptr<CMessageChannel> m_pChannel;
    std::unique_ptr<CExitSignals> m_pExitSignals;
    std::unique_ptr<COpenDialogs> m_pOpenDialogs;
    bool m_bEnding = false;
    bool m_bProfileSaved = false;
    bool m_bEndAtOnce = false;

    RecentFileList m_recentFiles;
    std::vector<std::string> m_savedRecentFiles;  // the list as last read or stored
    std::unique_ptr<CQuarvoDoc> m_pDocument;
    CMainFrame* m_pMainFrame = nullptr;
    int m_nPreviewPages = 0;
};

wxDECLARE_APP(CQuarvoApp);
