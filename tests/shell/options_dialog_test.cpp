// The options dialog on real windows: data exchange, enabling, notifications
// and the folder picker behind "Change...".
#include <gtest/gtest.h>
#include <wx/defs.h>
#include <wx/filename.h>
#include <wx/stattext.h>

#include <filesystem>

#include "dialog_test_util.h"
#include "folder_picker_answer.h"
#include "modal_answerer.h"
#include "dialogs/options_dialog.h"

namespace {

wxTextCtrl* Field(wxDialog* d) { return wxDynamicCast(d->FindWindow(WxId(IDC_DEFAULT_DIR)), wxTextCtrl); }
wxCheckBox* Box(wxDialog* d, int id) { return wxDynamicCast(d->FindWindow(WxId(id)), wxCheckBox); }
bool ChangeEnabled(wxDialog* d) { return d->FindWindow(WxId(IDC_CHANGE_DIR))->IsEnabled(); }

// Filling the field at opening must not copy the not yet filled boxes back.
TEST(OptionsDialog, OpensWithStoredValuesAndKeepsThem) {
    ModalAnswerer answers;
    answers.Interact([](wxDialog* d) {
        EXPECT_EQ(d->GetTitle(), "Quarvo - Options");
        EXPECT_FALSE(d->GetWindowStyle() & wxCLOSE_BOX);
        EXPECT_EQ(Field(d)->GetValue(), "/srv/games/out");
        EXPECT_TRUE(Box(d, IDC_USE_DEFAULT_DIR)->GetValue());
        EXPECT_TRUE(Box(d, IDC_OPEN_LAST)->GetValue());
        EXPECT_TRUE(Field(d)->IsEnabled());
        EXPECT_TRUE(ChangeEnabled(d));
        MaybeScreenshot(d, "options");
        ClickButton(d, IDOK);
    });
    COptionsDialog options;
    options.m_strDefaultDir = "/srv/games/out";
    options.m_bUseDefaultDir = 1;
    options.m_bOpenLastGroup = 1;
    EXPECT_EQ(options.DoModal(), 1);
    EXPECT_EQ(options.m_strDefaultDir, "/srv/games/out");
    EXPECT_EQ(options.m_bUseDefaultDir, 1);
    EXPECT_EQ(options.m_bOpenLastGroup, 1);
}

// Ticking and clearing 1010 enables and disables field and button together;
// the text stays. Every keystroke and every click on 1004 reaches the members
// at once, so Cancel and Escape keep them.
TEST(OptionsDialog, ChangesReachMembersAtOnce) {
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Cancel");
        COptionsDialog options;
        options.m_strDefaultDir = "/data";
        ModalAnswerer answers;
        answers.Interact([&](wxDialog* d) {
            EXPECT_FALSE(Field(d)->IsEnabled());
            EXPECT_FALSE(ChangeEnabled(d));
            ClickCheck(d, IDC_USE_DEFAULT_DIR);
            EXPECT_EQ(options.m_bUseDefaultDir, 1);
            EXPECT_TRUE(Field(d)->IsEnabled());
            EXPECT_TRUE(ChangeEnabled(d));
            Field(d)->SetInsertionPointEnd();
            Field(d)->WriteText("/x");
            EXPECT_EQ(options.m_strDefaultDir, "/data/x");
            Field(d)->WriteText("y");
            EXPECT_EQ(options.m_strDefaultDir, "/data/xy");
            ClickCheck(d, IDC_OPEN_LAST);
            EXPECT_EQ(options.m_bOpenLastGroup, 1);
            ClickCheck(d, IDC_USE_DEFAULT_DIR);
            EXPECT_EQ(options.m_bUseDefaultDir, 0);
            EXPECT_FALSE(Field(d)->IsEnabled());
            EXPECT_FALSE(ChangeEnabled(d));
            EXPECT_EQ(Field(d)->GetValue(), "/data/xy");
            ClickCheck(d, IDC_USE_DEFAULT_DIR);
            if (escape)
                PressEscape(d);
            else
                ClickButton(d, IDCANCEL);
        });
        EXPECT_EQ(options.DoModal(), 2);
        EXPECT_EQ(options.m_strDefaultDir, "/data/xy");
        EXPECT_EQ(options.m_bUseDefaultDir, 1);
        EXPECT_EQ(options.m_bOpenLastGroup, 1);
    }
}

