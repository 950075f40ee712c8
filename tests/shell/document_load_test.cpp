// Opening group files in the program: what the tree shows, the load
// messages, the "already open" test, and files that cannot be opened.
#include <wx/treectrl.h>

#include "view_test_fixture.h"

#include "extraction.h"
#include "group_directory.h"

namespace {

using Result = CQuarvoDoc::OpenResult;

// Looks at the program's state as each dialog opens.
class WatchingAnswerer : public ModalAnswerer {
public:
    explicit WatchingAnswerer(std::function<void()> watch) : watch_(std::move(watch)) {}

protected:
    int Enter(wxDialog* dialog) override {
        watch_();
        return ModalAnswerer::Enter(dialog);
    }

private:
    std::function<void()> watch_;
};

// Sorted categories (Map, Art) by name without regard to case; the others in
// directory order; the categories in their fixed order; names decoded.
TEST_F(ViewTest, TreeShowsCategoriesAndEntriesInFinalOrderWithTheirLocations) {
    const std::vector<FixtureEntry> entries = {
        {"ZULU.TXT", "zz"},        {"e1l2.MAP", "mm2"},  {"ALPHA.TXT", "a"},
        {"E1L1.MAP", "m1"},        {"TILES.ART", "art"}, {"README", "misc!"},
        {"CAF\xC9.TXT", "cafe"},   {"abc.ART", ""},      {"GAME.CON", "con"},
    };
    ModalAnswerer answers;
    ASSERT_EQ(Open(Write("ORDER.GRP", GroupBytes(entries))), Result::Loaded);
    EXPECT_EQ(answers.SeenDialogs().size(), 0u);

    EXPECT_EQ(Texts(), (std::vector<std::string>{"Art Files (.ART)", "CON Files (.CON)",
                                                     "Map Files (.MAP)", "Miscellaneous Files",
                                                     "Text Files (.TXT)"}));
    EXPECT_EQ(Texts(Node("Map Files (.MAP)")), (std::vector<std::string>{"E1L1.MAP", "e1l2.MAP"}));
    EXPECT_EQ(Texts(Node("Art Files (.ART)")), (std::vector<std::string>{"abc.ART", "TILES.ART"}));
    EXPECT_EQ(Texts(Node("Text Files (.TXT)")),
              (std::vector<std::string>{"ZULU.TXT", "ALPHA.TXT", "CAF\xC3\x89.TXT"}));

    // Offsets follow from the directory: data starts at 16 * (9 + 1) = 160.
    struct Expected { const char* category; const char* name; std::int32_t size, offset; };
    const Expected expected[] = {
        {"Text Files (.TXT)", "ZULU.TXT", 2, 160},  {"Map Files (.MAP)", "e1l2.MAP", 3, 162},
        {"Map Files (.MAP)", "E1L1.MAP", 2, 166},   {"Miscellaneous Files", "README", 5, 171},
        {"Text Files (.TXT)", "CAF\xC3\x89.TXT", 4, 176}, {"Art Files (.ART)", "abc.ART", 0, 180},
        {"CON Files (.CON)", "GAME.CON", 3, 180},
    };
    for (const Expected& e : expected) {
        const quarvo::ListedEntry* entry = Tree().Entry(Node(e.category, wxString::FromUTF8(e.name)));
        ASSERT_NE(entry, nullptr) << e.name;
        EXPECT_EQ(entry->Size(), e.size) << e.name;
        EXPECT_EQ(entry->Offset(), e.offset) << e.name;
    }
    for (const std::string& label : Texts())
        EXPECT_EQ(Tree().Entry(Node(wxString::FromUTF8(label))), nullptr) << label;

    // A category's entries go to the extraction with their raw names.
    const auto text = quarvo::CategoryEntries(*Tree().Listing(), *Tree().Category(Node("Text Files (.TXT)")));
    ASSERT_EQ(text.size(), 3u);
    EXPECT_EQ(text[2].name, "CAF\xC9.TXT");
    EXPECT_EQ(text[2].location.offset, 176);

    EXPECT_EQ(frame_->GetTitle(), "ORDER.GRP - Quarvo");
}

// A category's entry nodes are made when it is first expanded: until then it
// shows its expand button, and the panel and the extraction read the listing.
TEST_F(ViewTest, CategoryEntriesAreMadeWhenFirstExpanded) {
    const std::vector<FixtureEntry> entries = {{"B.MAP", "bb"}, {"a.MAP", "a"}, {"GAME.CON", "con"}};
    ASSERT_EQ(Open(Write("LAZY.GRP", GroupBytes(entries))), Result::Loaded);
    const GroupTreeNode maps = Node("Map Files (.MAP)");
    ASSERT_EQ(maps, GroupTreeNode::OfCategory(1));  // the last category
    EXPECT_FALSE(Tree().IsExpanded(maps.category));
    // The wx tree control: the categories only, each with its expand button.
    auto* control = dynamic_cast<wxTreeCtrl*>(TreeWindow());
    if (control) {
        EXPECT_TRUE(control->ItemHasChildren(control->GetLastChild(control->GetRootItem())));
        EXPECT_EQ(control->GetChildrenCount(control->GetRootItem(), true), 2u);
    }

    Select(maps);
    EXPECT_EQ(View().Panel().totalFiles, "2");
    EXPECT_EQ(View().Panel().totalSize, "3");
    EXPECT_EQ(quarvo::CategoryEntries(*Tree().Listing(), *Tree().Category(maps)).size(), 2u);

    Tree().Expand(maps.category);
    EXPECT_TRUE(Tree().IsExpanded(maps.category));
    EXPECT_EQ(Texts(maps), (std::vector<std::string>{"a.MAP", "B.MAP"}));
    Tree().Collapse(maps.category);
    EXPECT_FALSE(Tree().IsExpanded(maps.category));
    Tree().Expand(maps.category);  // made once
    if (control) {
        const wxTreeItemId item = control->GetLastChild(control->GetRootItem());
        wxTreeItemIdValue cookie;
        std::vector<std::string> names;
        for (wxTreeItemId it = control->GetFirstChild(item, cookie); it.IsOk(); it = control->GetNextChild(item, cookie))
            names.push_back(control->GetItemText(it).utf8_string());
        EXPECT_EQ(names, (std::vector<std::string>{"a.MAP", "B.MAP"}));
    }
}

// A wrong signature, an empty file: Error 001, an empty tree, and the file
// still becomes the document (its name in the title).
TEST_F(ViewTest, WrongSignatureShowsError001AndLeavesAnEmptyTree) {
    std::string lowerCase = GroupBytes({{"A.TXT", "a"}});
    lowerCase[0] = 'q';
    std::string withNul = GroupBytes({{"A.TXT", "a"}});
    withNul[5] = '\0';
    const struct { const char* file; std::string bytes; } cases[] = {
        {"LOWER.GRP", lowerCase}, {"NUL.GRP", withNul}, {"EMPTY.GRP", ""}, {"SHORT.GRP", "Quillo"},
    };
    const fs::path good = Write("GOOD.GRP", GroupBytes({{"E1L1.MAP", "map"}}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_EQ(Open(good), Result::Loaded);
        quarvo::GroupFile* handle = Document().GroupFile();
        ModalAnswerer answers;
        answers.Return(wxID_OK);
        ASSERT_EQ(Open(Write(c.file, c.bytes)), Result::Loaded);
        ASSERT_EQ(answers.SeenDialogs().size(), 1u);
        const auto& box = answers.SeenDialogs()[0];
        EXPECT_EQ(box.message, kError001Box);
        EXPECT_EQ(box.title, "Invalid File Signature");
        EXPECT_TRUE(box.style & wxICON_EXCLAMATION);
        EXPECT_FALSE(box.style & wxCANCEL);
        EXPECT_TRUE(Texts().empty());
        EXPECT_EQ(Document().GroupFile(), handle);  // the handle is not replaced
        EXPECT_EQ(frame_->GetTitle(), wxString(c.file) + " - Quarvo");
    }
}

// The file ends inside the directory: the complete entries are listed, then
// Error 004 is shown over them.
TEST_F(ViewTest, IncompleteDirectoryShowsCompleteEntriesThenError004) {
    std::string bytes = GroupBytes({{"ONE.TXT", "1"}, {"TWO.TXT", "22"}, {"THREE.TXT", "333"}});
    bytes.resize(16 + 16 * 2 + 7);  // the third directory entry is cut short
    std::vector<std::string> shownWhileBoxOpen;
    WatchingAnswerer answers([&] { shownWhileBoxOpen = Texts(Node("Text Files (.TXT)")); });
    answers.Return(wxID_OK);
    ASSERT_EQ(Open(Write("CUT.GRP", bytes)), Result::Loaded);
    ASSERT_EQ(answers.SeenDialogs().size(), 1u);
    EXPECT_EQ(answers.SeenDialogs()[0].message, kError004Box);
    EXPECT_EQ(answers.SeenDialogs()[0].title, "Incomplete Group File");
    EXPECT_EQ(shownWhileBoxOpen, (std::vector<std::string>{"ONE.TXT", "TWO.TXT"}));
    EXPECT_NE(Document().GroupFile(), nullptr);
}

// The same file under another name (relative, through a link) loads nothing;
// another group replaces tree and handle.
TEST_F(ViewTest, ReopeningTheOpenGroupLoadsNothing) {
    const fs::path group = Write("SAME.GRP", GroupBytes({{"A.MAP", "a"}, {"B.MAP", "b"}}));
    fs::create_symlink(group, dir_ / "LINK.GRP");
    ASSERT_EQ(Open(group), Result::Loaded);
    const GroupTreeNode selected = Node("Map Files (.MAP)", "B.MAP");
    Select(selected);
    quarvo::GroupFile* handle = Document().GroupFile();

    ModalAnswerer answers;
    const fs::path cwd = fs::current_path();
    fs::current_path(dir_);
    const Result relative = Open("SAME.GRP");
    fs::current_path(cwd);
    EXPECT_EQ(relative, Result::AlreadyOpen);
    EXPECT_EQ(Open(dir_ / "LINK.GRP"), Result::AlreadyOpen);
    EXPECT_EQ(Open(dir_ / "sub" / ".." / "SAME.GRP"), Result::AlreadyOpen);
    EXPECT_EQ(answers.SeenDialogs().size(), 0u);
    EXPECT_EQ(Tree().Selection(), std::vector<GroupTreeNode>{selected});
    EXPECT_EQ(Document().GroupFile(), handle);
    EXPECT_EQ(View().Panel().fileSize, "1");

    ASSERT_EQ(Open(Write("OTHER.GRP", GroupBytes({{"C.TXT", "c"}}))), Result::Loaded);
    EXPECT_NE(Document().GroupFile(), handle);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Text Files (.TXT)"}));
    // A new load clears the panel and puts the bar back to 0.
    EXPECT_EQ(View().Panel().fileSize, "");
    EXPECT_EQ(View().Progress().GetValue(), 0);
}

// A file that cannot be opened: the message names it, and the previous group
// stays, title included.
TEST_F(ViewTest, FileThatCannotBeOpenedKeepsThePreviousGroup) {
    ASSERT_EQ(Open(Write("KEEP.GRP", GroupBytes({{"A.TXT", "a"}}))), Result::Loaded);
    quarvo::GroupFile* handle = Document().GroupFile();
    fs::create_directory(dir_ / "FOLDER.GRP");
    const struct { fs::path path; const char* text; } cases[] = {
        {dir_ / "MISSING.GRP", "%1 was not found."},
        {dir_ / "FOLDER.GRP", "Access to %1 was denied."},
    };
    for (const auto& c : cases) {
        ModalAnswerer answers;
        answers.Return(wxID_OK);
        EXPECT_EQ(Open(c.path), Result::NotOpened);
        ASSERT_EQ(answers.SeenDialogs().size(), 1u);
        wxString expected(c.text);
        expected.Replace("%1", wxString::FromUTF8(c.path.string()));
        EXPECT_EQ(answers.SeenDialogs()[0].message, expected);
        EXPECT_EQ(answers.SeenDialogs()[0].title, "Quarvo");
        EXPECT_EQ(frame_->GetTitle(), "KEEP.GRP - Quarvo");
        EXPECT_EQ(Texts(Node("Text Files (.TXT)")), (std::vector<std::string>{"A.TXT"}));
        EXPECT_EQ(Document().GroupFile(), handle);
    }
}

// Closing the group leaves the untitled document: nothing listed or held
// open, and the same file loads again instead of being found open.
TEST_F(ViewTest, ClosingTheGroupLeavesTheUntitledDocument) {
    const fs::path group = Write("CLOSE.GRP", GroupBytes({{"A.TXT", "a"}}));
    ASSERT_EQ(Open(group), Result::Loaded);
    Select(Node("Text Files (.TXT)", "A.TXT"));
    ASSERT_TRUE(View().CanExtractFile());

    Document().CloseGroup();
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(Document().GroupFile(), nullptr);
    EXPECT_EQ(Document().Listing(), nullptr);
    EXPECT_TRUE(Document().GetPathName().empty());
    EXPECT_EQ(frame_->GetTitle(), "Untitled - Quarvo");
    EXPECT_FALSE(View().CanExtractFile());

    EXPECT_EQ(Open(group), Result::Loaded);
    EXPECT_EQ(Texts(Node("Text Files (.TXT)")), (std::vector<std::string>{"A.TXT"}));
}

}  // namespace
