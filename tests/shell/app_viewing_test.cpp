// Viewing in the running program: Tools > File Viewing Options from the real
// menu and the settings it leaves behind, the private folder of viewer
// copies (leftovers of runs that are gone removed at start-up, this run's
// copies removed at exit, nothing reached through a link), and -Unregister
// taking the viewer settings with the rest.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include <fstream>
#include <string>
#include <vector>

#include "app_test_harness.h"
#include "dialog_test_util.h"
#include "viewers/entry_viewing.h"
#include "group_tree_nodes.h"
#include "main_frame.h"
#include "quarvo_app.h"
#include "quarvo_view.h"
#include "resource.h"
#include "framework/resource_ids.h"
#include "viewers/viewer_settings.h"
#include "viewing_test_util.h"

namespace {

// The Tools menu's item with the label, as the menu bar holds it.
wxMenuItem* ToolsItem(CMainFrame* frame, const wxString& label, wxMenu** menu) {
    wxMenuBar* bar = frame->GetMenuBar();
    const int tools = bar->FindMenu("Tools");
    if (tools == wxNOT_FOUND) return nullptr;
    *menu = bar->GetMenu(static_cast<size_t>(tools));
    for (wxMenuItem* item : (*menu)->GetMenuItems())
        if (item->GetItemLabel() == label) return item;
    return nullptr;
}

// A process id that no process has: a child that has ended and been reaped.
pid_t GonePid() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

// Chosen from the Tools menu, the dialog opens; OK writes every filetype's
// viewer and the check box, Cancel writes nothing.
TEST_F(AppTest, FileViewingOptionsFromTheMenuWritesOnOkOnly) {
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        fs::remove_all(home_ / ".config/Quarvo");
        RunApp({}, [ok](RunningApp& app) {
            ASSERT_TRUE(app.Started());
            app.Settle();
            wxMenu* menu = nullptr;
            wxMenuItem* item = ToolsItem(app.Frame(), "&File Viewing Options...", &menu);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(ResourceId(item->GetId()), ID_FILE_VIEWING_OPTIONS);
            EXPECT_TRUE(app.Frame()->IsCommandEnabled(item->GetId()));
            ModalAnswerer answers;
            answers.Interact([ok](wxDialog* d) {
                EXPECT_EQ(d->GetTitle(), "File Viewing Options");
                auto* list = wxDynamicCast(d->FindWindow(WxId(IDC_FILETYPE_LIST)), wxListBox);
                ASSERT_NE(list, nullptr);
                const int at = list->FindString("Map Files (.MAP)", true);
                ASSERT_NE(at, wxNOT_FOUND);
                list->SetSelection(at);
                wxCommandEvent select(wxEVT_LISTBOX, list->GetId());
                select.SetEventObject(list);
                list->GetEventHandler()->ProcessEvent(select);
                wxDynamicCast(d->FindWindow(WxId(IDC_VIEWER_PATH)), wxTextCtrl)->SetValue("/opt/maps/map viewer");
                ClickCheck(d, IDC_DBLCLICK_OPENS);
                ClickButton(d, ok ? IDOK : IDCANCEL);
            });
            // As a choice in the menu sends it.
            EXPECT_TRUE(menu->SendEvent(item->GetId()));
            EXPECT_TRUE(answers.AllAnswered());
            EXPECT_EQ(answers.SeenDialogs().size(), 1u);
            // The live setting follows the dialog.
            EXPECT_EQ(app.Frame()->GetView()->ViewerOptionsDialog().m_bDoubleClickOpens, ok ? 0 : 1);
        });
        const Settings settings = ReadSettings();
        if (ok) {
            ASSERT_TRUE(settings.count("File Viewers"));
            const auto& viewers = settings.at("File Viewers");
            EXPECT_EQ(viewers.size(), quarvo::kFiletypeCount);
            EXPECT_EQ(viewers.at("MAP"), "/opt/maps/map viewer");
            EXPECT_EQ(viewers.at("ART"), "(built-in)");
            EXPECT_EQ(viewers.at("VOC & WAV"), "(built-in)");
            EXPECT_EQ(settings.at("Settings").at("Double Click Opens Viewer"), "0");
        } else {
            EXPECT_FALSE(settings.count("File Viewers"));
            EXPECT_FALSE(settings.count("Settings") && settings.at("Settings").count("Double Click Opens Viewer"));
        }
    }
}

