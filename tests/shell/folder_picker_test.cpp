// The folder picker: its logic without windows, then the real dialog.
#include <gtest/gtest.h>
#include <wx/defs.h>
#include <wx/button.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "dialog_test_util.h"
#include "dialogs/folder_picker.h"
#include "folder_picker_answer.h"
#include "modal_answerer.h"

namespace {

namespace fp = folder_picker;
namespace pa = picker_answer;

TEST(FolderPickerLogic, NormalisesTheInitialFolder) {
    struct Case {
        const char* given;
        const char* windowsRule;  // keepPosixRoot false
        const char* posixRule;    // keepPosixRoot true
    };
    const Case cases[] = {
        {"", "", ""},
        {"C:\\OUT\\ \t", "C:\\OUT", "C:\\OUT"},        // separator, then blanks: both go
        {"C:\\OUT  \\", "C:\\OUT  ", "C:\\OUT  "},     // blanks, then separator: blanks stay
        {"C:\\OUT\\\\", "C:\\OUT\\", "C:\\OUT\\"},     // only one separator goes
        {"/srv/out/", "/srv/out", "/srv/out"},          // forward slash like backslash
        {"C:\\", "C:", "C:"},                           // a drive root keeps its drive
        {"   ", "", ""},
        {"\\", "", ""},
        {"/", "", "/"},                                 // the POSIX root stays the root
        {" /  \r\n", " ", " "},                         // leading blanks stay
        {"  /srv", "  /srv", "  /srv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(fp::NormaliseInitialFolder(c.given, false), c.windowsRule);
        EXPECT_EQ(fp::NormaliseInitialFolder(c.given, true), c.posixRule);
    }
}

TEST(FolderPickerLogic, PromptAndCaption) {
    EXPECT_EQ(fp::PromptText(""), "Open");
    EXPECT_EQ(fp::PromptText("Select the destination folder:"), "Select the destination folder:");
    EXPECT_EQ(fp::CaptionText(""), fp::kDefaultCaption);
    EXPECT_EQ(fp::CaptionText("Extraction Destination"), "Extraction Destination");
}

// A hook that accepts only folders whose name starts with "ok" and says why.
class PickyPicker : public CFolderPicker {
public:
    int OnSelChanged(const wxString& path, wxString& status) override {
        paths.push_back(path);
        EXPECT_TRUE(status.empty());
        const bool ok = wxFileName(path).GetFullName().StartsWith("ok");
        status = ok ? "fine" : "";
        return ok ? 1 : 0;
    }
    std::vector<wxString> paths;
};

TEST(FolderPickerLogic, SelectionReplyFollowsTheHook) {
    struct Case {
        int statusText;
        const char* path;
        bool enable;
        bool setStatus;
        const char* status;
    };
    const Case cases[] = {
        {0, "/a/ok1", true, false, ""},
        {0, "/a/no", false, false, ""},
        {1, "/a/ok1", true, true, "fine"},
        {1, "/a/no", false, true, ""},  // an empty status still clears the line
        {1, "", false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        PickyPicker picker;
        picker.m_bStatusText = c.statusText;
        const fp::SelectionReply reply = fp::OnSelection(picker, c.path);
        EXPECT_EQ(reply.enableOk, c.enable);
        EXPECT_EQ(reply.setStatus, c.setStatus);
        EXPECT_EQ(reply.status, c.status);
        ASSERT_EQ(picker.paths.size(), 1u);
        EXPECT_EQ(picker.paths[0], c.path);
    }
    // The base hook enables OK for every selection, even one without a path.
    CFolderPicker plain;
    EXPECT_TRUE(fp::OnSelection(plain, "").enableOk);
    EXPECT_TRUE(fp::OnSelection(plain, "/tmp").enableOk);
}

TEST(FolderPickerLogic, ResultAndRoot) {
    EXPECT_EQ(fp::BrowseResult(true, "/tmp"), 1);
    EXPECT_EQ(fp::BrowseResult(true, ""), 0);  // an item without a file-system path
    EXPECT_EQ(fp::BrowseResult(false, "/tmp"), 0);
    EXPECT_EQ(fp::ClassifyRoot(""), fp::RootKind::WholeFileSystem);
    EXPECT_EQ(fp::ClassifyRoot(TestHome()), fp::RootKind::Rooted);
    EXPECT_EQ(fp::ClassifyRoot(TestHome() + "/no-such-folder"), fp::RootKind::Missing);
}

// MaybeScreenshot for the chooser, whose place and size only GTK knows.
void MaybeScreenshotChooser(wxDialog* dialog, const std::string& name) {
    const char* folder = std::getenv("QUARVO_DIALOG_SHOTS");
    if (!folder || !*folder) return;
    PumpUntil([] { return false; }, 500);
    GdkRectangle r;
    gdk_window_get_frame_extents(gtk_widget_get_window(dialog->GetHandle()), &r);
    const std::string command = "import -window root -crop " + std::to_string(r.width) + "x" +
                                std::to_string(r.height) + "+" + std::to_string(r.x) + "+" +
                                std::to_string(r.y) + " +repage '" + folder + "/dialogs-" + name + ".png'";
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "screenshot failed: %s\n", name.c_str());
}

class FolderPickerDialog : public testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        base_ = fs::path(TestHome()) / "picker";
        fs::create_directories(base_ / "ok-one");
        fs::create_directories(base_ / "bad");
    }
    wxString At(const char* sub) const { return (base_ / sub).string(); }
    std::filesystem::path base_;
};

