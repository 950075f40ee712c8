// The main frame on a real window: menu, toolbar and status bar, the update
// gating of the commands it keeps disabled, prompts, placement, and the help
// and mail commands through the desktop seam.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <wx/app.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/stdpaths.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "framework/app_settings.h"
#include "desktop/desktop_launcher.h"
#include "desktop/help_targets.h"
#include "desktop/lock_keys.h"
#include "main_frame.h"
#include "modal_answerer.h"
#include "quarvo_doc.h"
#include "quarvo_view.h"
#include "framework/recent_file_list.h"
#include "resource.h"
#include "framework/resource_ids.h"
#include "framework/settings_store.h"

namespace fs = std::filesystem;

namespace {

// Points at the running fixture's vector from SetUp to TearDown, because a free function bound
// with Bind cannot capture the fixture; CountAppCommand must not fire outside that window, when
// the pointer is null.
std::vector<int>* g_appCommands = nullptr;
// Records, as resource ids through ResourceId, each command that reached the application object.
// Only commands that the frame let through get this far, so the list shows which ones passed its
// gating.
void CountAppCommand(wxCommandEvent& e) { g_appCommands->push_back(ResourceId(e.GetId())); }

class MainFrameTest : public testing::Test {
protected:
    // The store is detached before its file is deleted and a new one is opened after. Each test
    // therefore starts from an empty store file in the temporary HOME, with no placement left by
    // an earlier test.
    void SetUp() override {
        // A fresh program store in the temporary HOME for every test.
        SetProfile(nullptr);
        fs::remove(CSettingsStore::FilePath("Quarvo").utf8_string());
        SetProfile(CSettingsStore::Open("Ostrevane", "Quarvo"));
        // Every desktop open is recorded with its show command instead of reaching the desktop.
        // The previous opener is kept so TearDown can put it back.
        previousOpener_ = SetDesktopOpener(
            [this](const wxString& target, int show) {
                opened_.emplace_back(target, show);
                return wxString();
            });
        g_appCommands = &appCommands_;
        // Bound on the application, not the frame, so a handler sees only the four commands that
        // the frame passed on. TearDown unbinds with exactly the same arguments.
        for (int id : {ID_FILE_NEW, ID_FILE_OPEN, ID_NEXT_PANE, ID_PREV_PANE})
            wxTheApp->Bind(wxEVT_MENU, &CountAppCommand, WxId(id));
    }
    // wx deletes destroyed windows at idle time, so the frame is only gone after pumping. A window
    // left behind here would leak into the next test.
    void TearDown() override {
        if (frame_) {
            frame_->Destroy();
            EXPECT_TRUE(PumpUntil([] { return wxTopLevelWindows.empty(); }, 3000)) << "a window was left";
        }
        for (int id : {ID_FILE_NEW, ID_FILE_OPEN, ID_NEXT_PANE, ID_PREV_PANE})
            wxTheApp->Unbind(wxEVT_MENU, &CountAppCommand, WxId(id));
        g_appCommands = nullptr;
        SetDesktopOpener(std::move(previousOpener_));
        // An empty query drops whatever lock-key function a test installed.
        SetLockKeyQuery({});
        SetProfile(nullptr);
    }