// Stored viewers are the run's live settings.
TEST_F(AppTest, StoredViewersAreReadAtStartUp) {
    WriteSettings("[File Viewers]\nMAP=/nowhere/mapview\nART=\n[Settings]\nDouble Click Opens Viewer=0\n");
    RunApp({}, [](RunningApp& app) {
        ASSERT_TRUE(app.Started());
        const CViewerOptionsDialog& options = app.Frame()->GetView()->ViewerOptionsDialog();
        EXPECT_EQ(options.m_strViewers[Row("MAP")], "/nowhere/mapview");
        EXPECT_EQ(options.m_strViewers[Row("ART")], "");
        EXPECT_EQ(options.m_strViewers[Row("PAL")], "(built-in)");
        EXPECT_EQ(options.m_bDoubleClickOpens, 0);
    });
    // Read, not rewritten: a missing program stays as it was.
    EXPECT_EQ(ReadSettings().at("File Viewers").at("MAP"), "/nowhere/mapview");
}

// Start-up removes the copies of runs that are gone and leaves those of a
// running program alone; exit removes this run's copies. A link among the
// leftovers is removed as a link: what it points at stays.
TEST_F(AppTest, ViewerCopiesGoAtExitAndLeftoversAtStartUp) {
    const fs::path root = home_ / "runtime" / "quarvo-view";
    const fs::path gone = root / std::to_string(GonePid());
    const fs::path running = root / std::to_string(getpid());  // this test program runs
    const fs::path outside = home_ / "files" / "keep";
    fs::create_directories(gone / "1");
    fs::create_directories(running / "1");
    fs::create_directories(outside);
    std::ofstream(gone / "1" / "OLD.MAP") << "old";
    fs::permissions(gone / "1" / "OLD.MAP", fs::perms::owner_read, fs::perm_options::replace);
    std::ofstream(running / "1" / "BUSY.MAP") << "busy";
    std::ofstream(outside / "PRECIOUS.TXT") << "precious";
    fs::create_directory_symlink(outside, gone / "link");
    fs::create_symlink(outside / "PRECIOUS.TXT", gone / "1" / "file-link");

    const fs::path group = WriteGroup("COPIES.GRP", {"E1L1.MAP", "README.TXT"});
    RunApp({group.string()}, [&](RunningApp& app) {
        ASSERT_TRUE(app.Started());
        EXPECT_FALSE(fs::exists(fs::symlink_status(gone)));
        EXPECT_TRUE(fs::exists(running / "1" / "BUSY.MAP"));
        app.Settle();

        std::vector<fs::path> handed;
        SetViewerStarter([&](const wxString&, const wxString& file) {
            handed.push_back(fs::path(file.utf8_string()));
            return ViewerStart{true, {}};
        });
        CQuarvoView* view = app.Frame()->GetView();
        view->ViewerOptionsDialog().m_strViewers[Row("MAP")] = "/opt/maps/mapview";
        view->ViewEntry(FindEntry(view->GroupTree(), "E1L1.MAP"));
        SetViewerStarter(nullptr);
        ASSERT_EQ(handed.size(), 1u);
        EXPECT_EQ(handed[0].parent_path().parent_path(), root / std::to_string(getpid()));
        EXPECT_TRUE(fs::exists(handed[0]));
        EXPECT_EQ(Mode(root), 0700u);
    });
    EXPECT_TRUE(fs::exists(running / "1" / "BUSY.MAP"));
    std::ifstream precious(outside / "PRECIOUS.TXT");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(precious), {}), "precious");
    // Only the running program's folder is left.
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(root)) left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{std::to_string(getpid())});
}

// -Unregister takes the viewer settings with the rest of the settings.
TEST_F(AppTest, UnregisterRemovesTheViewerSettings) {
    WriteSettings("[File Viewers]\nMAP=/opt/maps/mapview\nART=(built-in)\n"
                  "[Settings]\nDouble Click Opens Viewer=0\n");
    ASSERT_TRUE(ReadSettings().count("File Viewers"));
    RunApp({"-Unregister", "-Embedding"}, [](RunningApp& app) { EXPECT_FALSE(app.Started()); });
    const Settings settings = ReadSettings();
    EXPECT_FALSE(settings.count("File Viewers"));
    EXPECT_FALSE(settings.count("Settings"));
    EXPECT_FALSE(fs::exists(home_ / ".config/Quarvo/Quarvo.conf"));
}

}  // namespace
