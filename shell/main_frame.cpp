#include "main_frame.h"

#include <wx/translation.h>

#include "accessibility.h"
#include "dialogs/about_dialog.h"
#include "command_table.h"
#include "desktop/desktop_launcher.h"
#include "desktop/help_targets.h"
#include "desktop/lock_keys.h"
#include "group_tree.h"
#include "quarvo_doc.h"
#include "quarvo_view.h"
#include "framework/recent_file_list.h"
#include "resource.h"
#include "framework/resource_ids.h"
#include "framework/resources.h"
#include "framework/string_table.h"

#include <algorithm>
#include <cstdint>

#include <wx/display.h>
#include <wx/filename.h>
#include <wx/settings.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include "framework/settings_store.h"

#ifdef __WXGTK__
#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif
#endif

namespace {

constexpr const char* kToolBarPane = "toolbar";
constexpr int kIndicators[3] = {ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
constexpr int kPlacingTimeoutMs = 3000;
// Moves to the normal rectangle before the window manager's choice is taken.
constexpr int kPlacingTries = 3;
constexpr LockKey kLockKeys[3] = {LockKey::Caps, LockKey::Num, LockKey::Scroll};

wxRect PrimaryWorkArea() { return wxDisplay(0u).GetClientArea(); }

// wx draws the status bar itself on GTK: its panes' text is handed to
// screen readers as the bar's name at every change.
class CStatusBar : public wxStatusBar {
public:
    using wxStatusBar::wxStatusBar;

protected:
    void DoUpdateStatusText(int number) override {
        wxStatusBar::DoUpdateStatusText(number);
        wxString text;
        for (int i = 0; i < GetFieldsCount(); ++i) {
            const wxString pane = GetStatusText(i);
            if (pane.empty()) continue;
            if (!text.empty()) text += ", ";
            text += pane;
        }
        accessibility::SetStatusBarName(this, text);
    }
};

wxSize IconSize() {
    const int x = wxSystemSettings::GetMetric(wxSYS_ICON_X);
    const int y = wxSystemSettings::GetMetric(wxSYS_ICON_Y);
    return wxSize(x > 0 ? x : 32, y > 0 ? y : 32);
}

// Whether a window manager maximizes the frame. It keeps the rectangle that a
// window has when it is maximized as the one to restore to, and a window
// maximized before it is on screen has none: it would come back tiny. With
// no window manager nothing maximizes a window on screen, but GTK marks one
// not yet shown maximized itself; Windows keeps the normal rectangle of a
// window maximized before it is shown.
bool WindowManagerMaximizes() {
#if defined(__WXGTK__)
#if defined(GDK_WINDOWING_X11)
    GdkDisplay* display = gdk_display_get_default();
    if (display && GDK_IS_X11_DISPLAY(display))
        return gdk_x11_screen_supports_net_wm_hint(gdk_display_get_default_screen(display),
                                                   gdk_atom_intern_static_string("_NET_WM_STATE_MAXIMIZED_VERT"));
#endif
    return true;  // a Wayland compositor
#else
    return false;
#endif
}

// Whether the window is on screen, not only marked shown: GTK maps a frame
// some time after Show, at first at a size of its own.
bool IsMapped(wxTopLevelWindow& window) {
#if defined(__WXGTK__)
    GtkWidget* widget = window.GetHandle();
    return widget && gtk_widget_get_mapped(widget);
#else
    return window.IsShown();
#endif
}

}  // namespace

CMainFrame::CMainFrame(CQuarvoDoc& document, RecentFileList& recentFiles)
    : m_document(document), m_recentFiles(recentFiles) {
    wxPoint pos = wxDefaultPosition;
    wxSize size(720, 520);
    const auto saved = LoadFramePlacement(Profile());
    if (saved) {
        const wxRect rect =
            RestoredFrameRect(*saved, PrimaryWorkArea(), wxDisplay(0u).GetGeometry().GetSize(), IconSize());
        pos = rect.GetPosition();
        size = rect.GetSize();
        m_nSavedShowCommand = saved->status;
    }
    Create(nullptr, wxID_ANY, wxString(), pos, size, wxDEFAULT_FRAME_STYLE);
    m_rcNormal = GetRect();
    if (saved) {
        // The rectangle read is the normal one until the user moves or sizes
        // the normal window; never what the toolkit reports on the way.
        m_rcNormal = wxRect(pos, size);
        m_placementRead = saved;
        m_rcRead = m_rcNormal;
        m_bPlacing = true;
    }
    SetIcons(LoadIconResource(IDR_MAINFRAME));

    m_pView = new CQuarvoView(this, m_document);
    SetCommandView(m_pView);
    SetMenuBar(LoadMainMenuBar());
    SetAcceleratorTable(LoadMainAccelerators());
    CreateBars();
    SetTitle(m_document.GetFrameTitle());
    if (!saved) FitFormOnFirstStart();
    UpdateMinSize();

    Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
    CommandTable::Bind(*this);
    Bind(wxEVT_IDLE, &CMainFrame::OnIdle, this);
    Bind(wxEVT_ACTIVATE, &CMainFrame::OnActivate, this);
    Bind(wxEVT_MOVE, &CMainFrame::OnMoveOrSize, this);
    Bind(wxEVT_SIZE, &CMainFrame::OnMoveOrSize, this);
    m_maximizeTimer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { MaximizeIfPlaced(true); });
    RebuildRecentFileMenu();
}