    // FirstShowCommand may replace the requested show command with the saved state. For example,
    // PlacementRoundTrip asks for maximized but gets normal. The frame pointer is kept so TearDown
    // or CloseFrame can dispose of it.
    CMainFrame& Start(int startup = kShowNormal) {
        frame_ = new CMainFrame(doc_, recent_);
        frame_->ShowWithCommand(frame_->FirstShowCommand(startup));
        EXPECT_TRUE(PumpUntil([this] { return frame_->IsShownOnScreen(); }));
        Settle();
        return *frame_;
    }
    // Lets idle-time updates (toolbar states, indicators, menus) run.
    void Settle() {
        // The predicate is never true, so each PumpUntil runs for its full 20 ms. Five rounds give
        // idle handlers time to settle toolbar states, indicators and the recent list.
        for (int i = 0; i < 5; ++i) {
            wxTheApp->ProcessIdle();
            PumpUntil([] { return false; }, 20);
        }
        // Runs the menus' update handlers now, so the enabled and checked states can be read
        // without opening a menu.
        if (frame_ && frame_->GetMenuBar()) frame_->GetMenuBar()->UpdateMenus();
    }
    // Delivers a menu command straight to the frame's handler, skipping keys and toolbar. A
    // disabled command that is stopped here is stopped by the routing itself.
    void Command(int resourceId) {
        wxCommandEvent event(wxEVT_MENU, WxId(resourceId));
        event.SetEventObject(frame_);
        frame_->GetEventHandler()->ProcessEvent(event);
    }
    wxString Pane(int index) { return frame_->GetStatusBar()->GetStatusText(index); }
    // Closes the frame as the close box does and waits until it is gone.
    void CloseFrame() {
        // Close goes through the close path, which the placement tests read back after closing,
        // unlike Destroy in TearDown. Clearing frame_ keeps TearDown from destroying it a second
        // time.
        frame_->Close();
        EXPECT_TRUE(PumpUntil([] { return wxTopLevelWindows.empty(); }, 3000)) << "a window was left";
        frame_ = nullptr;
    }
    // Where GTK put the button on the screen.
    wxPoint ToolCentre(int resourceId) {
        wxToolBar* bar = frame_->GetMainToolBar();
        GtkToolItem* item = gtk_toolbar_get_nth_item(bar->GTKGetToolbar(), bar->GetToolPos(WxId(resourceId)));
        EXPECT_NE(item, nullptr);
        if (!item) return {};
        GtkAllocation a;
        gtk_widget_get_allocation(GTK_WIDGET(item), &a);
        gint x = 0, y = 0;
        gdk_window_get_origin(gtk_widget_get_window(GTK_WIDGET(item)), &x, &y);
        return wxPoint(x + a.x + a.width / 2, y + a.y + a.height / 2);
    }
    wxPoint ViewCentre() {
        const wxRect r = frame_->GetView()->GetScreenRect();
        return r.GetPosition() + wxSize(r.width / 2, r.height / 2);
    }

    // doc_ is declared after recent_ so that recent_ is already built when doc_ is handed it,
    // since members are constructed in declaration order.
    RecentFileList recent_;
    CQuarvoDoc doc_{recent_};
    CMainFrame* frame_ = nullptr;
    std::vector<std::pair<wxString, int>> opened_;
    std::vector<int> appCommands_;
    DesktopOpener previousOpener_;
};

// One row of an expected menu. The first row of each popup is its title, and a row with command 0
// after it is a separator.
struct MenuRow {
    const char* label;  // popup title, item text, or "-" for a separator
    int command;        // 0 for titles and separators
};

}  // namespace

TEST_F(MainFrameTest, FirstStartShowsTheEmptyWindow) {
    CMainFrame& frame = Start();
    EXPECT_EQ(frame.GetTitle(), "Untitled - Quarvo");
    EXPECT_EQ(frame.GetStatusBar()->GetFieldsCount(), 4);
    EXPECT_EQ(Pane(0), "Ready");
    // The toolbar is an AUI pane named "toolbar", docked at the top, floatable and dockable on all
    // four sides.
    const wxAuiPaneInfo& bar = frame.GetDockManager().GetPane("toolbar");
    ASSERT_TRUE(bar.IsOk());
    EXPECT_TRUE(bar.IsShown());
    EXPECT_EQ(bar.dock_direction, wxAUI_DOCK_TOP);
    EXPECT_TRUE(bar.IsFloatable());
    EXPECT_TRUE(bar.IsTopDockable() && bar.IsBottomDockable() && bar.IsLeftDockable() && bar.IsRightDockable());
    // Nothing is written at start-up.
    for (const char* entry : {"Status", "Top", "Left", "Bottom", "Right"})
        EXPECT_FALSE(Profile().HasEntry("Frame", entry)) << entry;
}