// GTK's folder chooser: the caption as its title, the prompt above it, the
// status line under it; initial folder and OK follow the members and the
// hook at every change of folder; OK hands back the folder.
TEST_F(FolderPickerDialog, SelectionDrivesOkAndStatus) {
    PickyPicker picker;
    picker.m_bStatusText = 1;
    picker.m_strInitialFolder = At("ok-one") + "\\ ";
    picker.m_strCaption = "Extraction Destination";
    picker.m_strPrompt = "Select the destination folder:";
    ModalAnswerer answers;
    answers.Interact([&](wxDialog* d) {
        ASSERT_TRUE(pa::IsFolderPicker(d));
        EXPECT_EQ(d->GetTitle(), "Extraction Destination");
        EXPECT_EQ(gtk_window_get_title(GTK_WINDOW(d->GetHandle())), std::string("Extraction Destination"));
        EXPECT_EQ(pa::Lines(d), (std::vector<wxString>{"Select the destination folder:", "fine"}));
        EXPECT_EQ(pa::ChosenFolder(d), At("ok-one"));
        EXPECT_TRUE(pa::CanAccept(d));
        pa::GoTo(d, At("bad"));
        EXPECT_FALSE(pa::CanAccept(d));
        EXPECT_EQ(pa::Lines(d), (std::vector<wxString>{"Select the destination folder:", ""}));
        pa::GoTo(d, At("ok-one"));
        EXPECT_TRUE(pa::CanAccept(d));
        MaybeScreenshotChooser(d, "folder-picker");
        pa::Accept(d);
    });
    EXPECT_EQ(picker.Browse(nullptr), 1);
    EXPECT_TRUE(answers.AllAnswered());
    EXPECT_EQ(picker.m_strPath, At("ok-one"));
    EXPECT_EQ(picker.m_strInitialFolder, At("ok-one"));  // the blank, then one '\\' gone
    EXPECT_GE(picker.paths.size(), 3u);
}