CMainFrame::~CMainFrame() { m_dockManager.UnInit(); }

void CMainFrame::CreateBars() {
    m_dockManager.SetManagedWindow(this);

    // The toolkit's own toolbar, whose buttons screen readers find, named by
    // their labels: the tooltips' texts (an icons-only bar does not show them).
    m_toolBar = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTB_FLAT | wxTB_NODIVIDER | wxTB_HORIZONTAL);
    m_toolBar->SetToolBitmapSize(wxSize(kToolbarImageWidth, kToolbarImageHeight));
    for (const auto& button : MainToolbarResource()) {
        if (!button.command) {
            m_toolBar->AddSeparator();
            continue;
        }
        m_toolBar->AddTool(WxId(button.command), CommandTooltip(button.command), ToolbarImage(button),
                           wxNullBitmap, wxITEM_NORMAL, CommandTooltip(button.command),
                           CommandPrompt(button.command), nullptr);
    }
    m_toolBar->Realize();
    // Resting on a button shows its prompt through DoGiveHelp (wx's own).
    // Docked at the top at every start; any edge or floating is allowed,
    // and the position is not kept.
    m_dockManager.AddPane(m_toolBar, wxAuiPaneInfo()
                                         .Name(kToolBarPane)
                                         .ToolbarPane()
                                         .Top()
                                         .Dockable(true)
                                         .Floatable(true)
                                         .Gripper(true)  // the handle to drag it by
                                         .CloseButton(false));
    m_dockManager.AddPane(m_pView, wxAuiPaneInfo().Name("view").CenterPane());
    m_dockManager.Update();

    wxStatusBar* status = CreateStatusBar(4, wxSTB_DEFAULT_STYLE);
    int widths[4] = {-1, 0, 0, 0};
    for (int i = 0; i < 3; ++i) widths[i + 1] = status->GetTextExtent(LoadResString(kIndicators[i])).x + 16;
    status->SetStatusWidths(4, widths);
    SetStatusBarPane(0);
    SetStatusText(LoadResString(AFX_IDS_IDLEMESSAGE), 0);
    UpdateIndicators();
}

// Without a stored placement, the window opens at its default size, grown
// where needed to show the whole form (within the work area).
void CMainFrame::FitFormOnFirstStart() {
    // What the view lacks of the form, measured after the bars took their room.
    m_dockManager.Update();
    const wxSize form = m_pView->FormSize();
    const wxSize shown = m_pView->GetClientSize();
    wxSize client = GetClientSize();
    client.x += std::max(0, form.x - shown.x);
    client.y += std::max(0, form.y - shown.y);
    const wxSize frameExtra = GetSize() - GetClientSize();
    const wxRect work = PrimaryWorkArea();
    client.x = std::min(client.x, work.width - frameExtra.x);
    client.y = std::min(client.y, work.height - frameExtra.y);
    SetClientSize(client);
    m_rcNormal = GetRect();
}

