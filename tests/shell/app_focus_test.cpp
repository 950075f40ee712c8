// The group tree has the keyboard focus whenever the main window is active:
// after start, after File > Open and when the window is activated again, the
// arrow keys move its selection at once, without Tab or a click. On a managed
// display, as activation and focus are the window manager's.
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include "group_tree_nodes.h"
#include "main_frame.h"
#include "managed_display.h"
#include "quarvo_view.h"

namespace {

using FocusTest = ManagedAppTest;

wxString SelectedText(CGroupTree& tree) {
    const std::vector<GroupTreeNode> selection = tree.Selection();
    return selection.size() == 1 ? tree.NodeText(selection[0]) : wxString();
}

// The focus is in the tree's window or a child of it that takes the keys.
bool TreeHasFocus(CGroupTree& tree) {
    for (wxWindow* w = wxWindow::FindFocus(); w; w = w->GetParent())
        if (w == tree.Window()) return true;
    return false;
}

// Down, as the keyboard sends it, moves the tree's selection to `expected`.
void ExpectDownSelects(CMainFrame& frame, const wxString& expected) {
    CGroupTree& tree = frame.GetView()->GroupTree();
    EXPECT_TRUE(PumpUntil([&] { return frame.IsActive(); })) << "the main window is not active";
    PumpUntil([] { return false; }, 200);  // the window manager's focus change comes in
    EXPECT_TRUE(TreeHasFocus(tree))
        << "focus on " << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetClassInfo()->GetClassName() : L"nothing");
    wxUIActionSimulator keys;
    keys.Char(WXK_DOWN);
    EXPECT_TRUE(PumpUntil([&] { return SelectedText(tree) == expected; }, 2000))
        << "selected: \"" << SelectedText(tree) << "\"";
}

TEST_F(FocusTest, TreeHasTheFocusAfterStartOpenAndActivation) {
    const fs::path first = WriteGroup("FIRST.GRP", {"A.MAP", "B.TXT"});
    const fs::path second = WriteGroup("SECOND.GRP", {"C.VOC", "D.TXT"});
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        RunApp({first.string()}, [&](RunningApp& app) {
            ASSERT_TRUE(app.Started());
            CMainFrame* frame = app.Frame();
            ASSERT_TRUE(PumpUntil([&] { return frame->IsShownOnScreen(); }));
            app.Settle();
            {
                SCOPED_TRACE("after start");
                ExpectDownSelects(*frame, "Map Files (.MAP)");
            }

            ModalAnswerer answers;
            PassFileDialog(answers);
            answers.Interact([&](wxDialog* dialog) {
                auto* open = static_cast<wxFileDialog*>(dialog);
                const wxString path = wxString::FromUTF8(second.string());
                open->SetPath(path);
                // GTK's chooser selects the file once it has read the folder.
                EXPECT_TRUE(PumpUntil([&] { return open->GetPath() == path; }));
                dialog->EndModal(wxID_OK);
            });
            // Ctrl+O, as the user presses it.
            wxUIActionSimulator keys;
            keys.Char('O', wxMOD_CONTROL);
            EXPECT_TRUE(PumpUntil([&] { return answers.AllAnswered(); }));
            app.Settle();
            ASSERT_EQ(app.Title(), "SECOND.GRP - Quarvo");
            {
                SCOPED_TRACE("after File > Open");
                ExpectDownSelects(*frame, "Sound Files (.VOC & .WAV)");
            }

            // Another window takes the focus; the main window, activated
            // again, gives it back to the tree.
            auto* other = new wxFrame(nullptr, wxID_ANY, "Other", wxPoint(600, 500), wxSize(300, 200));
            other->Show();
            other->Raise();
            EXPECT_TRUE(PumpUntil([&] { return other->IsActive(); })) << "the other window was not activated";
            frame->Raise();
            {
                SCOPED_TRACE("after activation");
                ExpectDownSelects(*frame, "Text Files (.TXT)");
            }
            other->Destroy();
        });
    }
}

}  // namespace