TEST_F(MainFrameTest, MenuHasTheItemsInOrderWithTheirStates) {
    // Each inner list starts with its popup title, so the item count is one less than the list
    // size and the item index starts at 1.
    const std::vector<std::vector<MenuRow>> expected = {
        {{"&File", 0},
         {"&New\tCtrl+N", ID_FILE_NEW},
         {"&Open...\tCtrl+O", ID_FILE_OPEN},
         {"-", 0},
         {"Recent File", ID_FILE_MRU_FILE1},
         {"-", 0},
         {"E&xit\tCtrl+Q", ID_APP_EXIT}},
        {{"&View", 0}, {"&Toolbar", ID_VIEW_TOOLBAR}, {"&Status Bar", ID_VIEW_STATUS_BAR}},
        {{"&Tools", 0},
         {"&Extract Selected File\tCtrl+E", ID_EXTRACT_FILE},
         {"E&xtract Selected Filetype\tCtrl+F", ID_EXTRACT_FILETYPE},
         {"-", 0},
         {"&File Viewing Options...", ID_FILE_VIEWING_OPTIONS},
         {"-", 0},
         {"&Options...", ID_OPTIONS}},
        {{"&Help", 0},
         {"&Contents\tF1", ID_HELP_CONTENTS},
         {"&Program Errors List\tF2", ID_HELP_ERRORS},
         {"-", 0},
         {"&Report a Bug", ID_REPORT_BUG},
         {"&Submit a Suggestion", ID_SUBMIT_SUGGESTION},
         {"-", 0},
         {"&About this program...", ID_APP_ABOUT}},
    };
    CMainFrame& frame = Start();
    wxMenuBar* bar = frame.GetMenuBar();
    ASSERT_EQ(bar->GetMenuCount(), expected.size());
    for (size_t m = 0; m < expected.size(); ++m) {
        EXPECT_EQ(bar->GetMenuLabel(m), expected[m][0].label);
        const wxMenuItemList& items = bar->GetMenu(m)->GetMenuItems();
        ASSERT_EQ(items.size(), expected[m].size() - 1) << expected[m][0].label;
        size_t i = 1;
        for (const wxMenuItem* item : items) {
            const MenuRow& row = expected[m][i++];
            if (row.command == 0) {
                EXPECT_TRUE(item->IsSeparator()) << row.label;
                continue;
            }
            EXPECT_EQ(item->GetItemLabel(), row.label);
            EXPECT_EQ(item->GetId(), WxId(row.command)) << row.label;
        }
    }
    // States: New always off, "Recent File" off while the list is empty,
    // both View items checked, the rest as their owners decide.
    EXPECT_FALSE(bar->IsEnabled(WxId(ID_FILE_NEW)));
    EXPECT_FALSE(bar->IsEnabled(WxId(ID_FILE_MRU_FILE1)));
    EXPECT_TRUE(bar->IsEnabled(WxId(ID_FILE_OPEN)));
    EXPECT_TRUE(bar->IsEnabled(WxId(ID_APP_EXIT)));
    EXPECT_TRUE(bar->IsEnabled(WxId(ID_HELP_CONTENTS)));
    EXPECT_TRUE(bar->IsChecked(WxId(ID_VIEW_TOOLBAR)));
    EXPECT_TRUE(bar->IsChecked(WxId(ID_VIEW_STATUS_BAR)));
    // These commands have no menu item, or are disabled by the frame itself, so they are checked
    // through the frame's own gate rather than the menu bar.
    for (int id : {ID_FILE_NEW, ID_VIEWER_SETTINGS, ID_NEXT_PANE, ID_PREV_PANE})
        EXPECT_FALSE(frame.IsCommandEnabled(WxId(id))) << id;
}