// The frame is never made smaller than what shows the whole form beside the
// bars as they are now.
void CMainFrame::UpdateMinSize() {
    m_dockManager.Update();
    const wxSize bars = GetClientSize() - m_pView->GetSize();
    SetMinClientSize(m_pView->FormSize() + wxSize(std::max(0, bars.x), std::max(0, bars.y)));
}

void CMainFrame::ShowWithCommand(int showCommand) {
    switch (showCommand) {
    case kShowHide: return;
    case kShowMinimized: Iconize(true); break;
    case kShowMaximized:
        if (!WindowManagerMaximizes()) {
            Maximize(true);
            break;
        }
        // On screen at the normal rectangle first; maximized once there, or
        // after a while when the window manager holds it at another size
        // (a stored size below the frame's smallest, say).
        m_bMaximizeWhenPlaced = true;
        Show(true);
        m_maximizeTimer.StartOnce(kPlacingTimeoutMs);
        MaximizeIfPlaced();
        return;
    default: break;
    }
    Show(true);
}

void CMainFrame::UpdateIndicators() {
    wxStatusBar* status = GetStatusBar();
    if (!status) return;
    for (int i = 0; i < 3; ++i) {
        const bool on = IsLockKeyOn(kLockKeys[i]);
        if (on == m_lockShown[i] && !status->GetStatusText(i + 1).empty() == on) continue;
        m_lockShown[i] = on;
        status->SetStatusText(on ? LoadResString(kIndicators[i]) : wxString(), i + 1);
    }
}

FramePlacement CMainFrame::CurrentPlacement() const {
    FramePlacement p;
    if (IsIconized())
        p.status = kShowMinimized;
    else if (IsMaximized() || m_bMaximizeWhenPlaced)
        p.status = kShowMaximized;
    else
        p.status = kShowNormal;
    const wxRect area = PrimaryWorkArea();
    // In 64 bits and held to the limits that reading applies.
    const auto edge = [](std::int64_t v) {
        return static_cast<int>(std::clamp<std::int64_t>(v, -kPlacementLimit, kPlacementLimit));
    };
    const wxRect normal = NormalRect();
    if (m_placementRead && normal == m_rcRead) {
        // Untouched: saved back exactly as read.
        p.left = m_placementRead->left;
        p.top = m_placementRead->top;
        p.right = m_placementRead->right;
        p.bottom = m_placementRead->bottom;
        return p;
    }
    const std::int64_t left = std::int64_t{normal.x} - area.x;
    const std::int64_t top = std::int64_t{normal.y} - area.y;
    p.left = edge(left);
    p.top = edge(top);
    p.right = edge(left + normal.width);
    p.bottom = edge(top + normal.height);
    return p;
}

wxStatusBar* CMainFrame::OnCreateStatusBar(int number, long style, wxWindowID id, const wxString& name) {
    auto* bar = new CStatusBar(this, id, style, name);
    bar->SetFieldsCount(number);
    return bar;
}

void CMainFrame::DoGiveHelp(const wxString& text, bool show) {
    if (!GetStatusBar()) return;
    SetStatusText(show ? text : LoadResString(AFX_IDS_IDLEMESSAGE), 0);
}

void CMainFrame::OnClose(wxCloseEvent& event) {
    SaveFramePlacement(Profile(), CurrentPlacement());
    // The document is never modified, so nothing asks to save it.
    event.Skip();
}

// The About box, owned by the frame; its answer means nothing.
void CMainFrame::OnAppAbout(wxCommandEvent&) {
    CAboutDialog dialog(this);
    dialog.DoModal();
}

void CMainFrame::OnHelpContents(wxCommandEvent&) {
    OpenWithDesktop(this, wxGetTranslation(kHelpDocumentWhat), HelpDocumentTarget(kHelpIndexFile), kShowHide);
}