// Empty texts: the default caption, "Open", no status line, the user's home
// folder; Cancel and the close box both choose nothing.
TEST_F(FolderPickerDialog, DefaultsAndCancel) {
    CFolderPicker picker;
    picker.m_strPath = "unchanged";
    for (int how = 0; how < 2; ++how) {
        ModalAnswerer answers;
        answers.Interact([&](wxDialog* d) {
            ASSERT_TRUE(pa::IsFolderPicker(d));
            EXPECT_EQ(d->GetTitle(), fp::kDefaultCaption);
            EXPECT_EQ(pa::Lines(d), std::vector<wxString>{"Open"});
            EXPECT_EQ(pa::ChosenFolder(d), wxGetHomeDir());
            if (how == 0)
                pa::Cancel(d);
            else
                d->Close();
        });
        EXPECT_EQ(picker.Browse(nullptr), 0);
        EXPECT_TRUE(answers.AllAnswered());
        EXPECT_EQ(picker.m_strPath, "unchanged");
    }
}

// A root: the chooser starts there and accepts nothing outside it; a root
// that does not exist shows nothing.
TEST_F(FolderPickerDialog, Root) {
    {
        CFolderPicker picker;
        picker.m_strRoot = At("no-such-folder");
        ModalAnswerer answers;
        EXPECT_EQ(picker.Browse(nullptr), 0);
        EXPECT_TRUE(answers.SeenDialogs().empty());
    }
    CFolderPicker picker;
    picker.m_strRoot = base_.string();
    picker.m_strInitialFolder = wxGetHomeDir();  // outside: the root instead
    ModalAnswerer answers;
    answers.Interact([&](wxDialog* d) {
        EXPECT_EQ(pa::ChosenFolder(d), base_.string());
        EXPECT_TRUE(pa::CanAccept(d));
        pa::GoTo(d, wxGetHomeDir());
        EXPECT_FALSE(pa::CanAccept(d));
        pa::GoTo(d, At("bad"));
        EXPECT_TRUE(pa::CanAccept(d));
        pa::Accept(d);
    });
    EXPECT_EQ(picker.Browse(nullptr), 1);
    EXPECT_EQ(picker.m_strPath.ToStdString(), At("bad").ToStdString());
}

// Only a folder that exists now can be handed back.
TEST(FolderPickerLogic, OnlyAnExistingFolderIsChosen) {
    const std::string missing = TestHome() + "/no-such-folder";
    const std::string file = TestHome() + "/a-file";
    wxFile().Create(file, true);
    const struct { std::string path; bool choosable; } cases[] = {
        {TestHome(), true}, {"/", true}, {"", false}, {missing, false}, {file, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(fp::IsChoosableFolder(c.path), c.choosable);
        EXPECT_EQ(fp::BrowseResult(true, c.path), c.choosable ? 1 : 0);
    }
}

// An initial folder that does not exist starts the chooser at home; a
// folder gone by the time OK is pressed is no choice.
TEST_F(FolderPickerDialog, AcceptsOnlyFoldersThatExist) {
    namespace fs = std::filesystem;
    {
        CFolderPicker picker;
        picker.m_strInitialFolder = At("no-such-folder");
        ModalAnswerer answers;
        answers.Interact([&](wxDialog* d) {
            EXPECT_EQ(pa::ChosenFolder(d), wxGetHomeDir());
            pa::Cancel(d);
        });
        EXPECT_EQ(picker.Browse(nullptr), 0);
    }
    const fs::path gone = base_ / "gone";
    fs::create_directories(gone);
    CFolderPicker picker;
    picker.m_strInitialFolder = gone.string();
    picker.m_strPath = "unchanged";
    ModalAnswerer answers;
    answers.Interact([&](wxDialog* d) {
        ASSERT_EQ(pa::ChosenFolder(d), gone.string());
        EXPECT_TRUE(pa::CanAccept(d));
        fs::remove(gone);
        // As if OK were pressed before the chooser noticed.
        gtk_dialog_response(GTK_DIALOG(d->GetHandle()), GTK_RESPONSE_ACCEPT);
    });
    EXPECT_EQ(picker.Browse(nullptr), 0);
    EXPECT_TRUE(answers.AllAnswered());
    EXPECT_EQ(picker.m_strPath, "unchanged");
}

}  // namespace