TEST_F(MainFrameTest, ToolbarHasEightButtonsWithTooltipsAndGatedStates) {
    CMainFrame& frame = Start();
    wxToolBar* bar = frame.GetMainToolBar();
    // A 0 marks a separator: eleven positions, eight of them buttons. The label equals the
    // tooltip.
    const std::vector<std::pair<int, const char*>> expected = {
        {ID_FILE_NEW, "New"},         {ID_FILE_OPEN, "Open"},
        {0, nullptr},                 {ID_EXTRACT_FILE, "Extract File"},
        {ID_EXTRACT_FILETYPE, "Extract Filetype"}, {0, nullptr},
        {ID_REPORT_BUG, "Report a Bug"}, {ID_SUBMIT_SUGGESTION, "Submit a Suggestion"},
        {0, nullptr},                 {ID_HELP_ERRORS, "Errors List"},
        {ID_APP_ABOUT, "About..."},
    };
    ASSERT_EQ(bar->GetToolsCount(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const wxToolBarToolBase* item = bar->GetToolByPos(static_cast<int>(i));
        if (!expected[i].first) {
            EXPECT_TRUE(item->IsSeparator()) << i;
            continue;
        }
        EXPECT_EQ(item->GetId(), WxId(expected[i].first));
        EXPECT_EQ(item->GetShortHelp(), expected[i].second);
        EXPECT_EQ(item->GetLabel(), expected[i].second);  // what screen readers read
        EXPECT_EQ(item->GetNormalBitmapBundle().GetDefaultSize(), wxSize(16, 15));
    }
    EXPECT_FALSE(bar->GetToolEnabled(WxId(ID_FILE_NEW)));
    EXPECT_TRUE(bar->GetToolEnabled(WxId(ID_FILE_OPEN)));
    EXPECT_TRUE(bar->GetToolEnabled(WxId(ID_REPORT_BUG)));
}

// The mouse rests on the view and the view takes focus so that simulated keys go to this frame.
// Ctrl+O, an enabled command, proves keys arrive before the disabled ones are tried: Ctrl+N, F6
// and Shift+F6 must add nothing.
TEST_F(MainFrameTest, DisabledCommandsDoNothingFromKeysAndButtons) {
    Start();
    wxUIActionSimulator sim;
    sim.MouseMove(ViewCentre());
    Settle();
    frame_->GetView()->SetFocus();
    Settle();
    // Ctrl+O is the control: the same path runs an enabled command.
    sim.Char('O', wxMOD_CONTROL);
    ASSERT_TRUE(PumpUntil([this] { return !appCommands_.empty(); }, 3000)) << "keys do not arrive";
    sim.Char('N', wxMOD_CONTROL);
    sim.Char(WXK_F6);
    sim.Char(WXK_F6, wxMOD_SHIFT);
    Settle();
    EXPECT_EQ(appCommands_, std::vector<int>{ID_FILE_OPEN});

    appCommands_.clear();
    // New is clicked before Open. Waiting for Open's command also gives New's click time to
    // arrive, had it been let through.
    sim.MouseMove(ToolCentre(ID_FILE_NEW));
    Settle();
    sim.MouseClick();
    Settle();
    sim.MouseMove(ToolCentre(ID_FILE_OPEN));
    Settle();
    sim.MouseClick();
    PumpUntil([this] { return !appCommands_.empty(); }, 2000);
    Settle();
    EXPECT_EQ(appCommands_, std::vector<int>{ID_FILE_OPEN});

    // Straight through the routing, too.
    appCommands_.clear();
    Command(ID_FILE_NEW);
    EXPECT_TRUE(appCommands_.empty());
}

TEST_F(MainFrameTest, PromptsWhileHighlightedAndReadyOtherwise) {
    CMainFrame& frame = Start();
    wxMenu* fileMenu = frame.GetMenuBar()->GetMenu(0);
    struct Case {
        int id;
        const char* expected;
    };
    // Highlighting a separator clears the first pane to empty text. Closing the menu brings
    // "Ready" back.
    const Case cases[] = {
        {WxId(ID_FILE_OPEN), "Open an existing group file"},
        {WxId(ID_APP_EXIT), "Quit the application; prompts to save documents"},
        {WxId(ID_FILE_MRU_FILE1), "Open this document"},
        {wxID_SEPARATOR, ""},
    };
    for (const auto& c : cases) {
        wxMenuEvent highlight(wxEVT_MENU_HIGHLIGHT, c.id, fileMenu);
        frame.ProcessWindowEvent(highlight);
        EXPECT_EQ(Pane(0), c.expected) << c.id;
    }
    wxMenuEvent closed(wxEVT_MENU_CLOSE, 0, fileMenu);
    frame.ProcessWindowEvent(closed);
    EXPECT_EQ(Pane(0), "Ready");

    // Resting on a button shows its prompt; leaving it brings "Ready" back.
    wxUIActionSimulator sim;
    sim.MouseMove(ToolCentre(ID_REPORT_BUG));
    EXPECT_TRUE(PumpUntil([&] { return Pane(0) == "Report a bug or a problem that you have with this program"; }))
        << Pane(0);
    sim.MouseMove(ViewCentre());
    EXPECT_TRUE(PumpUntil([&] { return Pane(0) == "Ready"; })) << Pane(0);
}

TEST_F(MainFrameTest, LockIndicatorsFollowTheKeys) {
    // Indexed by LockKey as an int. Key 0 shows "CAP" in pane 1, key 1 "NUM" in pane 2, key 2
    // "SCRL" in pane 3, and a key that is off leaves its pane empty.
    bool on[3] = {true, false, false};
    SetLockKeyQuery([&](LockKey key) { return on[static_cast<int>(key)]; });
    CMainFrame& frame = Start();
    EXPECT_EQ(Pane(1), "CAP");
    EXPECT_EQ(Pane(2), "");
    EXPECT_EQ(Pane(3), "");
    on[0] = false, on[1] = true, on[2] = true;
    // Called directly, so the change shows without waiting for idle time.
    frame.UpdateIndicators();
    EXPECT_EQ(Pane(1), "");
    EXPECT_EQ(Pane(2), "NUM");
    EXPECT_EQ(Pane(3), "SCRL");
}

TEST_F(MainFrameTest, HelpAndMailGoThroughTheDesktopSeam) {
    // A help index in a folder made current for the test makes F1 open the relative
    // "./qvoindex.htm". The old folder is restored before the comparison.
    const fs::path here = fs::path(TestHome()) / "help-here";
    fs::create_directories(here);
    std::ofstream(here / "qvoindex.htm") << "<html></html>";
    const wxString oldCwd = wxGetCwd();
    wxSetWorkingDirectory(here.string());
    Start();

    wxUIActionSimulator sim;
    sim.MouseMove(ViewCentre());
    frame_->GetView()->SetFocus();
    Settle();
    sim.Char(WXK_F1);
    // F1 goes through the keyboard. The other three are sent through the routing, in the order the
    // expected list holds them.
    PumpUntil([this] { return !opened_.empty(); }, 3000);
    Command(ID_HELP_ERRORS);
    Command(ID_REPORT_BUG);
    Command(ID_SUBMIT_SUGGESTION);
    wxSetWorkingDirectory(oldCwd);

    // Help pages are opened with kShowHide, and the two mail links with kShowNormal.
    const std::vector<std::pair<wxString, int>> expected = {
        {"./qvoindex.htm", kShowHide},
        {HelpDocumentTarget("qvoerror.htm"), kShowHide},
        {"mailto:quarvo-maintainers@example.org?subject=Quarvo Bug Report", kShowNormal},
        {"mailto:quarvo-maintainers@example.org?subject=Quarvo Suggestion", kShowNormal},
    };
    EXPECT_EQ(opened_, expected);
}

// Three cases in turn: no copy anywhere gives the relative name, a copy beside the executable
// gives its full path, and a copy in the current folder is preferred over it. The folder beside
// the executable lies outside the temporary HOME, so it is removed at the end.
TEST(HelpTargets, CurrentFolderFirstThenTheInstalledCopy) {
    const fs::path empty = fs::path(TestHome()) / "no-help-here";
    fs::create_directories(empty);
    const wxString oldCwd = wxGetCwd();
    wxSetWorkingDirectory(empty.string());
    // Nothing anywhere: the name relative to the current folder.
    EXPECT_EQ(HelpDocumentTarget("qvoerror.htm"), "./qvoerror.htm");
    // A copy next to the program.
    const fs::path installed =
        fs::path(wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath().utf8_string()) / "help";
    fs::create_directories(installed);
    std::ofstream(installed / "qvoerror.htm") << "<html></html>";
    EXPECT_EQ(HelpDocumentTarget("qvoerror.htm"), wxString((installed / "qvoerror.htm").string()));
    // A copy in the current folder wins.
    std::ofstream(empty / "qvoerror.htm") << "<html></html>";
    EXPECT_EQ(HelpDocumentTarget("qvoerror.htm"), "./qvoerror.htm");
    fs::remove_all(installed);
    wxSetWorkingDirectory(oldCwd);
}

TEST_F(MainFrameTest, RecentFilesFillTheFileMenu) {
    CMainFrame& frame = Start();
    wxMenuBar* bar = frame.GetMenuBar();
    EXPECT_EQ(bar->GetLabel(WxId(ID_FILE_MRU_FILE1)), "Recent File");
    // The newest entry comes first: after adding one and then two, "&1" is the second path and
    // "&2" the first.
    recent_.Add("/games/one/DUKE3D.GRP");
    recent_.Add("/games/two/SW.GRP");
    Settle();
    ASSERT_NE(bar->FindItem(WxId(ID_FILE_MRU_FILE2)), nullptr);
    EXPECT_EQ(bar->FindItem(WxId(ID_FILE_MRU_FILE1))->GetItemLabel(), "&1 /games/two/SW.GRP");
    EXPECT_EQ(bar->FindItem(WxId(ID_FILE_MRU_FILE2))->GetItemLabel(), "&2 /games/one/DUKE3D.GRP");
    EXPECT_TRUE(bar->IsEnabled(WxId(ID_FILE_MRU_FILE1)));
    EXPECT_EQ(bar->FindItem(WxId(ID_FILE_MRU_FILE3)), nullptr);
    // Still between the two separators, above Exit.
    wxMenu* file = bar->GetMenu(0);
    // Positions: 0 New, 1 Open, 2 separator, 3 and 4 the two recent files, 5 separator, 6 Exit.
    EXPECT_TRUE(file->FindItemByPosition(2)->IsSeparator());
    EXPECT_EQ(file->FindItemByPosition(3)->GetId(), WxId(ID_FILE_MRU_FILE1));
    EXPECT_EQ(file->FindItemByPosition(4)->GetId(), WxId(ID_FILE_MRU_FILE2));
    EXPECT_TRUE(file->FindItemByPosition(5)->IsSeparator());
    EXPECT_EQ(file->FindItemByPosition(6)->GetId(), WxId(ID_APP_EXIT));
    // Emptied again: the disabled "Recent File" is back in its place.
    recent_.Assign({});
    Settle();
    EXPECT_EQ(file->FindItemByPosition(3)->GetItemLabel(), "Recent File");
    EXPECT_FALSE(bar->IsEnabled(WxId(ID_FILE_MRU_FILE1)));
    EXPECT_EQ(bar->FindItem(WxId(ID_FILE_MRU_FILE2)), nullptr);
}

TEST_F(MainFrameTest, ViewMenuTogglesTheBars) {
    CMainFrame& frame = Start();
    // Each command toggles its bar. Sending the toolbar command again shows the pane again.
    Command(ID_VIEW_TOOLBAR);
    Command(ID_VIEW_STATUS_BAR);
    Settle();
    EXPECT_FALSE(frame.GetDockManager().GetPane("toolbar").IsShown());
    EXPECT_FALSE(frame.GetStatusBar()->IsShown());
    EXPECT_FALSE(frame.GetMenuBar()->IsChecked(WxId(ID_VIEW_TOOLBAR)));
    EXPECT_FALSE(frame.GetMenuBar()->IsChecked(WxId(ID_VIEW_STATUS_BAR)));
    Command(ID_VIEW_TOOLBAR);
    Settle();
    EXPECT_TRUE(frame.GetDockManager().GetPane("toolbar").IsShown());
}

// Stored sides are relative to the display's client area. Left 40, top 60, right 740 and bottom
// 560 give the frame at (40+area.x, 60+area.y) with size 700x500.
TEST_F(MainFrameTest, PlacementRoundTrip) {
    const wxRect area = wxDisplay(0u).GetClientArea();
    Profile().WriteProfileInt("Frame", "Status", kShowNormal);
    Profile().WriteProfileInt("Frame", "Top", 60);
    Profile().WriteProfileInt("Frame", "Left", 40);
    Profile().WriteProfileInt("Frame", "Bottom", 560);
    Profile().WriteProfileInt("Frame", "Right", 740);
    CMainFrame& frame = Start(kShowMaximized);
    EXPECT_EQ(frame.FirstShowCommand(kShowMaximized), kShowNormal);  // the saved state wins
    EXPECT_EQ(frame.GetRect(), wxRect(40 + area.x, 60 + area.y, 700, 500));

    // After the close, 100, 120, 640x480 is saved as left 100, top 120, right 740 and bottom 600,
    // again relative to the client area.
    frame.SetSize(area.x + 100, area.y + 120, 640, 480);
    Settle();
    CloseFrame();
    const auto saved = LoadFramePlacement(Profile());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->status, kShowNormal);
    EXPECT_EQ(std::tie(saved->left, saved->top, saved->right, saved->bottom),
              std::make_tuple(100, 120, 740, 600));
}

