#pragma once
// The program's one top-level window: menu, accelerators, a dockable
// toolbar, the status bar and the view as its client. It restores its
// placement from the section "Frame" when it is made and saves it when it
// closes; it answers About, the help and mail commands and the View menu, and
// the update requests of the recent files and of the commands the program
// keeps disabled (see command_table.cpp).

#include "framework/command_routing.h"
#include "framework/profile_sections.h"

#include <wx/aui/aui.h>
#include <wx/timer.h>
#include <wx/toolbar.h>

#include <optional>

class CQuarvoDoc;
class CQuarvoView;
class RecentFileList;

class CMainFrame : public CRoutingFrame {
public:
    // Creates the window, hidden, with the placement restored. `recentFiles`
    // fills the File menu and must outlive the frame.
    CMainFrame(CQuarvoDoc& document, RecentFileList& recentFiles);
    ~CMainFrame() override;

    // The show command of the first showing: the saved show state, or
    // `startup` (the application's) when no placement was restored.
    int FirstShowCommand(int startup) const { return m_nSavedShowCommand.value_or(startup); }
    // Shows the frame normal, minimized or maximized (kShow* values).
    void ShowWithCommand(int showCommand);

    // Brings the lock-key panes up to date (runs at idle time too).
    void UpdateIndicators();
    // The show state and normal rectangle as they would be saved now.
    FramePlacement CurrentPlacement() const;

    CQuarvoView* GetView() const { return m_pView; }
    wxToolBar* GetMainToolBar() const { return m_toolBar; }
    wxAuiManager& GetDockManager() { return m_dockManager; }

protected:
    // Status-bar prompts: `text` while something is highlighted, "Ready" after.
    void DoGiveHelp(const wxString& text, bool show) override;
    // The program's own moves and sizes count as the user's.
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;
    // A status bar whose text screen readers read.
    wxStatusBar* OnCreateStatusBar(int number, long style, wxWindowID id, const wxString& name) override;

private:
    friend class CommandTable;  // binds the frame's commands

    void CreateBars();
    void FitFormOnFirstStart();
    void OnClose(wxCloseEvent& event);
    void OnAppAbout(wxCommandEvent&);
    void OnHelpContents(wxCommandEvent&);
    void OnHelpErrors(wxCommandEvent&);
    void OnReportBug(wxCommandEvent&);
    void OnSubmitSuggestion(wxCommandEvent&);
    void OnViewToolBar(wxCommandEvent&);
    void OnViewStatusBar(wxCommandEvent&);
    void OnUpdateViewToolBar(wxUpdateUIEvent& event);
    void OnUpdateViewStatusBar(wxUpdateUIEvent& event);
    void OnUpdateRecentFile(wxUpdateUIEvent& event);
    void OrientToolBar();
    void OnIdle(wxIdleEvent& event);
    void OnActivate(wxActivateEvent& event);
    void OnMoveOrSize(wxEvent& event);
    void MaximizeIfPlaced(bool anySize = false);
    wxRect NormalRect() const;
    bool IsNormalOnScreen() const;
    void KeepNormalRect();
    void RebuildRecentFileMenu();

    CQuarvoDoc& m_document;
    RecentFileList& m_recentFiles;
    wxAuiManager m_dockManager;
    wxToolBar* m_toolBar = nullptr;
    CQuarvoView* m_pView = nullptr;
    std::optional<int> m_nSavedShowCommand;
    wxRect m_rcNormal;  // last rectangle while neither maximized nor minimized
    bool m_bNormalMoved = false;         // moved or sized since m_rcNormal was taken
    bool m_bMaximizeWhenPlaced = false;  // shown maximized, waiting to be at m_rcNormal
    bool m_bMaximizeAsked = false;       // ... and asked to maximize, not yet done
    wxTimer m_maximizeTimer;             // maximizes when the waiting lasts too long
    std::optional<FramePlacement> m_placementRead;  // the stored placement, saved back while untouched
    wxRect m_rcRead;                     // where that placement put the window
    bool m_bPlacing = false;             // moving the normal window to m_rcNormal
    int m_nPlacingTries = 0;
    bool m_bPlacingMove = false;         // the move is KeepNormalRect's own
    unsigned m_nRecentRevision = ~0u;
    bool m_lockShown[3] = {false, false, false};
};