// Only 1 counts as on. A stored 2 shows unticked and stays until a change
// copies the boxes back; a value outside 0..2 becomes 0 when the dialog opens.
TEST(OptionsDialog, StoredFlagsOtherThanOneShowUnticked) {
    struct Case {
        int stored;
        int afterOpening;
    };
    for (const Case c : {Case{2, 2}, Case{5, 0}, Case{-1, 0}}) {
        SCOPED_TRACE(c.stored);
        COptionsDialog options;
        options.m_bUseDefaultDir = c.stored;
        options.m_bOpenLastGroup = c.stored;
        ModalAnswerer answers;
        answers.Interact([&](wxDialog* d) {
            EXPECT_FALSE(Box(d, IDC_USE_DEFAULT_DIR)->GetValue());
            EXPECT_FALSE(Box(d, IDC_OPEN_LAST)->GetValue());
            EXPECT_FALSE(Field(d)->IsEnabled());
            EXPECT_EQ(options.m_bUseDefaultDir, c.afterOpening);
            EXPECT_EQ(options.m_bOpenLastGroup, c.afterOpening);
            ClickButton(d, IDOK);
        });
        EXPECT_EQ(options.DoModal(), 1);
        EXPECT_EQ(options.m_bUseDefaultDir, 0);
        EXPECT_EQ(options.m_bOpenLastGroup, 0);
    }
}

// "Change..." opens the picker at the typed folder with the dialog's texts; a
// pick replaces the field's text, a cancel leaves everything as it was.
TEST(OptionsDialog, ChangeOpensThePicker) {
    namespace fs = std::filesystem;
    const fs::path base = fs::path(TestHome()) / "options-pick";
    fs::create_directories(base / "start");
    fs::create_directories(base / "chosen");
    for (bool pick : {true, false}) {
        SCOPED_TRACE(pick ? "pick" : "cancel");
        COptionsDialog options;
        options.m_bUseDefaultDir = 1;
        options.m_bOpenLastGroup = 1;
        wxString pickerStart, pickerPrompt, pickerTitle;
        ModalAnswerer answers;
        answers.Interact([&](wxDialog* d) {
            Field(d)->SetValue((base / "start").string() + "/  ");
            ClickButton(d, IDC_CHANGE_DIR);
            // Back from the picker, still inside the options dialog.
            EXPECT_EQ(Field(d)->GetValue(),
                      pick ? wxString((base / "chosen").string()) : (base / "start").string() + "/  ");
            ClickButton(d, IDOK);
        });
        answers.Interact([&](wxDialog* picker) {
            ASSERT_TRUE(picker_answer::IsFolderPicker(picker));
            const std::vector<wxString> lines = picker_answer::Lines(picker);
            if (!lines.empty()) pickerPrompt = lines.front();
            pickerTitle = picker->GetTitle();
            pickerStart = picker_answer::ChosenFolder(picker);
            if (pick) {
                picker_answer::GoTo(picker, (base / "chosen").string());
                picker_answer::Accept(picker);
            } else {
                picker_answer::Cancel(picker);
            }
        });
        EXPECT_EQ(options.DoModal(), 1);
        ASSERT_EQ(answers.SeenDialogs().size(), 2u);
        EXPECT_EQ(pickerTitle, "Default Extraction Folder");
        EXPECT_EQ(pickerPrompt, "Select the folder to which all extracted files will be sent:");
        // The picker trimmed the blanks and one separator.
        EXPECT_EQ(pickerStart, wxString((base / "start").string()));
        EXPECT_EQ(options.m_strDefaultDir,
                  pick ? wxString((base / "chosen").string()) : (base / "start").string() + "/  ");
        EXPECT_EQ(options.m_bUseDefaultDir, 1);
        EXPECT_EQ(options.m_bOpenLastGroup, 1);
    }
}

}  // namespace