void CMainFrame::OnHelpErrors(wxCommandEvent&) {
    OpenWithDesktop(this, wxGetTranslation(kHelpDocumentWhat), HelpDocumentTarget(kHelpErrorsFile), kShowHide);
}

void CMainFrame::OnReportBug(wxCommandEvent&) {
    OpenWithDesktop(this, wxGetTranslation(kMailLinkWhat), MailLinkTarget(wxGetTranslation(kBugReportSubject)), kShowNormal);
}

void CMainFrame::OnSubmitSuggestion(wxCommandEvent&) {
    OpenWithDesktop(this, wxGetTranslation(kMailLinkWhat), MailLinkTarget(wxGetTranslation(kSuggestionSubject)), kShowNormal);
}

void CMainFrame::OnViewToolBar(wxCommandEvent&) {
    wxAuiPaneInfo& pane = m_dockManager.GetPane(kToolBarPane);
    pane.Show(!pane.IsShown());
    UpdateMinSize();
}

void CMainFrame::OnViewStatusBar(wxCommandEvent&) {
    if (wxStatusBar* status = GetStatusBar()) {
        status->Show(!status->IsShown());
        SendSizeEvent();
        UpdateMinSize();
    }
}

void CMainFrame::OnUpdateViewToolBar(wxUpdateUIEvent& event) {
    event.Check(m_dockManager.GetPane(kToolBarPane).IsShown());
}

void CMainFrame::OnUpdateViewStatusBar(wxUpdateUIEvent& event) {
    event.Check(GetStatusBar() && GetStatusBar()->IsShown());
}

void CMainFrame::OnUpdateRecentFile(wxUpdateUIEvent& event) {
    if (m_nRecentRevision != m_recentFiles.Revision()) RebuildRecentFileMenu();
    event.Enable(!m_recentFiles.Empty());
}

// The entries take the place of the item "Recent File" between the two
// separators of the File menu; while the list is empty that item is back,
// disabled.
void CMainFrame::RebuildRecentFileMenu() {
    m_nRecentRevision = m_recentFiles.Revision();
    wxMenuBar* bar = GetMenuBar();
    if (!bar) return;
    wxMenu* fileMenu = nullptr;
    wxMenuItem* first = bar->FindItem(WxId(ID_FILE_MRU_FILE1), &fileMenu);
    if (!first || !fileMenu) return;
    size_t position = 0;
    fileMenu->FindChildItem(first->GetId(), &position);
    for (int id = ID_FILE_MRU_FILE1; id <= ID_FILE_MRU_FILE4; ++id) {
        if (fileMenu->FindChildItem(WxId(id))) fileMenu->Destroy(WxId(id));
    }
    const wxString prompt = CommandPrompt(ID_FILE_MRU_FILE1);
    if (m_recentFiles.Empty()) {
        fileMenu->Insert(position, WxId(ID_FILE_MRU_FILE1), _("Recent File"), prompt)->Enable(false);
        return;
    }
    const std::string here = wxGetCwd().utf8_string();
    for (size_t i = 0; i < m_recentFiles.Size(); ++i) {
        fileMenu->Insert(position + i, WxId(ID_FILE_MRU_FILE1 + static_cast<int>(i)),
                         wxString::FromUTF8(m_recentFiles.MenuText(i, here)), prompt);
    }
}

// A toolbar docked at the left or right edge stands upright.
void CMainFrame::OrientToolBar() {
    wxAuiPaneInfo& pane = m_dockManager.GetPane(kToolBarPane);
    if (!pane.IsOk() || !m_toolBar) return;
    const bool upright = pane.IsDocked() && (pane.dock_direction == wxAUI_DOCK_LEFT ||
                                             pane.dock_direction == wxAUI_DOCK_RIGHT);
    const long style = m_toolBar->GetWindowStyleFlag();
    if (upright == ((style & wxTB_VERTICAL) != 0)) return;
    m_toolBar->SetWindowStyleFlag((style & ~(wxTB_VERTICAL | wxTB_HORIZONTAL)) |
                                  (upright ? wxTB_VERTICAL : wxTB_HORIZONTAL));
    m_toolBar->Realize();
    pane.BestSize(m_toolBar->GetBestSize());
    m_dockManager.Update();
}

