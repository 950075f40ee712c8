// Opening groups through the program's own application object: the
// recent-file commands and files dropped on the frame, with files that open,
// that are not groups, and that cannot be opened.
#include <wx/dnd.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

#include <fstream>

#include "app_test_harness.h"
#include "channel_test_client.h"
#include "main_frame.h"
#include "desktop/message_channel.h"
#include "quarvo_app.h"
#include "resource.h"

namespace {

std::string Full(const fs::path& path) { return fs::weakly_canonical(path).string(); }

// A message box as a step should show it; `message` names `file` by %1.
struct Box {
    const char* title;
    const char* message = nullptr;  // nullptr: the text is not checked
    const char* file = nullptr;
};

// What the program shows after a step.
struct State {
    const char* title;
    std::vector<std::string> tree;
    std::vector<std::string> recent;  // file names, newest first
};

// Groups of one entry named after the file, a file that is not a group, a
// folder and a missing name.
class AppOpenTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        WriteGroup("A.GRP", {"A.TXT"});
        WriteGroup("B.GRP", {"B.TXT"});
        WriteGroup("C.GRP", {"C.TXT"});
        std::ofstream(Path("WRONG.GRP")) << "not a group file";
        fs::create_directories(Path("FOLDER.GRP"));
    }
    // The boxes shown since `seenBefore`, then the program's state.
    void Check(RunningApp& app, const ModalAnswerer& answers, size_t seenBefore, const std::vector<Box>& boxes,
               const State& state) {
        const auto& seen = answers.SeenDialogs();
        ASSERT_EQ(seen.size(), seenBefore + boxes.size());
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_EQ(seen[seenBefore + i].title, boxes[i].title);
            if (boxes[i].message) {
                EXPECT_EQ(seen[seenBefore + i].message, FileMessage(boxes[i].message, Path(boxes[i].file)));
            }
        }
        EXPECT_EQ(app.Title(), state.title);
        EXPECT_EQ(app.TreeTexts(), state.tree);
        std::vector<std::string> recent;
        for (const std::string& name : state.recent) recent.push_back(Full(Path(name)));
        EXPECT_EQ(app.RecentFiles(), recent);
    }
};

// Commands 57616 to 57619 open entry 1 to 4. A file that cannot be opened is
// reported and removed, the document staying as it was; a file that opens
// but is not a group stays listed; the open file loads nothing again.
TEST_F(AppOpenTest, RecentFileCommands) {
    WriteSettings("[Recent File List]\nFile1=" + Full(Path("A.GRP")) + "\nFile2=" + Full(Path("MISSING.GRP")) +
                  "\nFile3=" + Full(Path("WRONG.GRP")) + "\nFile4=" + Full(Path("FOLDER.GRP")) + "\n");
    const struct {
        int command;
        std::vector<Box> boxes;
        State after;
    } steps[] = {
        {ID_FILE_MRU_FILE3, {{"Invalid File Signature"}},
         {"WRONG.GRP - Quarvo", {}, {"WRONG.GRP", "A.GRP", "MISSING.GRP", "FOLDER.GRP"}}},
        {ID_FILE_MRU_FILE4, {{"Quarvo", "Access to %1 was denied.", "FOLDER.GRP"}},
         {"WRONG.GRP - Quarvo", {}, {"WRONG.GRP", "A.GRP", "MISSING.GRP"}}},
        {ID_FILE_MRU_FILE3, {{"Quarvo", "%1 was not found.", "MISSING.GRP"}},
         {"WRONG.GRP - Quarvo", {}, {"WRONG.GRP", "A.GRP"}}},
        {ID_FILE_MRU_FILE2, {}, {"A.GRP - Quarvo", {"Text Files (.TXT)/A.TXT"}, {"A.GRP", "WRONG.GRP"}}},
        {ID_FILE_MRU_FILE1, {}, {"A.GRP - Quarvo", {"Text Files (.TXT)/A.TXT"}, {"A.GRP", "WRONG.GRP"}}},
    };
    ModalAnswerer answers;
    for (const auto& step : steps)
        for (size_t i = 0; i < step.boxes.size(); ++i) answers.Return(wxID_OK);
    RunApp({}, [&](RunningApp& app) {
        ASSERT_TRUE(app.Started());
        app.Settle();
        for (const auto& step : steps) {
            SCOPED_TRACE(step.command);
            const size_t before = answers.SeenDialogs().size();
            // The open group is rewritten: loading it again would show B.TXT.
            if (step.command == ID_FILE_MRU_FILE1) WriteGroup("A.GRP", {"B.TXT"});
            app.Command(step.command);
            app.Settle();
            Check(app, answers, before, step.boxes, step.after);
        }
        EXPECT_EQ(answers.Unexpected(), 0);
        app.Command(ID_APP_EXIT);
        EXPECT_TRUE(app.WaitClosed());
    });
    // The section was deleted first: the old File3 and File4 are gone.
    EXPECT_EQ(ReadSettings()["Recent File List"],
              (std::map<std::string, std::string>{{"File1", Full(Path("A.GRP"))},
                                                  {"File2", Full(Path("WRONG.GRP"))}}));
}

