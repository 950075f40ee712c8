// The selection panel, command enabling and Options on the real view.
#include "view_test_fixture.h"

#include <wx/checkbox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>


#include "resource.h"
#include "framework/resource_ids.h"
#include "layout_checks.h"
#include "selection_panel.h"
#include "view_sink.h"

namespace {

struct PanelCase {
    const char* category;
    const char* entry;  // empty: the category itself
    const char* fileSize;
    const char* totalFiles;
    const char* totalSize;
};

TEST_F(ViewTest, PanelShowsSizesCountsAndTotals) {
    ASSERT_EQ(Open(Write("PANEL.GRP", GroupBytes({
                  {"BIG.TXT", "", 1234567},  {"A.MAP", std::string(10, 'a')},
                  {"B.MAP", ""},             {"C.MAP", std::string(5, 'c')},
                  {"NEG.PAL", "", -1234},    {"SMALL.PAL", "", -123},
                  {"HUGE1.VOC", "", 2000000000}, {"HUGE2.WAV", "", 2000000000},
              }))),
              CQuarvoDoc::OpenResult::Loaded);
    const PanelCase cases[] = {
        {"Text Files (.TXT)", "BIG.TXT", "1,234,567", "", ""},
        {"Map Files (.MAP)", "", "", "3", "15"},
        {"Palette Files (.PAL)", "NEG.PAL", "-1,234", "", ""},
        {"Palette Files (.PAL)", "SMALL.PAL", "-123", "", ""},
        {"Palette Files (.PAL)", "", "", "2", "-1,357"},
        // Beyond the 32-bit range the true total is shown.
        {"Sound Files (.VOC & .WAV)", "", "", "2", "4,000,000,000"},
        {"Map Files (.MAP)", "B.MAP", "0", "", ""},
    };
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(std::string(c.category) + " / " + c.entry);
        View().Progress().SetValue(40);
        Select(Node(c.category, c.entry));
        EXPECT_EQ(View().Panel().fileSize, c.fileSize);
        EXPECT_EQ(View().Panel().totalFiles, c.totalFiles);
        EXPECT_EQ(View().Panel().totalSize, c.totalSize);
        EXPECT_EQ(View().Progress().GetValue(), 0);  // every change of selection
        // The fields show the texts.
        auto* field = wxWindow::FindWindowById(WxId(IDC_TOTAL_SIZE), &View());
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->GetLabel(), c.totalSize);
    }
    // Selecting an entry keeps the category's total for extraction.
    EXPECT_EQ(View().Panel().filetypeTotal, 4000000000LL);

    // A change to no node clears the three fields.
    Select(Node("Map Files (.MAP)"));
    Select(GroupTreeNode());
    EXPECT_EQ(View().Panel().totalFiles, "");
    EXPECT_EQ(View().Panel().totalSize, "");
}

// The form where the toolkit put it: each control in its group box, the
// tree on the left, labels left of their fields; no text clipped, and each
// value field shows the widest value whole.
TEST_F(ViewTest, FormArrangementAndTheWidestValue) {
    layout_checks::CheckRelations(&View(), layout_checks::FormRelations());
    EXPECT_EQ(layout_checks::ClippedControls(&View()), std::vector<std::string>());
    layout_checks::CheckFormFillsView(&View());
    for (int id : {IDC_FILE_SIZE, IDC_TOTAL_FILES, IDC_TOTAL_SIZE}) {
        SCOPED_TRACE(id);
        auto* field = wxDynamicCast(wxWindow::FindWindowById(WxId(id), &View()), wxStaticText);
        ASSERT_NE(field, nullptr);
        field->SetLabel("-2,147,483,648");
        field->GetParent()->Layout();
        EXPECT_GE(field->GetSize().x, field->GetTextExtent(field->GetLabel()).x);
        // The sunken edge around the text belongs to the field, not the form.
        EXPECT_FALSE(wxDynamicCast(field->GetParent(), wxStaticBox));
        EXPECT_TRUE(wxRect(field->GetParent()->GetClientSize()).Contains(field->GetRect()));
    }
    View().ResetPanel();
}