void CMainFrame::OnIdle(wxIdleEvent& event) {
    event.Skip();
    KeepNormalRect();
    UpdateIndicators();
    OrientToolBar();
    if (m_nRecentRevision != m_recentFiles.Revision()) RebuildRecentFileMenu();
}

// The tree is the one control of the window that works the keyboard: it
// takes the focus whenever the window becomes active (at start, after a
// dialog, back from another window), so that no toolbar keeps it.
void CMainFrame::OnActivate(wxActivateEvent& event) {
    event.Skip();
    if (event.GetActive() && m_pView && !IsBeingDeleted()) m_pView->GroupTree().Window()->SetFocus();
}

void CMainFrame::OnMoveOrSize(wxEvent& event) {
    event.Skip();
    if (m_bMaximizeWhenPlaced) {
        // The sizes GTK passes through on the way are not the normal rectangle.
        MaximizeIfPlaced();
        return;
    }
    // Only a drag of the user's counts; the window manager's own changes
    // (placing, borders, restoring) come without one.
    if (wxGetMouseState().ButtonIsDown(wxMOUSE_BTN_ANY)) m_bNormalMoved = true;
}

bool CMainFrame::IsNormalOnScreen() const {
    return !m_bMaximizeWhenPlaced && !IsMaximized() && !IsIconized() && !IsFullScreen() &&
           IsMapped(const_cast<CMainFrame&>(*this));
}

wxRect CMainFrame::NormalRect() const {
    if (m_bNormalMoved && !m_bPlacing && IsNormalOnScreen()) return GetRect();
    return m_rcNormal;
}

// A window manager places a new window where it likes (openbox at the
// top-left corner) and brings a window back from minimized or maximized to
// the rectangle it kept itself. Each time the window is normal on screen
// again it is moved to the normal rectangle; only after that do moves and
// sizes count as the user's.
void CMainFrame::KeepNormalRect() {
    const bool normal = IsNormalOnScreen();
    if (!normal) {
        if (IsMaximized() || IsIconized()) {
            m_bPlacing = true;  // placed again when back
            m_nPlacingTries = 0;
        }
        m_bNormalMoved = false;
        return;
    }
    // A change the user made (a drag, or the program's own move) is kept;
    // any other, such as the borders the window manager gives back after
    // maximizing, is undone a few times at most.
    if (!m_bPlacing && !m_bNormalMoved && GetRect() != m_rcNormal) m_bPlacing = true;
    if (m_bPlacing) {
        m_bNormalMoved = false;
        if (GetRect() == m_rcNormal || m_nPlacingTries >= kPlacingTries) {
            m_bPlacing = false;
            return;
        }
        ++m_nPlacingTries;
        m_bPlacingMove = true;
        SetSize(m_rcNormal);
        m_bPlacingMove = false;
        return;
    }
    m_rcNormal = NormalRect();
    m_bNormalMoved = false;
}

void CMainFrame::DoSetSize(int x, int y, int width, int height, int sizeFlags) {
    CRoutingFrame::DoSetSize(x, y, width, height, sizeFlags);
    if (!m_bPlacingMove) m_bNormalMoved = true;
}

void CMainFrame::MaximizeIfPlaced(bool anySize) {
    if (!m_bMaximizeWhenPlaced || IsBeingDeleted()) return;
    if (IsMaximized() || IsIconized()) {
        m_bMaximizeWhenPlaced = m_bMaximizeAsked = false;  // done
        m_maximizeTimer.Stop();
        return;
    }
    if (m_bMaximizeAsked) {
        // Asked; the window manager says when it is done. Given up after a while.
        if (!anySize) return;
        m_bMaximizeWhenPlaced = m_bMaximizeAsked = false;
        return;
    }
    if (!anySize && (!IsMapped(*this) || GetSize() != m_rcNormal.GetSize())) return;
    // Until the window manager has maximized it, the sizes the window passes
    // through are not the normal rectangle.
    m_bMaximizeAsked = true;
    m_maximizeTimer.StartOnce(kPlacingTimeoutMs);
    Maximize(true);
}