TEST_F(MainFrameTest, AbsentOrClampedPlacement) {
    const wxRect screen = wxDisplay(0u).GetGeometry();
    // One entry of -1: the whole placement counts as absent.
    SaveFramePlacement(Profile(), FramePlacement{kShowMaximized, 10, -1, 300, 400});
    {
        CMainFrame& frame = Start(kShowNormal);
        EXPECT_EQ(frame.FirstShowCommand(kShowNormal), kShowNormal);
        // The default size, grown so that the whole form shows without scrolling.
        EXPECT_GE(frame.GetSize().x, 720);
        EXPECT_GE(frame.GetSize().y, 520);
        const wxSize form = frame.GetView()->FormSize();
        const wxSize shown = frame.GetView()->GetClientSize();
        EXPECT_GE(shown.x, form.x);
        EXPECT_GE(shown.y, form.y);
        CloseFrame();
    }
    // Beyond the right and bottom edges: pulled back to the screen minus an icon.
    SaveFramePlacement(Profile(), FramePlacement{kShowNormal, 9000, 8000, 9300, 8400});
    CMainFrame& frame = Start();
    const wxRect wanted = RestoredFrameRect(*LoadFramePlacement(Profile()), wxDisplay(0u).GetClientArea(),
                                            screen.GetSize(), wxSize(32, 32));
    EXPECT_LT(wanted.x, screen.width);
    EXPECT_EQ(frame.GetRect(), wanted);
}

