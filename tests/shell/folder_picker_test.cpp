// The folder picker: its logic without windows, then the real dialog.
#include <gtest/gtest.h>
#include <wx/defs.h>
#include <wx/button.h>
#include <wx/dirctrl.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <algorithm>
#include <filesystem>

#include "dialog_test_util.h"
#include "dialogs/folder_picker.h"
#include "modal_answerer.h"

namespace {

namespace fp = folder_picker;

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

TEST(FolderPickerLogic, TitleCaptionAndFlags) {
    EXPECT_EQ(fp::PromptText(""), "Open");
    EXPECT_EQ(fp::PromptText("Select the destination folder:"), "Select the destination folder:");
    EXPECT_EQ(fp::CaptionText(""), fp::kDefaultCaption);
    EXPECT_EQ(fp::CaptionText("Extraction Destination"), "Extraction Destination");
    EXPECT_EQ(fp::BrowseFlags(0), 9u);
    EXPECT_EQ(fp::BrowseFlags(1), 13u);
    EXPECT_EQ(fp::BrowseFlags(-3), 13u);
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

// The parts of the real dialog.
struct PickerParts {
    wxGenericDirCtrl* tree = nullptr;
    wxButton* ok = nullptr;
    std::vector<wxStaticText*> texts;  // prompt first, then the status line
};
PickerParts Parts(wxDialog* d) {
    PickerParts parts;
    for (wxWindow* child : d->GetChildren()) {
        if (auto* t = wxDynamicCast(child, wxGenericDirCtrl)) parts.tree = t;
        if (auto* t = wxDynamicCast(child, wxStaticText)) parts.texts.push_back(t);
    }
    parts.ok = wxDynamicCast(d->FindWindow(wxID_OK), wxButton);
    return parts;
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

// Initial selection, caption, prompt, status line and OK follow the members
// and the hook at every change of selection; OK hands back the path.
TEST_F(FolderPickerDialog, SelectionDrivesOkAndStatus) {
    PickyPicker picker;
    picker.m_bStatusText = 1;
    picker.m_strInitialFolder = At("ok-one") + "\\ ";
    picker.m_strCaption = "Extraction Destination";
    picker.m_strPrompt = "Select the destination folder:";
    ModalAnswerer answers;
    answers.Interact([&](wxDialog* d) {
        const PickerParts parts = Parts(d);
        ASSERT_TRUE(parts.tree && parts.ok);
        ASSERT_EQ(parts.texts.size(), 2u);
        EXPECT_EQ(d->GetTitle(), "Extraction Destination");
        EXPECT_EQ(parts.texts[0]->GetLabelText(), "Select the destination folder:");
        EXPECT_EQ(parts.tree->GetPath(), At("ok-one"));
        EXPECT_TRUE(parts.ok->IsEnabled());
        EXPECT_EQ(parts.texts[1]->GetLabelText(), "fine");
        parts.tree->SelectPath(At("bad"));
        EXPECT_FALSE(parts.ok->IsEnabled());
        EXPECT_EQ(parts.texts[1]->GetLabelText(), "");
        parts.tree->SelectPath(At("ok-one"));
        EXPECT_TRUE(parts.ok->IsEnabled());
        MaybeScreenshot(d, "folder-picker");
        ClickButton(d, wxID_OK);
    });
    EXPECT_EQ(picker.Browse(nullptr), 1);
    EXPECT_EQ(picker.m_strPath, At("ok-one"));
    EXPECT_EQ(picker.m_strInitialFolder, At("ok-one"));  // the blank, then one '\\' gone
    EXPECT_GE(picker.paths.size(), 3u);
}

// Empty texts: the dialog's own caption, "Open", no status line, and the
// user's home folder selected in the whole file system.
TEST_F(FolderPickerDialog, DefaultsAndCancel) {
    CFolderPicker picker;
    picker.m_strPath = "unchanged";
    for (int how = 0; how < 2; ++how) {
        ModalAnswerer answers;
        answers.Interact([&](wxDialog* d) {
            const PickerParts parts = Parts(d);
            EXPECT_EQ(d->GetTitle(), fp::kDefaultCaption);
            ASSERT_EQ(parts.texts.size(), 1u);
            EXPECT_EQ(parts.texts[0]->GetLabelText(), "Open");
            EXPECT_EQ(parts.tree->GetPath(), wxGetHomeDir());
            if (how == 0)
                ClickButton(d, wxID_CANCEL);
            else
                d->Close();
        });
        EXPECT_EQ(picker.Browse(nullptr), 0);
        EXPECT_EQ(picker.m_strPath, "unchanged");
    }
}

// A root confines the tree; a root that does not exist shows nothing.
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
    ModalAnswerer answers;
    answers.Interact([&](wxDialog* d) {
        const PickerParts parts = Parts(d);
        wxTreeCtrl* tree = parts.tree->GetTreeCtrl();
        wxTreeItemIdValue cookie;
        const wxTreeItemId top = tree->GetFirstChild(parts.tree->GetRootId(), cookie);
        ASSERT_TRUE(top.IsOk());
        EXPECT_EQ(parts.tree->GetPath(top), base_.string());
        EXPECT_FALSE(tree->GetNextSibling(top).IsOk());
        EXPECT_EQ(parts.tree->GetPath(), base_.string());
        // A folder outside the root cannot be reached.
        parts.tree->ExpandPath(wxGetHomeDir());
        EXPECT_NE(parts.tree->GetPath(), wxGetHomeDir());
        EXPECT_TRUE(parts.tree->ExpandPath(At("bad")));
        ClickButton(d, wxID_OK);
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

// The whole file system's tree offers no folder that does not exist: a
// desktop folder only when there is one. OK follows whether the selected
// folder exists, and a folder gone by the time OK is pressed is no choice.
TEST_F(FolderPickerDialog, OffersAndAcceptsOnlyFoldersThatExist) {
    namespace fs = std::filesystem;
    const fs::path desktop = fs::path(TestHome()) / "Desktop";
    for (bool haveDesktop : {false, true}) {
        SCOPED_TRACE(haveDesktop ? "with a desktop folder" : "without a desktop folder");
        fs::remove_all(desktop);
        if (haveDesktop) fs::create_directories(desktop);
        const fs::path gone = base_ / "gone";
        fs::create_directories(gone);
        CFolderPicker picker;
        picker.m_strInitialFolder = gone.string();
        std::vector<wxString> offered;
        ModalAnswerer answers;
        answers.Interact([&](wxDialog* d) {
            const PickerParts parts = Parts(d);
            ASSERT_TRUE(parts.tree && parts.ok);
            wxTreeCtrl* tree = parts.tree->GetTreeCtrl();
            ASSERT_EQ(parts.tree->GetPath(), gone.string());
            const wxTreeItemId goneItem = tree->GetSelection();
            wxTreeItemIdValue cookie;
            for (wxTreeItemId top = tree->GetFirstChild(parts.tree->GetRootId(), cookie); top.IsOk();
                 top = tree->GetNextChild(parts.tree->GetRootId(), cookie)) {
                const wxString path = parts.tree->GetPath(top);
                offered.push_back(path);
                EXPECT_TRUE(wxFileName::DirExists(path)) << path;
                tree->SelectItem(top);
                EXPECT_EQ(parts.ok->IsEnabled(), wxFileName::DirExists(path)) << path;
            }
            // The folder goes away while the dialog shows it.
            fs::remove(gone);
            tree->SelectItem(goneItem);
            EXPECT_FALSE(parts.ok->IsEnabled());
            d->EndModal(wxID_OK);  // as if OK were pressed before the tree noticed
        });
        picker.m_strPath = "unchanged";
        EXPECT_EQ(picker.Browse(nullptr), 0);
        EXPECT_EQ(picker.m_strPath, "unchanged");
        EXPECT_TRUE(answers.AllAnswered());
        const bool desktopOffered =
            std::find(offered.begin(), offered.end(), wxString(desktop.string())) != offered.end();
        EXPECT_EQ(desktopOffered, haveDesktop);
        EXPECT_NE(std::find(offered.begin(), offered.end(), wxGetHomeDir()), offered.end());
    }
    fs::remove_all(desktop);
}

}  // namespace
