// The overwrite prompt, the About box and the viewer options layout on real
// windows.
#include <gtest/gtest.h>
#include <wx/stattext.h>

#include "dialogs/about_dialog.h"
#include "framework/app_settings.h"
#include "dialog_test_util.h"
#include "modal_answerer.h"
#include "quarvo_version.h"
#include "dialogs/overwrite_dialog.h"
#include "dialogs/viewer_options_dialog.h"

namespace {

// Each way of ending the prompt and the result it gives.
TEST(OverwriteDialog, EachAnswerEndsWithItsResult) {
    // Each case names the way the prompt is ended (the name SCOPED_TRACE reports), the action run
    // inside the prompt's modal loop, and the integer DoModal must return.
    struct Case {
        const char* how;
        std::function<void(wxDialog*)> act;
        int result;
    };
    const Case cases[] = {
        {"Yes", [](wxDialog* d) { ClickButton(d, IDYES); }, 6},
        {"Yes to All", [](wxDialog* d) { ClickButton(d, IDC_YES_TO_ALL); }, 1017},
        {"No", [](wxDialog* d) { ClickButton(d, IDNO); }, 7},
        {"Cancel", [](wxDialog* d) { ClickButton(d, IDCANCEL); }, 2},
        {"Escape", [](wxDialog* d) { PressEscape(d); }, 2},
        {"close box", [](wxDialog* d) { d->Close(); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // A new answerer in each pass starts with no steps and an empty seen list. Its one
        // Interact step must end the prompt, or DoModal would never return.
        ModalAnswerer answers;
        answers.Interact(c.act);
        COverwriteDialog prompt;
        prompt.m_strFilePath = "/tmp/out/STUFF.MAP";
        EXPECT_EQ(prompt.DoModal(), c.result);
        // ASSERT rather than EXPECT, because if no dialog was seen, the [0] on the next line would
        // read past the end.
        ASSERT_EQ(answers.SeenDialogs().size(), 1u);
        EXPECT_EQ(answers.SeenDialogs()[0].title, "Overwrite Existing File?");
    }
}

// Buttons in one row read Yes, Yes to All, No, Cancel from left to right;
// "&No" is the default; the path is shown whole, centred under the two lines.
TEST(OverwriteDialog, LayoutAndPath) {
    const wxString path = "/tmp/a folder & more/E1L1.MAP";
    ModalAnswerer answers;
    answers.Interact([&](wxDialog* d) {
        // previousRight starts at -1, so the first button's x always passes. row stays -1 until
        // the first button sets it, and every later button must then share that y. For example,
        // Yes ending at x=85 lets Yes to All start at 95.
        int previousRight = -1, row = -1;
        for (int id : {IDYES, IDC_YES_TO_ALL, IDNO, IDCANCEL}) {
            const wxRect r = d->FindWindow(WxId(id))->GetRect();
            EXPECT_GT(r.x, previousRight);
            if (row >= 0) {
                EXPECT_EQ(r.y, row);
            }
            previousRight = r.GetRight();
            row = r.y;
        }
        // wxDynamicCast yields null when the window is not a wxButton, so a non-button default
        // item fails the comparison.
        auto* no = wxDynamicCast(d->FindWindow(WxId(IDNO)), wxButton);
        EXPECT_EQ(d->GetDefaultItem(), no);
        auto* field = wxDynamicCast(d->FindWindow(WxId(IDC_OVERWRITE_PATH)), wxStaticText);
        ASSERT_TRUE(field);
        // The path holds an "&". GetLabelText drops mnemonic markers, so matching the raw path
        // proves the shown text keeps the ampersand.
        EXPECT_EQ(field->GetLabelText(), path);
        EXPECT_TRUE(field->GetWindowStyle() & wxALIGN_CENTRE_HORIZONTAL);
        EXPECT_GE(field->GetSize().x, field->GetBestSize().x);
        // The field's horizontal middle must sit within 8 pixels of half the client width. For
        // example, with a client width of 400, a field at x=100 with width 200 has its middle at
        // 200.
        const int middle = field->GetRect().x + field->GetRect().width / 2;
        EXPECT_NEAR(middle, d->GetClientSize().x / 2, 8);
        // GetBottom is the last pixel row inside the rectangle, so the path ends above the top of
        // the button row.
        EXPECT_LT(field->GetRect().GetBottom(), d->FindWindow(WxId(IDNO))->GetRect().y);
        MaybeScreenshot(d, "overwrite");
        ClickButton(d, IDNO);
    });
    COverwriteDialog prompt;
    prompt.m_strFilePath = path;
    EXPECT_EQ(prompt.DoModal(), 7);
}

// A path wider than the screen goes on over further lines, all of it shown.
TEST(OverwriteDialog, VeryLongPathIsShownWhole) {
    wxString path;
    // Forty "/folderNN" pieces of 9 characters each give 360, and "/FILE.ART" adds 9, for 369
    // characters in one path.
    for (int i = 0; i < 40; ++i) path += wxString::Format("/folder%02d", i);
    path += "/FILE.ART";
    ModalAnswerer answers;
    answers.Interact([&](wxDialog* d) {
        auto* field = wxDynamicCast(d->FindWindow(WxId(IDC_OVERWRITE_PATH)), wxStaticText);
        wxString shown = field->GetLabelText();
        // The line breaks the dialog inserted are removed first, so the comparison proves the path
        // was only split, never shortened.
        shown.Replace("\n", "");
        EXPECT_EQ(shown, path);
        EXPECT_GE(field->GetSize().y, field->GetBestSize().y);
        EXPECT_GE(field->GetSize().x, field->GetBestSize().x);
        // The dialog must fit the display width, which is what forces the path over several lines.
        EXPECT_LE(d->GetSize().x, wxGetDisplaySize().x);
        ClickButton(d, IDCANCEL);
    });
    COverwriteDialog prompt;
    prompt.m_strFilePath = path;
    EXPECT_EQ(prompt.DoModal(), 2);
}

TEST(OverwriteDialog, PathBreaksAfterSeparators) {
    // One unit per character makes widths easy to follow.
    auto measure = [](const wxString& s) { return int(s.length()); };
    struct Case {
        const char* path;
        int width;
        const char* expected;
    };
    // Tracing "/aa/bb/cc" at width 4: "/aa/" fills 4 units, and adding "bb/" would make 7, so a
    // break follows. "bb/" is 3, and "cc" would make 5, so another break follows. In the last case
    // the 8-character run after "/" has no separator, so it goes on its own lines in chunks of 4.
    const Case cases[] = {
        {"/a/b/c", 10, "/a/b/c"},
        {"/aa/bb/cc", 4, "/aa/\nbb/\ncc"},
        {"C:\\OUT\\FILE.MAP", 8, "C:\\OUT\\\nFILE.MAP"},
        {"/abcdefgh", 4, "/\nabcd\nefgh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const wxString broken = BreakPathToWidth(c.path, c.width, measure);
        EXPECT_EQ(broken, c.expected);
    }
}

TEST(AboutDialog, TextsAddressesAndEndings) {
    struct Case {
        const char* how;
        std::function<void(wxDialog*)> act;
        int result;
    };
    const Case cases[] = {
        {"OK", [](wxDialog* d) { ClickButton(d, IDOK); }, 1},
        {"Escape", [](wxDialog* d) { PressEscape(d); }, 2},
        {"close box", [](wxDialog* d) { d->Close(); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        ModalAnswerer answers;
        answers.Interact([&](wxDialog* d) {
            // Each label is followed by "|", so a Contains check that ends in "|" only matches a
            // label that ends exactly there.
            wxString all;
            // Texts in the dialog and in its group box.
            const std::function<void(wxWindow*)> collect = [&](wxWindow* parent) {
                for (wxWindow* child : parent->GetChildren()) {
                    if (auto* text = wxDynamicCast(child, wxStaticText)) all += text->GetLabelText() + "|";
                    collect(child);
                }
            };
            collect(d);
            // Newlines become spaces, so a label wrapped over lines still matches its one-line
            // text.
            all.Replace("\n", " ");
            EXPECT_TRUE(all.Contains("Quarvo - Release " QUARVO_VERSION "|"));
            EXPECT_TRUE(all.Contains("Internet - " + ProgramWebAddress() + "|"));
            EXPECT_TRUE(all.Contains("E-mail - " + MaintainersMailAddress() + "|"));
            // "OK" is the only tab stop, so the focus starts there.
            EXPECT_EQ(d->GetDefaultItem(), d->FindWindow(WxId(IDOK)));
            // The screenshot is taken only in the OK pass, so it is taken once per run.
            if (c.result == 1) MaybeScreenshot(d, "about");
            c.act(d);
        });
        CAboutDialog about;
        EXPECT_EQ(about.DoModal(), c.result);
        ASSERT_EQ(answers.SeenDialogs().size(), 1u);
        EXPECT_EQ(answers.SeenDialogs()[0].title, "About Quarvo");
    }
}

// Its controls and Cancel; what they do is in viewer_options_dialog_test.cpp.
TEST(ViewerOptionsDialog, LayoutAndCancel) {
    ModalAnswerer answers;
    answers.Interact([](wxDialog* d) {
        // The id is streamed into the failure message, so a missing control is named.
        for (int id : {IDC_FILETYPE_LIST, IDC_VIEWER_PATH, IDC_CHANGE_VIEWER, IDC_DBLCLICK_OPENS, IDC_PLAY_SOUNDS,
                       IDC_SOUNDFONT_PATH, IDC_CHANGE_SOUNDFONT})
            EXPECT_TRUE(d->FindWindow(WxId(id))) << id;
        // IsModal confirms the step runs inside DoModal's loop.
        EXPECT_TRUE(d->IsModal());
        MaybeScreenshot(d, "viewer-options");
        ClickButton(d, IDCANCEL);
    });
    CViewerOptionsDialog dialog;
    EXPECT_EQ(dialog.DoModal(), 2);
    ASSERT_EQ(answers.SeenDialogs().size(), 1u);
    EXPECT_EQ(answers.SeenDialogs()[0].title, "File Viewing Options");
}

}  // namespace
