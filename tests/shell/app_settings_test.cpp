// The settings file of the running program: confirmed settings are kept at
// once, a signal ends the program as File > Exit does, and two instances do
// not undo each other's settings.
#include <signal.h>
#include <unistd.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app_test_harness.h"
#include "dialog_test_util.h"
#include "framework/settings_store.h"
#include "gui_test_support.h"
#include "main_frame.h"
#include "quarvo_app.h"
#include "resource.h"
#include "framework/resource_ids.h"

namespace {

// Selects the filetype row with the label in the viewer options dialog.
void SelectFiletype(wxDialog* d, const char* label) {
    auto* list = wxDynamicCast(d->FindWindow(WxId(IDC_FILETYPE_LIST)), wxListBox);
    ASSERT_NE(list, nullptr);
    const int at = list->FindString(label, true);
    ASSERT_NE(at, wxNOT_FOUND) << label;
    list->SetSelection(at);
    wxCommandEvent select(wxEVT_LISTBOX, list->GetId());
    select.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(select);
}

wxTextCtrl* Text(wxDialog* d, int id) { return wxDynamicCast(d->FindWindow(WxId(id)), wxTextCtrl); }

// Another instance of the program, as far as the file sees it.
std::unique_ptr<CSettingsStore> OtherInstance() { return CSettingsStore::Open("Ostrevane", "Quarvo"); }

}  // namespace

// Options confirmed with OK are in the file before anything else happens (a
// kill -9 after it keeps them); then each of the three signals ends the
// program as Exit does: the frame closes and its placement is saved.
TEST_F(AppTest, ConfirmedOptionsAreStoredAtOnceAndASignalEndsAsExitDoes) {
    const fs::path group = WriteGroup("GOOD.GRP", {"A.TXT"});
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        fs::remove_all(home_ / ".config/Quarvo");
        RunApp({group.string()}, [&](RunningApp& app) {
            ASSERT_TRUE(app.Started());
            app.Settle();
            // The list changed at the start: it is stored already.
            EXPECT_EQ(ReadSettings()["Recent File List"]["File1"], fs::weakly_canonical(group).string());
            ModalAnswerer answers;
            answers.Interact([](wxDialog* d) {
                ClickCheck(d, IDC_OPEN_LAST);
                Text(d, IDC_DEFAULT_DIR)->SetValue("/home/me/out");
                ClickButton(d, IDOK);
            });
            app.Command(ID_OPTIONS);
            EXPECT_TRUE(answers.AllAnswered());
            const Settings stored = ReadSettings();
            ASSERT_TRUE(stored.count("Settings")) << "OK stored nothing";
            EXPECT_EQ(stored.at("Settings"), (std::map<std::string, std::string>{
                                                 {"Default Extract Dir", "/home/me/out"},
                                                 {"Default Extract Dir Check", "0"},
                                                 {"Open Last Group Check", "1"}}));
            EXPECT_FALSE(stored.count("Frame"));

            ASSERT_EQ(::kill(::getpid(), signal), 0);
            EXPECT_TRUE(app.WaitClosed()) << "the signal did not close the frame";
        });
        const Settings after = ReadSettings();
        ASSERT_TRUE(after.count("Frame")) << "no placement saved";
        EXPECT_EQ(after.at("Frame").size(), 5u);
        EXPECT_EQ(after.at("Settings").at("Open Last Group Check"), "1");
    }
}

// A signal while a dialog or a message box is open: it is answered Cancel
// (nothing it held is stored) and the program ends as Exit does.
TEST_F(AppTest, ASignalEndsTheProgramWhileADialogIsOpen) {
    const fs::path group = WriteGroup("GOOD.GRP", {"A.TXT"});
    const fs::path bad = Path("BAD.GRP");
    std::ofstream(bad) << "not a group file at all";
    struct Case {
        const char* what;
        std::function<void(RunningApp&)> open;
        bool box;  // a message box, which on GTK passes the modal hook twice
    };
    const Case cases[] = {
        {"Options", [](RunningApp& app) { app.Command(ID_OPTIONS); }, false},
        {"error box", [&](RunningApp& app) { app.App().OpenDocumentFile(bad.string()); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(home_ / ".config/Quarvo");
        RunApp({group.string()}, [&](RunningApp& app) {
            ASSERT_TRUE(app.Started());
            app.Settle();
            ModalAnswerer answers;
#ifdef __WXGTK__
            if (c.box) answers.Interact([](wxDialog*) {});  // the first pass lets it go on
#endif
            answers.Interact([](wxDialog* d) {
                if (d->FindWindow(WxId(IDC_OPEN_LAST))) ClickCheck(d, IDC_OPEN_LAST);
                // The program, not the test, ends the dialog (a hang ends the
                // run by its alarm).
                ::kill(::getpid(), SIGTERM);
            });
            c.open(app);
            EXPECT_TRUE(answers.AllAnswered());
            EXPECT_TRUE(app.WaitClosed()) << "the signal did not close the frame";
        });
        const Settings after = ReadSettings();
        EXPECT_TRUE(after.count("Frame")) << "no placement saved";
        EXPECT_FALSE(after.count("Settings")) << "a cancelled dialog stored its values";
    }
}

// Two instances: each dialog starts from what is stored now, and OK in one
// does not undo what the other stored, before or while the dialog was open.
TEST_F(AppTest, AnotherInstancesSettingsAreNotRevertedByOk) {
    RunApp({}, [&](RunningApp& app) {
        ASSERT_TRUE(app.Started());
        app.Settle();
        {
            auto other = OtherInstance();
            other->WriteProfileString("File Viewers", "MAP", "/other/mapview");
            other->WriteProfileString("Settings", "Default Extract Dir", "/other/out");
        }
        ModalAnswerer answers;
        answers.Interact([](wxDialog* d) {
            SelectFiletype(d, "Map Files (.MAP)");
            EXPECT_EQ(Text(d, IDC_VIEWER_PATH)->GetValue(), "/other/mapview");
            // Stored by the other one while this dialog is open.
            OtherInstance()->WriteProfileString("File Viewers", "ART", "/other/artview");
            SelectFiletype(d, "3D Sprite Files (.KVX)");
            Text(d, IDC_VIEWER_PATH)->SetValue("/mine/kvxview");
            ClickButton(d, IDOK);
        });
        answers.Interact([](wxDialog* d) {
            EXPECT_EQ(Text(d, IDC_DEFAULT_DIR)->GetValue(), "/other/out");
            OtherInstance()->WriteProfileInt("Settings", "Open Last Group Check", 1);
            ClickCheck(d, IDC_USE_DEFAULT_DIR);
            ClickButton(d, IDOK);
        });
        app.Command(ID_FILE_VIEWING_OPTIONS);
        app.Command(ID_OPTIONS);
        EXPECT_TRUE(answers.AllAnswered());
        EXPECT_EQ(answers.SeenDialogs().size(), 2u);
    });
    const Settings after = ReadSettings();
    ASSERT_TRUE(after.count("File Viewers"));
    EXPECT_EQ(after.at("File Viewers").at("MAP"), "/other/mapview");
    EXPECT_EQ(after.at("File Viewers").at("ART"), "/other/artview");
    EXPECT_EQ(after.at("File Viewers").at("KVX"), "/mine/kvxview");
    EXPECT_EQ(after.at("File Viewers").at("TXT"), "(built-in)");
    EXPECT_EQ(after.at("Settings").at("Default Extract Dir"), "/other/out");
    EXPECT_EQ(after.at("Settings").at("Open Last Group Check"), "1");
    EXPECT_EQ(after.at("Settings").at("Default Extract Dir Check"), "1");
}
