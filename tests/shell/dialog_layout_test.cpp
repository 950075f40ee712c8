// The four dialogs as the toolkit lays them out, on the real windows: every
// control with its id, type and text (mnemonics included), where each stands
// (which group box holds it, what is left of or above what), the order Tab
// visits them in, the default button, and no text clipped at the dialog's
// least size in the platform's font.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>

#include <functional>
#include <vector>

#include "dialog_test_util.h"
#include "dialogs/about_dialog.h"
#include "dialogs/options_dialog.h"
#include "dialogs/overwrite_dialog.h"
#include "dialogs/viewer_options_dialog.h"
#include "layout_checks.h"
#include "modal_answerer.h"

namespace {

using namespace layout_checks;

// kind is checked with IsKindOf, so a subclass passes. label must match exactly, and nullptr skips
// the label check for text fields and the path text.
struct ControlSpec {
    int id;
    wxClassInfo* kind;
    const char* label;  // as given, '&' marking the mnemonic
};

// run's result is compared with 2 after Escape closes the dialog. Only the first tabOrder entry is
// checked against the focus; the whole list is checked against the walk from it.
struct DialogCase {
    const char* name;
    std::function<int()> run;  // makes the dialog object and runs DoModal
    std::vector<ControlSpec> controls;
    std::vector<int> tabOrder;  // resource ids; the first has the focus at opening
    int defaultButton;
    std::vector<Relation> relations;
};

// OK and Cancel in the platform's order: GTK puts the affirmative button last.
std::vector<Relation> OkCancelAtBottomRight(Ref above) {
    // Both buttons must sit below the given box, on one row, each in the dialog's right half; only
    // their left-right order depends on the platform.
    return {
        {above, Rel::Above, Id(IDOK)},
        {above, Rel::Above, Id(IDCANCEL)},
        {Id(IDOK), Rel::SameRow, Id(IDCANCEL)},
        {Id(IDOK), Rel::RightHalf, {}},
        {Id(IDCANCEL), Rel::RightHalf, {}},
#ifdef __WXGTK__
        {Id(IDCANCEL), Rel::LeftOf, Id(IDOK)},
#else
        {Id(IDOK), Rel::LeftOf, Id(IDCANCEL)},
#endif
    };
}

// a is taken by value so it can be appended to and returned without touching the caller's list.
std::vector<Relation> Join(std::vector<Relation> a, const std::vector<Relation>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Controls listed without a resource id, such as group boxes and static texts, are named in
// relations by their text through Text().
std::vector<DialogCase> Cases() {
    const Ref general = Text("General Program Settings"), extraction = Text("Extraction Settings");
    const Ref viewers = Text("File Viewer Settings"), contact = Text("Contact Information"), music = Text("Music");
    return {
        {"options",
         [] {
             COptionsDialog d;
             d.m_bUseDefaultDir = 1;  // the folder field and "Change..." enabled
             // A path is set so the enabled folder field holds text during the layout and clipping
             // checks.
             d.m_strDefaultDir = "/srv/games/out";
             return d.DoModal();
         },
         {{IDOK, CLASSINFO(wxButton), "OK"},
          {IDCANCEL, CLASSINFO(wxButton), "Cancel"},
          {IDC_OPEN_LAST, CLASSINFO(wxCheckBox), "&Open last group file on program launch"},
          {IDC_USE_DEFAULT_DIR, CLASSINFO(wxCheckBox), "&Start browsing in a default directory"},
          {IDC_DEFAULT_DIR, CLASSINFO(wxTextCtrl), nullptr},
          {IDC_CHANGE_DIR, CLASSINFO(wxButton), "Change..."}},
         {IDOK, IDCANCEL, IDC_OPEN_LAST, IDC_USE_DEFAULT_DIR, IDC_DEFAULT_DIR, IDC_CHANGE_DIR},
         IDOK,
         Join({{Id(IDC_OPEN_LAST), Rel::Inside, general},
               {general, Rel::Above, extraction},
               {Id(IDC_USE_DEFAULT_DIR), Rel::Inside, extraction},
               {Id(IDC_DEFAULT_DIR), Rel::Inside, extraction},
               {Id(IDC_CHANGE_DIR), Rel::Inside, extraction},
               {Id(IDC_USE_DEFAULT_DIR), Rel::Above, Id(IDC_DEFAULT_DIR)},
               {Id(IDC_DEFAULT_DIR), Rel::LeftOf, Id(IDC_CHANGE_DIR)}},
              OkCancelAtBottomRight(extraction))},
        {"overwrite",
         [] {
             COverwriteDialog d;
             // IDC_OVERWRITE_PATH has no label check, so this long path only feeds the clipping
             // and centring checks.
             d.m_strFilePath = "/home/someone/games/extracted/TILES000.ART";
             return d.DoModal();
         },
         {{IDCANCEL, CLASSINFO(wxButton), "&Cancel"},
          {IDYES, CLASSINFO(wxButton), "&Yes"},
          {IDNO, CLASSINFO(wxButton), "&No"},
          {IDC_YES_TO_ALL, CLASSINFO(wxButton), "Yes to &All"},
          {IDC_OVERWRITE_PATH, CLASSINFO(wxStaticText), nullptr}},
         {IDCANCEL, IDYES, IDNO, IDC_YES_TO_ALL},
         IDNO,
         {{Picture(), Rel::LeftOf, Text("The following file already exists.")},
          {Picture(), Rel::LeftOf, Text("Do you want to overwrite this file?")},
          {Text("The following file already exists."), Rel::Above, Text("Do you want to overwrite this file?")},
          {Text("Do you want to overwrite this file?"), Rel::Above, Id(IDC_OVERWRITE_PATH)},
          {Id(IDC_OVERWRITE_PATH), Rel::CentredIn, {}},
          {Id(IDC_OVERWRITE_PATH), Rel::Above, Id(IDYES)},
          {Id(IDYES), Rel::LeftOf, Id(IDC_YES_TO_ALL)},
          {Id(IDC_YES_TO_ALL), Rel::LeftOf, Id(IDNO)},
          {Id(IDNO), Rel::LeftOf, Id(IDCANCEL)},
          {Id(IDYES), Rel::SameRow, Id(IDCANCEL)},
          {Id(IDC_YES_TO_ALL), Rel::SameRow, Id(IDNO)},
          {Id(IDYES), Rel::SameRow, Id(IDNO)},
          {Id(IDCANCEL), Rel::RightHalf, {}}}},
        {"about",
         [] { return CAboutDialog().DoModal(); },
         {{IDOK, CLASSINFO(wxButton), "OK"}},
         {IDOK},
         IDOK,
         {{Picture(), Rel::LeftOf, Text("Quarvo - Release 1.0")},
          {Text("Quarvo - Release 1.0"), Rel::Above, Text("A viewer and editor")},
          {Text("A viewer and editor"), Rel::Above, Text("Copyright")},
          {Text("Copyright"), Rel::Above, contact},
          {Text("Internet - "), Rel::Inside, contact},
          {Text("E-mail - "), Rel::Inside, contact},
          {Text("Any comments"), Rel::Inside, contact},
          {Text("Internet - "), Rel::Above, Text("E-mail - ")},
          {Text("E-mail - "), Rel::Above, Text("Any comments")},
          {contact, Rel::Above, Id(IDOK)},
          {Id(IDOK), Rel::CentredIn, {}}}},
        {"viewer options",
         [] { return CViewerOptionsDialog().DoModal(); },
         {{IDOK, CLASSINFO(wxButton), "OK"},
          {IDCANCEL, CLASSINFO(wxButton), "Cancel"},
          {IDC_FILETYPE_LIST, CLASSINFO(wxListBox), nullptr},
          {IDC_VIEWER_PATH, CLASSINFO(wxTextCtrl), nullptr},
          {IDC_CHANGE_VIEWER, CLASSINFO(wxButton), "Change..."},
          {IDC_DBLCLICK_OPENS, CLASSINFO(wxCheckBox), "&Double click on file opens associated viewer"},
          {IDC_PLAY_SOUNDS, CLASSINFO(wxCheckBox), "&Play sounds when opened"},
          {IDC_SOUNDFONT_PATH, CLASSINFO(wxTextCtrl), nullptr},
          {IDC_CHANGE_SOUNDFONT, CLASSINFO(wxButton), "C&hange..."}},
         {IDOK, IDCANCEL, IDC_FILETYPE_LIST, IDC_VIEWER_PATH, IDC_CHANGE_VIEWER, IDC_DBLCLICK_OPENS, IDC_PLAY_SOUNDS,
          IDC_SOUNDFONT_PATH, IDC_CHANGE_SOUNDFONT},
         IDOK,
         Join({{Text("Filetype"), Rel::Inside, viewers},
               {Id(IDC_FILETYPE_LIST), Rel::Inside, viewers},
               {Text("Associated Viewer"), Rel::Inside, viewers},
               {Id(IDC_VIEWER_PATH), Rel::Inside, viewers},
               {Id(IDC_CHANGE_VIEWER), Rel::Inside, viewers},
               {Text("Filetype"), Rel::Above, Id(IDC_FILETYPE_LIST)},
               {Text("Associated Viewer"), Rel::Above, Id(IDC_VIEWER_PATH)},
               {Id(IDC_FILETYPE_LIST), Rel::LeftOf, Id(IDC_VIEWER_PATH)},
               {Id(IDC_FILETYPE_LIST), Rel::LeftOf, Text("Associated Viewer")},
               {Id(IDC_VIEWER_PATH), Rel::Above, Id(IDC_CHANGE_VIEWER)},
               {viewers, Rel::Above, Id(IDC_DBLCLICK_OPENS)},
               {Id(IDC_DBLCLICK_OPENS), Rel::Above, Id(IDC_PLAY_SOUNDS)},
               {Id(IDC_PLAY_SOUNDS), Rel::Above, music},
               {Text("SoundFont"), Rel::Inside, music},
               {Id(IDC_SOUNDFONT_PATH), Rel::Inside, music},
               {Id(IDC_CHANGE_SOUNDFONT), Rel::Inside, music},
               {Text("SoundFont"), Rel::LeftOf, Id(IDC_SOUNDFONT_PATH)},
               {Id(IDC_SOUNDFONT_PATH), Rel::LeftOf, Id(IDC_CHANGE_SOUNDFONT)}},
              OkCancelAtBottomRight(music))},
    };
}

// The callback given to ModalAnswerer does all checks while the dialog is shown. It ends by
// pressing Escape, so DoModal must return 2, and AllAnswered confirms the callback ran.
TEST(DialogLayout, ControlsPlacesTabOrderAndNoClipping) {
    for (const DialogCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        ModalAnswerer answers;
        answers.Interact([&](wxDialog* d) {
            for (const ControlSpec& want : c.controls) {
                // WxId turns the resource id into the window id that FindWindow searches for.
                wxWindow* w = d->FindWindow(WxId(want.id));
                ASSERT_TRUE(w) << want.id;
                EXPECT_TRUE(w->IsKindOf(want.kind)) << want.id << " is " << w->GetClassInfo()->GetClassName();
                if (want.label) {
                    EXPECT_EQ(w->GetLabel(), want.label) << want.id;
                }
            }
            EXPECT_EQ(d->GetDefaultItem(), d->FindWindow(WxId(c.defaultButton)));
            // ResourceId turns the focused window's id back into a resource id. The conditional
            // gives 0 when nothing has focus, so the comparison fails instead of dereferencing
            // null.
            EXPECT_EQ(ResourceId(wxWindow::FindFocus() ? wxWindow::FindFocus()->GetId() : 0), c.tabOrder.front());

            // Opened at its least size, which shows every text whole.
            EXPECT_EQ(d->GetSize(), d->GetMinSize());
            // The size is set again and laid out so the clipping and relation checks measure the
            // least size even if the expectation above failed.
            d->SetSize(d->GetMinSize());
            d->Layout();
            // An empty list means every control's text fits whole.
            EXPECT_EQ(ClippedControls(d), std::vector<std::string>());
            CheckRelations(d, c.relations);
            // TabOrder walks from the first control, and the whole list must match in order.
            EXPECT_EQ(TabOrder(d->FindWindow(WxId(c.tabOrder.front()))), c.tabOrder);

            PressEscape(d);
        });
        EXPECT_EQ(c.run(), 2);
        EXPECT_TRUE(answers.AllAnswered());
    }
}

}  // namespace
