// The keys the tree answers, pressed as the user presses them: moving,
// opening and closing as the Windows tree view does, typing the beginning of
// a name, and the menus' shortcuts reaching the frame past the tree.
#include "view_test_fixture.h"

#include <wx/eventfilter.h>
#include <wx/uiaction.h>

#include <functional>

#include "framework/resource_ids.h"
#include "resource.h"

namespace {

class TreeKeysTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        ASSERT_EQ(Open(Write("KEYS.GRP", GroupBytes({{"BRAVO.ART", "bb"},
                                                      {"ALPHA.ART", "a"},
                                                      {"BETA.ART", "ccc"},
                                                      {"E1L1.MAP", "m"},
                                                      {"ZAP.VOC", "z"}}))),
                  CQuarvoDoc::OpenResult::Loaded);
        frame_->Raise();
        FocusTree();
    }
};

constexpr const char* kArt = "Art Files (.ART)";

TEST_F(TreeKeysTest, KeysMoveOpenAndCloseAsInTheWindowsTree) {
    const auto minus = [](wxUIActionSimulator& keys) { keys.Char('-'); };
    const auto plus = [](wxUIActionSimulator& keys) { keys.Text("+"); };
    const auto key = [](int code, int modifiers = wxMOD_NONE) {
        return [=](wxUIActionSimulator& keys) { keys.Char(code, modifiers); };
    };
    const struct {
        const char* press;
        std::function<void(wxUIActionSimulator&)> act;
        const char* cursor;
        bool artOpen;
    } steps[] = {
        {"Home", key(WXK_HOME), kArt, false},
        {"Right opens", key(WXK_RIGHT), kArt, true},
        {"Right goes to the first entry", key(WXK_RIGHT), "ALPHA.ART", true},
        {"Down", key(WXK_DOWN), "BETA.ART", true},
        {"Left goes to the category", key(WXK_LEFT), kArt, true},
        {"Left closes", key(WXK_LEFT), kArt, false},
        {"Left on a closed category", key(WXK_LEFT), kArt, false},
        {"keypad +", key(WXK_NUMPAD_ADD), kArt, true},
        {"keypad -", key(WXK_NUMPAD_SUBTRACT), kArt, false},
        {"keypad *", key(WXK_NUMPAD_MULTIPLY), kArt, true},
        {"-", minus, kArt, false},
        {"+", plus, kArt, true},
        {"End", key(WXK_END), "Sound Files (.VOC & .WAV)", true},
        {"Up", key(WXK_UP), "Map Files (.MAP)", true},
        // Typing: the next visible node beginning with the text, case aside.
        {"b", key('B'), "BETA.ART", true},
        {"br, typed at once", key('R'), "BRAVO.ART", true},
        // A move by another key ends the typed text: "b" begins a new one.
        {"Up", key(WXK_UP), "BETA.ART", true},
        {"b after a move", key('B'), "BRAVO.ART", true},
    };
    wxUIActionSimulator keys;
    const std::uint32_t art = Node(kArt).category;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.press);
        step.act(keys);
        EXPECT_TRUE(PumpUntil([&] {
            return Tree().NodeText(Tree().Current()) == step.cursor && Tree().IsExpanded(art) == step.artOpen;
        }, 2000)) << "cursor on " << Tree().NodeText(Tree().Current()) << ", Art open: " << Tree().IsExpanded(art);
        // Moving selects the node moved to, and only it.
        EXPECT_EQ(Tree().Selection(), std::vector<GroupTreeNode>{Tree().Current()});
        EXPECT_TRUE(TreeHasFocus());
    }
}

// Records menu commands and stops them: which shortcut reached the frame.
class CommandSpy : public wxEventFilter {
public:
    CommandSpy() { wxEvtHandler::AddFilter(this); }
    ~CommandSpy() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override {
        if (event.GetEventType() != wxEVT_MENU) return Event_Skip;
        commands.push_back(event.GetId());
        return Event_Processed;
    }
    std::vector<int> commands;
};

// Ctrl+F means something to GTK's tree too (its search): the menus'
// shortcuts must win while the tree has the focus.
TEST_F(TreeKeysTest, MenuShortcutsWorkWhileTheTreeHasTheFocus) {
    wxUIActionSimulator keys;
    const struct {
        GroupTreeNode node;
        int key;
        int command;
    } shortcuts[] = {{Node(kArt), 'F', ID_EXTRACT_FILETYPE}, {Node(kArt, "BETA.ART"), 'E', ID_EXTRACT_FILE}};
    for (const auto& shortcut : shortcuts) {
        SCOPED_TRACE(static_cast<char>(shortcut.key));
        Select(shortcut.node);
        FocusTree();
        CommandSpy spy;
        keys.Char(shortcut.key, wxMOD_CONTROL);
        EXPECT_TRUE(PumpUntil([&] { return !spy.commands.empty(); }, 3000)) << "no command arrived";
        PumpUntil([] { return false; }, 200);
        EXPECT_EQ(spy.commands, std::vector<int>{WxId(shortcut.command)});
        EXPECT_TRUE(TreeHasFocus());
    }
}

}  // namespace