TEST_F(MainFrameTest, MaximizedStateIsRestoredAndSaved) {
    // Read back as left 30, top 50, right 630 and bottom 450, so these braces hold top, left,
    // bottom, right. Closing while maximized saves the normal rectangle with the maximized status.
    SaveFramePlacement(Profile(), FramePlacement{kShowMaximized, 50, 30, 450, 630});
    CMainFrame& frame = Start(kShowNormal);
    EXPECT_EQ(frame.FirstShowCommand(kShowNormal), kShowMaximized);
    EXPECT_TRUE(PumpUntil([&] { return frame.IsMaximized(); }, 3000));
    CloseFrame();
    const auto saved = LoadFramePlacement(Profile());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->status, kShowMaximized);
    // The normal rectangle is kept for restoring, not the maximized one.
    EXPECT_EQ(std::tie(saved->left, saved->top, saved->right, saved->bottom),
              std::make_tuple(30, 50, 630, 450));
}

// The extreme sides are loaded and the frame is closed. Every value written back must lie within
// plus or minus kPlacementLimit, with right not left of left and bottom not above top.
TEST_F(MainFrameTest, AbsurdStoredPlacementIsSavedBackWithinLimits) {
    Profile().WriteProfileInt("Frame", "Status", kShowNormal);
    Profile().WriteProfileInt("Frame", "Top", 0);
    Profile().WriteProfileInt("Frame", "Left", INT32_MIN);
    Profile().WriteProfileInt("Frame", "Bottom", 400);
    Profile().WriteProfileInt("Frame", "Right", INT32_MAX);
    Start();
    CloseFrame();
    const auto saved = LoadFramePlacement(Profile());
    ASSERT_TRUE(saved);
    // What was written is what the next start reads, unclamped.
    for (const char* entry : {"Top", "Left", "Bottom", "Right"}) {
        const int value = Profile().GetProfileInt("Frame", entry, 0);
        EXPECT_LE(value, kPlacementLimit) << entry;
        EXPECT_GE(value, -kPlacementLimit) << entry;
    }
    EXPECT_GE(saved->right, saved->left);
    EXPECT_GE(saved->bottom, saved->top);
}

