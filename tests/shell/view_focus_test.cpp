// The tree is the form's only tab stop: Tab leaves the focus in it, and the
// arrow keys go on moving its selection.
#include "view_test_fixture.h"

#include <wx/uiaction.h>

namespace {

// Every window of the form that can take the focus, from the keyboard or a click.
void Focusable(wxWindow* window, std::vector<wxWindow*>& found) {
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsFocusable() || child->CanAcceptFocusFromKeyboard()) found.push_back(child);
        Focusable(child, found);
    }
}

TEST_F(ViewTest, TabKeepsTheFocusInTheTree) {
    ASSERT_EQ(Open(Write("TAB.GRP", GroupBytes({{"A.MAP", "a"}, {"B.MAP", "b"}, {"C.MAP", "c"}}))),
              CQuarvoDoc::OpenResult::Loaded);
    std::vector<wxWindow*> focusable;
    Focusable(&View(), focusable);
    EXPECT_EQ(focusable, std::vector<wxWindow*>{TreeWindow()});
    EXPECT_FALSE(View().AcceptsFocus());

    Tree().Expand(Node("Map Files (.MAP)").category);
    Select(Node("Map Files (.MAP)", "A.MAP"));
    frame_->Raise();
    FocusTree();
    wxUIActionSimulator keys;
    const struct { int modifiers; const char* selected; } presses[] = {
        {wxMOD_NONE, "B.MAP"}, {wxMOD_SHIFT, "C.MAP"}, {wxMOD_NONE, "C.MAP"},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(p.selected);
        for (int i = 0; i < 3; ++i) {
            keys.Char(WXK_TAB, p.modifiers);
            PumpUntil([] { return false; }, 100);
            EXPECT_TRUE(TreeHasFocus());
        }
        keys.Char(WXK_DOWN);
        PumpUntil([&] { return Tree().NodeText(Tree().Current()) == p.selected; }, 1000);
        EXPECT_EQ(Tree().NodeText(Tree().Current()), p.selected);
        EXPECT_EQ(Tree().Selection(), std::vector<GroupTreeNode>{Tree().Current()});
    }
}

}  // namespace