// Paths dropped on the frame go to the opener in turn; the last one that
// opens stays, each that opens enters the list, a bad one is reported and
// the ones after it still open.
TEST_F(AppOpenTest, DroppedFiles) {
    const struct {
        std::vector<std::string> dropped;
        std::vector<Box> boxes;
        State after;
    } drops[] = {
        {{"A.GRP", "MISSING.GRP", "B.GRP"},
         {{"Quarvo", "%1 was not found.", "MISSING.GRP"}},
         {"B.GRP - Quarvo", {"Text Files (.TXT)/B.TXT"}, {"B.GRP", "A.GRP"}}},
        // Dropped while B is open: C replaces it; the folder at the end leaves C.
        {{"C.GRP", "FOLDER.GRP"},
         {{"Quarvo", "Access to %1 was denied.", "FOLDER.GRP"}},
         {"C.GRP - Quarvo", {"Text Files (.TXT)/C.TXT"}, {"C.GRP", "B.GRP", "A.GRP"}}},
    };
    ModalAnswerer answers;
    for (const auto& drop : drops)
        for (size_t i = 0; i < drop.boxes.size(); ++i) answers.Return(wxID_OK);
    RunApp({}, [&](RunningApp& app) {
        ASSERT_TRUE(app.Started());
        app.Settle();
        auto* target = dynamic_cast<wxFileDropTarget*>(app.Frame()->GetDropTarget());
        ASSERT_NE(target, nullptr) << "the frame takes no dropped files";
        for (const auto& drop : drops) {
            SCOPED_TRACE(drop.dropped.front());
            const size_t before = answers.SeenDialogs().size();
            wxArrayString paths;
            for (const std::string& name : drop.dropped) paths.push_back(wxString::FromUTF8(Path(name).string()));
            EXPECT_TRUE(target->OnDropFiles(10, 10, paths));
            app.Settle();
            Check(app, answers, before, drop.boxes, drop.after);
        }
        EXPECT_EQ(answers.Unexpected(), 0);
    });
}

// Runs `act` in place of every modal dialog, which then returns OK unseen.
class ActInEveryDialog : public wxModalDialogHook {
public:
    explicit ActInEveryDialog(std::function<void()> act) : act_(std::move(act)) { Register(); }
    ~ActInEveryDialog() override { Unregister(); }
    int count = 0;

protected:
    int Enter(wxDialog*) override {
        ++count;
        act_();
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}

private:
    std::function<void()> act_;
};

// The window system handles requests in order: once a window raised now has
// been mapped, whatever was raised before it has been mapped too.
void SyncWithScreen() {
    auto* probe = new wxFrame(nullptr, wxID_ANY, "probe", wxPoint(0, 0), wxSize(40, 40));
    probe->Raise();
    EXPECT_TRUE(PumpUntil([&] { return probe->IsShown(); }));
    probe->Destroy();
    PumpUntil([] { return !wxTheApp->HasPendingEvents(); });
}