TEST_F(MainFrameTest, AboutFromTheMenuAndTheToolbarShowsTheAboutBox) {
    Start();
    // Two steps are queued in order: the first ends the dialog opened by the menu command from
    // inside its modal loop, and the second answers the toolbar click. A third dialog would be
    // cancelled and counted in Unexpected, which must stay 0.
    ModalAnswerer answers;
    answers.Interact([this](wxDialog* d) {
        EXPECT_EQ(d->GetParent(), frame_);  // owned by the main window
        d->EndModal(wxID_OK);
    });
    answers.Return(wxID_OK);
    Command(ID_APP_ABOUT);
    ASSERT_EQ(answers.SeenDialogs().size(), 1u);
    EXPECT_EQ(answers.SeenDialogs()[0].title, "About Quarvo");

    // The yellow question mark on the toolbar, clicked.
    wxUIActionSimulator sim;
    sim.MouseMove(ToolCentre(ID_APP_ABOUT));
    Settle();
    sim.MouseClick();
    EXPECT_TRUE(PumpUntil([&] { return answers.SeenDialogs().size() == 2; }, 3000));
    ASSERT_EQ(answers.SeenDialogs().size(), 2u);
    EXPECT_EQ(answers.SeenDialogs()[1].title, "About Quarvo");
    EXPECT_EQ(answers.Unexpected(), 0);
}