// Extract Selected File only on an entry, Extract Selected Filetype only on a
// category, Options and File Viewing Options always.
TEST_F(ViewTest, CommandsAreEnabledByTheKindOfSelectedNode) {
    const struct { const char* category; const char* entry; bool file, filetype; } cases[] = {
        {nullptr, nullptr, false, false},
        {"Map Files (.MAP)", "", false, true},
        {"Map Files (.MAP)", "E1L1.MAP", true, false},
    };
    ASSERT_EQ(Open(Write("CMD.GRP", GroupBytes({{"E1L1.MAP", "m"}}))), CQuarvoDoc::OpenResult::Loaded);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry ? c.entry : "(none)");
        if (c.category)
            Select(Node(c.category, c.entry));
        else
            Select(GroupTreeNode());
        EXPECT_EQ(frame_->IsCommandEnabled(WxId(ID_EXTRACT_FILE)), c.file);
        EXPECT_EQ(frame_->IsCommandEnabled(WxId(ID_EXTRACT_FILETYPE)), c.filetype);
        EXPECT_TRUE(frame_->IsCommandEnabled(WxId(ID_OPTIONS)));
        EXPECT_TRUE(frame_->IsCommandEnabled(WxId(ID_FILE_VIEWING_OPTIONS)));
    }
}

// Before any group is open the tree is empty: neither extraction command may
// run, whatever the control reports as its selection.
TEST_F(ViewTest, NothingToExtractBeforeAGroupIsOpen) {
    EXPECT_FALSE(frame_->IsCommandEnabled(WxId(ID_EXTRACT_FILE)));
    EXPECT_FALSE(frame_->IsCommandEnabled(WxId(ID_EXTRACT_FILETYPE)));
    EXPECT_TRUE(frame_->IsCommandEnabled(WxId(ID_OPTIONS)));
    EXPECT_TRUE(frame_->IsCommandEnabled(WxId(ID_FILE_VIEWING_OPTIONS)));
}

TEST(SuggestedExtractName, JoinsTheDefaultFolderWithoutLookingAtItsEnd) {
    const std::string sep(1, quarvo::kPathSeparator);
    const struct { std::string dir; bool use; std::string expected; } cases[] = {
        {"OUT", true, "OUT" + sep + "E1L1.MAP"},
        {"OUT" + sep, true, "OUT" + sep + sep + "E1L1.MAP"},
        {"OUT", false, "E1L1.MAP"},
        {"", true, sep + "E1L1.MAP"},
    };
    for (const auto& c : cases) EXPECT_EQ(SuggestedExtractName(c.dir, c.use, "E1L1.MAP"), c.expected);
}

TEST(OverwriteAnswerFromResult, MapsThePromptsResults) {
    using A = quarvo::OverwriteAnswer;
    const struct { int result; A answer; } cases[] = {
        {6, A::Yes}, {7, A::No}, {1017, A::YesToAll}, {2, A::Cancel}, {-1, A::Cancel},
    };
    for (const auto& c : cases) EXPECT_EQ(OverwriteAnswerFromResult(c.result), c.answer) << c.result;
}

// OK writes the three values (even unchanged ones); anything else writes nothing.
TEST_F(ViewTest, OptionsAreWrittenOnOkOnly) {
    ModalAnswerer answers;
    answers.Return(IDCANCEL).Return(kResultFailed);
    View().OnOptions();
    View().OnOptions();
    for (const char* entry : {"Default Extract Dir", "Default Extract Dir Check", "Open Last Group Check"})
        EXPECT_FALSE(Profile().HasEntry("Settings", entry)) << entry;

    answers.Interact([](wxDialog* dialog) {
        static_cast<wxTextCtrl*>(dialog->FindWindow(WxId(IDC_DEFAULT_DIR)))->SetValue("/tmp/out");
        static_cast<wxCheckBox*>(dialog->FindWindow(WxId(IDC_USE_DEFAULT_DIR)))->SetValue(true);
        wxCommandEvent ok(wxEVT_BUTTON, WxId(IDOK));
        dialog->FindWindow(WxId(IDOK))->GetEventHandler()->ProcessEvent(ok);
    });
    View().OnOptions();
    EXPECT_TRUE(answers.AllAnswered());
    EXPECT_EQ(Profile().GetProfileString("Settings", "Default Extract Dir"), "/tmp/out");
    EXPECT_EQ(Profile().GetProfileInt("Settings", "Default Extract Dir Check", -5), 1);
    EXPECT_EQ(Profile().GetProfileInt("Settings", "Open Last Group Check", -5), 0);
    EXPECT_EQ(View().OptionsDialog().m_bUseDefaultDir, 1);
}

}  // namespace