// A file dropped or sent through the channel while the box of a load is open
// is ignored, and nothing on screen changes: the frame, hidden here so that
// a raise would show, stays hidden. With no box open the same hand-over
// brings the frame up and opens the file.
TEST_F(AppOpenTest, HandOverWhileABoxIsOpen) {
    const struct {
        const char* how;
        std::function<void(RunningApp&, const fs::path&)> handOver;
    } ways[] = {
        {"dropped",
         [](RunningApp& app, const fs::path& path) {
             auto* target = dynamic_cast<wxFileDropTarget*>(app.Frame()->GetDropTarget());
             ASSERT_NE(target, nullptr);
             wxArrayString paths;
             paths.push_back(wxString::FromUTF8(path.string()));
             target->OnDropFiles(10, 10, paths);
         }},
        {"channel",
         [](RunningApp&, const fs::path& path) {
             const wxString service = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetName();
             RawChannelClient client(CMessageChannel::ServerName(service));
             ASSERT_TRUE(client.Connected());
             ASSERT_TRUE(client.Send(ChannelFrame(kChannelTopic) +
                                     ChannelFrame("[open(\"" + path.string() + "\")]")));
             ASSERT_TRUE(PumpUntil([&] { return client.Closed(); }));
             EXPECT_EQ(client.Answer(), "1");
             PumpUntil([] { return !wxTheApp->HasPendingEvents(); });
         }},
    };
    RunApp({}, [&](RunningApp& app) {
        ASSERT_TRUE(app.Started());
        app.Settle();
        CMainFrame* frame = app.Frame();
        for (const auto& way : ways) {
            SCOPED_TRACE(way.how);
            {
                bool shownInBox = true;
                ActInEveryDialog meanwhile([&] {
                    frame->Hide();
                    way.handOver(app, Path("B.GRP"));
                    SyncWithScreen();
                    shownInBox = frame->IsShown();
                    frame->Show();
                });
                // Not a group: Error 001's box.
                EXPECT_EQ(app.App().OpenDocumentFile(wxString::FromUTF8(Path("WRONG.GRP").string())),
                          CQuarvoDoc::OpenResult::Loaded);
                EXPECT_EQ(meanwhile.count, 1);
                EXPECT_FALSE(shownInBox) << "the frame was brought up over the box";
                EXPECT_EQ(app.Title(), "WRONG.GRP - Quarvo");
            }
            frame->Hide();
            way.handOver(app, Path("B.GRP"));
            SyncWithScreen();
            EXPECT_TRUE(frame->IsShown());
            EXPECT_EQ(app.Title(), "B.GRP - Quarvo");
        }
    });
}

// "Unregister" without "Embedding" says what it removed, then ends; with
// nothing to remove (a fresh HOME) it is no error, and its message is the
// only box.
TEST_F(AppOpenTest, UnregisterShowsItsMessageAndEnds) {
    for (const bool fresh : {true, false}) {
        SCOPED_TRACE(fresh ? "fresh HOME" : "settings stored");
        fs::remove_all(home_ / ".config/Quarvo");
        if (!fresh) WriteSettings("[Settings]\nOpen Last Group Check=1\n");
        // Made here, so that the child's start-up finds it registered.
        ModalAnswerer answers;
        answers.Return(wxID_OK);
        RunApp({"-Unregister"}, [&](RunningApp& app) {
            EXPECT_FALSE(app.Started());
            EXPECT_TRUE(app.App().EndsAtOnce()) << "the job was done: the program ends with status 0";
            wxLog::FlushActive();  // what was logged shows now
            EXPECT_EQ(answers.Unexpected(), 0) << "a box besides the message: "
                                               << answers.SeenDialogs().back().message;
            ASSERT_GE(answers.SeenDialogs().size(), 1u);
            EXPECT_EQ(answers.SeenDialogs()[0].message,
                      "System registry entries have been removed and the INI file (if any) was deleted.");
            EXPECT_EQ(answers.SeenDialogs()[0].title, "Quarvo");
        });
        EXPECT_FALSE(fs::exists(home_ / ".config/Quarvo"));
    }
}

}  // namespace
