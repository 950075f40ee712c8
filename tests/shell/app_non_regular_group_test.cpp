// Start-up with a group that is not a regular file: a FIFO first in the
// recent-file list with "Open Last Group Check" on, or on the command line.
// The program refuses it at once with the access-denied message instead of
// waiting in the open for good.
#include <sys/stat.h>

#include "app_test_harness.h"

namespace {

std::string Full(const fs::path& path) { return fs::weakly_canonical(path).string(); }

TEST_F(AppTest, FifoAsTheLastGroupIsRefusedAtStartUp) {
    const fs::path fifo = Path("FIFO.GRP");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    WriteGroup("GOOD.GRP", {"A.TXT"});
    WriteSettings("[Settings]\nOpen Last Group Check=1\n[Recent File List]\nFile1=" + Full(fifo) +
                  "\nFile2=" + Full(Path("GOOD.GRP")) + "\n");
    ModalAnswerer answers;
    answers.Return(wxID_OK);
    RunApp({}, [&](RunningApp& app) {
        ASSERT_TRUE(app.Started());
        app.Settle();
        ASSERT_EQ(answers.SeenDialogs().size(), 1u);
        EXPECT_EQ(answers.SeenDialogs()[0].message, FileMessage("Access to %1 was denied.", Full(fifo)));
        EXPECT_EQ(answers.SeenDialogs()[0].title, "Quarvo");
        EXPECT_EQ(app.Title(), "Untitled - Quarvo");
        EXPECT_TRUE(app.TreeTexts().empty());
        // Refused like a file that cannot be opened: it leaves the list.
        EXPECT_EQ(app.RecentFiles(), std::vector<std::string>{Full(Path("GOOD.GRP"))});
        EXPECT_EQ(answers.Unexpected(), 0);
    });
}

TEST_F(AppTest, FifoOnTheCommandLineIsRefused) {
    const fs::path fifo = Path("FIFO.GRP");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ModalAnswerer answers;
    answers.Return(wxID_OK);
    RunApp({fifo.string()}, [&](RunningApp& app) {
        EXPECT_FALSE(app.Started());
        ASSERT_EQ(answers.SeenDialogs().size(), 1u);
        EXPECT_EQ(answers.SeenDialogs()[0].message, FileMessage("Access to %1 was denied.", Full(fifo)));
        EXPECT_EQ(answers.Unexpected(), 0);
    });
}

}  // namespace
