// Start-up and exit of the program's own application object: reopening the
// last group, a file on the command line, and what is saved at exit.
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/toplevel.h>

#include "app_test_harness.h"
#include "channel_test_client.h"
#include "main_frame.h"
#include "desktop/message_channel.h"
#include "quarvo_app.h"
#include "resource.h"

namespace {

std::string Full(const fs::path& path) { return fs::weakly_canonical(path).string(); }

// "File1".. of the list, as the settings file keeps it.
std::map<std::string, std::string> ListEntries(const std::vector<std::string>& paths) {
    std::map<std::string, std::string> entries;
    for (size_t i = 0; i < paths.size(); ++i) entries["File" + std::to_string(i + 1)] = paths[i];
    return entries;
}

// "Open Last Group Check" at start-up. Every group holds EARLY.TXT when the
// program starts and LATE.TXT once start-up has returned, so the tree tells
// whether a file was loaded during start-up or after the loop began.
TEST_F(AppTest, OpenLastGroupAfterTheLoopStarts) {
    struct Case {
        const char* name;
        const char* check;
        std::vector<std::string> recent;  // file names, newest first
        std::vector<std::string> args;
        const char* titleAtStart;
        const char* title;                // once the loop has run
        std::vector<std::string> tree;
        const char* missingMessage;       // the box for MISSING.GRP, if any
        std::vector<std::string> recentAfter;
    };
    const Case cases[] = {
        {"opens", "1", {"GOOD.GRP", "OTHER.GRP"}, {}, "Untitled - Quarvo", "GOOD.GRP - Quarvo",
         {"Text Files (.TXT)/LATE.TXT"}, nullptr, {"GOOD.GRP", "OTHER.GRP"}},
        {"already open from the command line", "1", {"OTHER.GRP"}, {"GOOD.GRP"}, "GOOD.GRP - Quarvo",
         "GOOD.GRP - Quarvo", {"Text Files (.TXT)/EARLY.TXT"}, nullptr, {"GOOD.GRP", "OTHER.GRP"}},
        {"cannot be opened", "1", {"MISSING.GRP", "GOOD.GRP"}, {}, "Untitled - Quarvo",
         "Untitled - Quarvo", {}, "%1 was not found.", {"GOOD.GRP"}},
        {"empty list", "1", {}, {}, "Untitled - Quarvo", "Untitled - Quarvo", {}, nullptr, {}},
        {"2 is off", "2", {"GOOD.GRP"}, {}, "Untitled - Quarvo", "Untitled - Quarvo", {}, nullptr,
         {"GOOD.GRP"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* name : {"GOOD.GRP", "OTHER.GRP"}) WriteGroup(name, {"EARLY.TXT"});
        fs::remove(Path("MISSING.GRP"));
        std::string settings = std::string("[Settings]\nOpen Last Group Check=") + c.check + "\n";
        if (!c.recent.empty()) settings += "[Recent File List]\n";
        for (size_t i = 0; i < c.recent.size(); ++i)
            settings += "File" + std::to_string(i + 1) + "=" + Full(Path(c.recent[i])) + "\n";
        WriteSettings(settings);
        std::vector<std::string> args;
        for (const std::string& a : c.args) args.push_back(Path(a).string());
        std::vector<std::string> recentAfter;
        for (const std::string& name : c.recentAfter) recentAfter.push_back(Full(Path(name)));

        ModalAnswerer answers;
        if (c.missingMessage) answers.Return(wxID_OK);
        RunApp(args, [&](RunningApp& app) {
            ASSERT_TRUE(app.Started());
            ASSERT_NE(app.Frame(), nullptr);
            EXPECT_TRUE(app.Frame()->IsShown());
            EXPECT_EQ(app.Title(), c.titleAtStart);
            EXPECT_TRUE(answers.SeenDialogs().empty());
            for (const char* name : {"GOOD.GRP", "OTHER.GRP"}) WriteGroup(name, {"LATE.TXT"});

            app.Settle();
            EXPECT_EQ(app.Title(), c.title);
            EXPECT_EQ(app.TreeTexts(), c.tree);
            EXPECT_EQ(app.RecentFiles(), recentAfter);
            if (c.missingMessage) {
                ASSERT_EQ(answers.SeenDialogs().size(), 1u);
                EXPECT_EQ(answers.SeenDialogs()[0].message, FileMessage(c.missingMessage, Path("MISSING.GRP")));
                EXPECT_EQ(answers.SeenDialogs()[0].title, "Quarvo");
            } else {
                EXPECT_TRUE(answers.SeenDialogs().empty());
            }
            EXPECT_EQ(answers.Unexpected(), 0);
        });

        const Settings after = ReadSettings();
        // Start-up writes nothing of its own to "Settings".
        EXPECT_EQ(after.at("Settings"),
                  (std::map<std::string, std::string>{{"Open Last Group Check", c.check}}));
        if (recentAfter.empty()) {
            EXPECT_EQ(after.count("Recent File List"), 0u);
        } else {
            ASSERT_EQ(after.count("Recent File List"), 1u);
            EXPECT_EQ(after.at("Recent File List"), ListEntries(recentAfter));
        }
    }
}

// A file on the command line that cannot be opened: the framework's message,
// then the program ends. The recent-file list is still written (the gap in
// the list is gone), the placement is not, as the frame never closed.
TEST_F(AppTest, CommandLineFileThatCannotBeOpenedEndsTheProgram) {
    fs::create_directories(Path("FOLDER.GRP"));
    const struct {
        std::vector<std::string> args;
        const char* message;
        fs::path file;
    } cases[] = {
        {{Path("MISSING.GRP").string()}, "%1 was not found.", Path("MISSING.GRP")},
        {{Path("FOLDER.GRP").string()}, "Access to %1 was denied.", Path("FOLDER.GRP")},
        {{"-p", Path("MISSING.GRP").string()}, "%1 was not found.", Path("MISSING.GRP")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back() + " " + std::to_string(c.args.size()));
        WriteSettings("[Recent File List]\nFile1=/g/one.grp\nFile2=\nFile3=/g/three.grp\n");
        ModalAnswerer answers;
        answers.Return(wxID_OK);
        RunApp(c.args, [&](RunningApp& app) {
            EXPECT_FALSE(app.Started());
            EXPECT_FALSE(app.App().EndsAtOnce()) << "a failed start must not end with status 0";
            ASSERT_EQ(answers.SeenDialogs().size(), 1u);
            EXPECT_EQ(answers.SeenDialogs()[0].message, FileMessage(c.message, c.file));
            EXPECT_EQ(answers.Unexpected(), 0);
            for (wxWindow* window : wxTopLevelWindows) EXPECT_FALSE(window->IsShown());
        });
        const Settings after = ReadSettings();
        EXPECT_EQ(after.at("Recent File List"), ListEntries({"/g/one.grp", "/g/three.grp"}));
        EXPECT_EQ(after.count("Frame"), 0u);
    }
}

// Exit and the close box save the placement, then the list is written at
// exit with the file opened from the command line first.
TEST_F(AppTest, ExitSavesPlacementAndRecentFiles) {
    const struct {
        const char* how;
        std::function<void(RunningApp&)> close;
    } cases[] = {
        {"Exit", [](RunningApp& app) { app.Command(ID_APP_EXIT); }},
        {"close box", [](RunningApp& app) { app.Frame()->Close(); }},
    };
    const fs::path group = WriteGroup("GOOD.GRP", {"A.TXT"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        WriteSettings("[Recent File List]\nFile1=/g/one.grp\nFile2=\nFile3=/g/three.grp\nFile4=/g/four.grp\n");
        RunApp({group.string()}, [&](RunningApp& app) {
            ASSERT_TRUE(app.Started());
            const wxRect area = wxDisplay(0u).GetClientArea();
            app.Frame()->SetSize(area.x + 100, area.y + 120, 640, 480);
            app.Settle();
            c.close(app);
            EXPECT_TRUE(app.WaitClosed());
        });
        const Settings after = ReadSettings();
        EXPECT_EQ(after.at("Frame"), (std::map<std::string, std::string>{{"Status", "1"},
                                                                          {"Left", "100"},
                                                                          {"Top", "120"},
                                                                          {"Right", "740"},
                                                                          {"Bottom", "600"}}));
        EXPECT_EQ(after.at("Recent File List"),
                  ListEntries({Full(group), "/g/one.grp", "/g/three.grp", "/g/four.grp"}));
    }
}

// A client that sent half a message and waits holds nothing up: Exit closes
// the frame at once, the client is dropped with it, and the channel is free
// for the next instance; the list is saved as always.
TEST_F(AppTest, ExitDoesNotWaitForAChannelClient) {
    const fs::path group = WriteGroup("GOOD.GRP", {"A.TXT"});
    RunApp({group.string()}, [&](RunningApp& app) {
        ASSERT_TRUE(app.Started());
        app.Settle();
        const wxString service = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetName();
        RawChannelClient client(CMessageChannel::ServerName(service));
        ASSERT_TRUE(client.Connected()) << "the program does not serve the channel";
        ASSERT_TRUE(client.Send(ChannelFrame(kChannelTopic) + ChannelFrame(40, "[open(\"")));
        app.Settle();
        EXPECT_FALSE(client.Closed());
        app.Command(ID_APP_EXIT);
        ASSERT_TRUE(app.WaitClosed());
        EXPECT_TRUE(client.Closed());
        EXPECT_EQ(client.Answer(), "");
        CMessageChannel next([](const ChannelCommand&) {});
        EXPECT_TRUE(next.Start(service)) << "the channel is still held";
    });
    EXPECT_EQ(ReadSettings().at("Recent File List"), ListEntries({Full(group)}));
}

// The desktop session ends: the list is saved, the placement is not, as no
// close of the frame happens.
TEST_F(AppTest, SessionEndSavesRecentFilesButNotPlacement) {
    const fs::path group = WriteGroup("GOOD.GRP", {"A.TXT"});
    WriteSettings("[Recent File List]\nFile1=/g/one.grp\n");
    RunApp({group.string()}, [&](RunningApp& app) {
        ASSERT_TRUE(app.Started());
        app.Settle();
        wxCloseEvent end(wxEVT_END_SESSION);
        app.App().ProcessEvent(end);
        EXPECT_TRUE(app.WaitClosed());
    });
    const Settings after = ReadSettings();
    EXPECT_EQ(after.count("Frame"), 0u);
    EXPECT_EQ(after.at("Recent File List"), ListEntries({Full(group), "/g/one.grp"}));
}

}  // namespace
