// Extract Selected File and Extract Selected Filetype on the real view, with
// the save dialog, the folder picker, the overwrite prompt and the message
// boxes answered as a user would.
#include "view_test_fixture.h"

#include <wx/filedlg.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "dialogs/overwrite_dialog.h"
#include "extraction.h"
#include "folder_picker_answer.h"
#include "framework/resource_ids.h"
#include "view_sink.h"
#include "resource.h"

namespace {

// In the save dialog, which opened in the default folder, notes what it
// suggests, types `name` and confirms.
struct SaveDialogSeen {
    wxString wildcard, directory, file, path;
};
std::function<void(wxDialog*)> SaveAs(const std::string& name, SaveDialogSeen* seen = nullptr) {
    return [name, seen](wxDialog* dialog) {
        auto* save = dynamic_cast<wxFileDialog*>(dialog);
        ASSERT_NE(save, nullptr);
        if (seen) {
            seen->wildcard = save->GetWildcard();
            seen->directory = save->GetDirectory();
            seen->file = save->GetFilename();
        }
        save->SetFilename(wxString::FromUTF8(name));
        if (seen) seen->path = save->GetPath();
        save->EndModal(wxID_OK);
    };
}

class ExtractTest : public ViewTest {
protected:
    // Save As opens in the default folder.
    void UseDefaultFolder(const fs::path& folder) {
        View().OptionsDialog().m_strDefaultDir = wxString::FromUTF8(folder.string());
        View().OptionsDialog().m_bUseDefaultDir = 1;
    }
    void OpenGroup(const std::vector<FixtureEntry>& entries, std::size_t truncateTo = 0) {
        std::string bytes = GroupBytes(entries);
        if (truncateTo) bytes.resize(truncateTo);
        ASSERT_EQ(Open(Write("EXTRACT.GRP", bytes)), CQuarvoDoc::OpenResult::Loaded);
    }
    fs::path Out(const std::string& name = "out") {
        const fs::path path = dir_ / name;
        fs::create_directories(path);
        return path;
    }
};

TEST_F(ExtractTest, ExtractSelectedFileWritesTheChosenPath) {
    const std::string data(40000, 'x');
    OpenGroup({{"A.TXT", "first"}, {"BIG.TXT", data}});
    Select(Node("Text Files (.TXT)", "BIG.TXT"));
    UseDefaultFolder(Out());
    const fs::path target = Out() / "big.bin";
    ModalAnswerer answers;
    SaveDialogSeen seen;
    PassFileDialog(answers);
    answers.Interact(SaveAs("big.bin", &seen));
    View().OnExtractFile();
    EXPECT_TRUE(answers.AllAnswered());
    EXPECT_EQ(answers.Unexpected(), 0);  // no message
    EXPECT_EQ(seen.wildcard, "All Files (*.*)|*.*");
    EXPECT_EQ(seen.file, "BIG.TXT");
    EXPECT_TRUE(fs::equivalent(seen.directory.utf8_string(), Out())) << seen.directory;
    EXPECT_EQ(seen.path, wxString::FromUTF8(target.string()));
    EXPECT_TRUE(ReadFile(target) == data);
    EXPECT_EQ(View().Progress().GetValue(), 100);

    // Cancel writes nothing and shows nothing more.
    answers.Return(wxID_CANCEL);
    fs::remove(target);
    View().OnExtractFile();
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(answers.Unexpected(), 0);
}

// A short read warns; file errors name the file, the group's own included.
TEST_F(ExtractTest, ExtractSelectedFileReportsShortReadsAndFileErrors) {
    // CUT.TXT claims more data than the file holds; B.DAT's data would start
    // before the file (a negative offset).
    OpenGroup({{"CUT.TXT", std::string(20000, 'c'), 40000}, {"A.DAT", "", -50000}, {"B.DAT", "bb"}});
    UseDefaultFolder(Out());
    const fs::path folderAsFile = Out() / "taken";
    fs::create_directories(folderAsFile);
    const struct {
        const char* category;
        const char* entry;
        std::string name;
        wxString message, caption;
        long icon;
    } cases[] = {
        {"Text Files (.TXT)", "CUT.TXT", "cut.bin", kError002Box,
         "Unexpected End of File", wxICON_EXCLAMATION},
        {"Text Files (.TXT)", "CUT.TXT", "taken",
         "Access to " + wxString::FromUTF8(folderAsFile.string()) + " was denied.", "Quarvo", wxICON_ERROR},
        {"DAT Files (.DAT)", "B.DAT", "b.bin",
         "Seek failed on " + wxString::FromUTF8(fs::weakly_canonical(dir_ / "EXTRACT.GRP").string()), "Quarvo",
         wxICON_ERROR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Select(Node(c.category, c.entry));
        ModalAnswerer answers;
        PassFileDialog(answers);
        answers.Interact(SaveAs(c.name)).Return(wxID_OK);
        View().OnExtractFile();
        EXPECT_TRUE(answers.AllAnswered());
        EXPECT_EQ(answers.Unexpected(), 0);
        const auto& box = answers.SeenDialogs().back();
        EXPECT_EQ(box.message, c.message);
        EXPECT_EQ(box.title, c.caption);
        EXPECT_TRUE(box.style & c.icon);
    }
    // The short read keeps the whole chunks copied before it.
    EXPECT_EQ(fs::file_size(dir_ / "out" / "cut.bin"), 16384u);
}

TEST_F(ExtractTest, ExtractSelectedFiletypeWritesTheCategoryIntoThePickedFolder) {
    OpenGroup({{"C.MAP", "ccc"}, {"a.MAP", "a"}, {"B.MAP", "bb"}, {"X.TXT", "x"}});
    View().OptionsDialog().m_strDefaultDir = wxString::FromUTF8(dir_.string());
    View().OptionsDialog().m_bUseDefaultDir = 1;
    Select(Node("Map Files (.MAP)"));
    const fs::path folder = Out("maps");
    ModalAnswerer answers;
    wxString initial, caption;
    answers.Interact(PickFolder(folder, {}, &initial, &caption));
    View().OnExtractFiletype();
    ASSERT_TRUE(answers.AllAnswered());
    EXPECT_EQ(caption, "Extraction Destination");
    EXPECT_EQ(initial, wxString::FromUTF8(dir_.string()));
    EXPECT_EQ(ReadFile(folder / "a.MAP"), "a");
    EXPECT_EQ(ReadFile(folder / "B.MAP"), "bb");
    EXPECT_EQ(ReadFile(folder / "C.MAP"), "ccc");
    EXPECT_FALSE(fs::exists(folder / "X.TXT"));
    EXPECT_EQ(View().Progress().GetValue(), 100);

    // Cancelling the picker writes nothing.
    fs::remove_all(folder);
    answers.Return(wxID_CANCEL);
    View().OnExtractFiletype();
    EXPECT_FALSE(fs::exists(folder));
}

// Answers to the overwrite prompt, in tree order A, B, C.
TEST_F(ExtractTest, OverwritePromptAnswersDecideWhatIsWritten) {
    OpenGroup({{"C.MAP", "new-c"}, {"A.MAP", "new-a"}, {"B.MAP", "new-b"}});
    const struct {
        const char* name;
        std::vector<std::string> existing;
        std::vector<int> answers;
        std::vector<const char*> expected;  // content of A, B, C; "" for absent
    } cases[] = {
        {"yes no yes", {"A", "B", "C"}, {IDYES, IDNO, IDYES}, {"new-a", "old", "new-c"}},
        {"yes to all", {"A", "B", "C"}, {IDC_YES_TO_ALL}, {"new-a", "new-b", "new-c"}},
        {"cancel", {"B", "C"}, {IDCANCEL}, {"new-a", "old", "old"}},
        {"no prompt", {"B"}, {-1}, {"new-a", "old", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = Out(c.name);
        for (const std::string& name : c.existing) WriteFile(folder / (name + ".MAP"), "old");
        Select(Node("Map Files (.MAP)"));
        ModalAnswerer answers;
        answers.Interact(PickFolder(folder));
        for (int answer : c.answers) answers.Return(answer);
        View().OnExtractFiletype();
        EXPECT_TRUE(answers.AllAnswered());
        EXPECT_EQ(answers.Unexpected(), 0);
        ASSERT_EQ(answers.SeenDialogs().size(), 1 + c.answers.size());
        EXPECT_EQ(answers.SeenDialogs()[1].title, "Overwrite Existing File?");
        const char* names[] = {"A.MAP", "B.MAP", "C.MAP"};
        for (int i = 0; i < 3; ++i) EXPECT_EQ(ReadFile(folder / names[i]), c.expected[i]) << names[i];
    }
}

TEST_F(ExtractTest, ShortReadInABatchStopsItWithError003) {
    // Tree order A, B, C; B's data is last in the file and cut short.
    OpenGroup({{"A.ART", "aaaa"}, {"C.ART", "cc"}, {"B.ART", std::string(10, 'b'), 40000}});
    Select(Node("Art Files (.ART)"));
    const fs::path folder = Out();
    ModalAnswerer answers;
    answers.Interact(PickFolder(folder)).Return(wxID_OK);
    View().OnExtractFiletype();
    ASSERT_EQ(answers.SeenDialogs().size(), 2u);
    EXPECT_EQ(answers.SeenDialogs()[1].message, kError003Box);
    EXPECT_EQ(answers.SeenDialogs()[1].title, "Unexpected End of File");
    EXPECT_EQ(ReadFile(folder / "A.ART"), "aaaa");
    EXPECT_TRUE(fs::exists(folder / "B.ART"));
    EXPECT_FALSE(fs::exists(folder / "C.ART"));
}

// Entries whose names cannot be files in the folder are passed over, the rest
// of the category is written, and then one message lists them with reasons.
TEST_F(ExtractTest, EntriesPassedOverAreListedInOneMessageAfterTheRest) {
    OpenGroup({{"A.MAP", "a"}, {"../EVIL.MAP", "evil"}, {"SUB\\B.MAP", "b"}, {"Z.MAP", "z"}});
    Select(Node("Map Files (.MAP)"));
    const fs::path folder = Out("maps");
    ModalAnswerer answers;
    bool restWrittenFirst = false;
    answers.Interact(PickFolder(folder)).Inspect([&](wxDialog*) { restWrittenFirst = fs::exists(folder / "Z.MAP"); },
                                                 wxID_OK);
    View().OnExtractFiletype();
    EXPECT_TRUE(answers.AllAnswered());
    EXPECT_EQ(answers.Unexpected(), 0);
    ASSERT_EQ(answers.SeenDialogs().size(), 2u);
    const ModalAnswerer::Seen& box = answers.SeenDialogs()[1];
    EXPECT_EQ(box.title, "Entries Not Extracted");
    EXPECT_EQ(box.message, "These 2 entries were not extracted:\n\n"
                           "../EVIL.MAP: it holds \"/\", which would put the file outside the folder.\n"
                           "SUB\\B.MAP: it holds \"\\\", which would put the file outside the folder.\n\n"
                           "The other entries were extracted as usual.");
    EXPECT_TRUE(box.style & wxICON_EXCLAMATION);
    EXPECT_TRUE(restWrittenFirst);
    EXPECT_EQ(ReadFile(folder / "A.MAP"), "a");
    EXPECT_EQ(ReadFile(folder / "Z.MAP"), "z");
    EXPECT_FALSE(fs::exists(dir_ / "EVIL.MAP"));

    // A long list names the first entries and counts the others.
    std::vector<PassedOverEntry> many;
    for (int i = 0; i < 25; ++i) many.push_back({"../" + std::to_string(i), quarvo::CheckOutputName("../")});
    const std::string text = PassedOverText(many);
    EXPECT_NE(text.find("These 25 entries were not extracted:\n\n../0: "), std::string::npos) << text;
    EXPECT_NE(text.find("\n../19: "), std::string::npos) << text;
    EXPECT_EQ(text.find("../20"), std::string::npos) << text;
    EXPECT_NE(text.find("\n... and 5 more."), std::string::npos) << text;
}

// Two entries of one file name: the prompt about the second says that this
// extraction wrote the file; the prompt's own texts stay.
TEST_F(ExtractTest, PromptAboutTheExtractionsOwnFileSaysSo) {
    OpenGroup({{"D.MAP", "first"}, {"D.MAP", "second"}});
    Select(Node("Map Files (.MAP)"));
    const fs::path folder = Out("dup");
    ModalAnswerer answers;
    wxString shown;
    answers.Interact(PickFolder(folder)).Interact([&](wxDialog* d) {
        auto* field = wxDynamicCast(d->FindWindow(WxId(IDC_OVERWRITE_PATH)), wxStaticText);
        if (field) shown = field->GetLabelText();
        d->EndModal(IDNO);
    });
    View().OnExtractFiletype();
    EXPECT_TRUE(answers.AllAnswered());
    ASSERT_EQ(answers.SeenDialogs().size(), 2u);
    EXPECT_EQ(answers.SeenDialogs()[1].title, "Overwrite Existing File?");
    // The path, then the note under it; the layout may wrap the note.
    shown.Replace("\n", "");
    shown.Replace(" ", "");
    wxString expected = wxString::FromUTF8((folder / "D.MAP").string()) + kOwnOutputNote;
    expected.Replace(" ", "");
    EXPECT_EQ(shown.utf8_string(), expected.utf8_string());
    EXPECT_EQ(ReadFile(folder / "D.MAP"), "first");
}

// The selection is read after the picker closes.
TEST_F(ExtractTest, SelectionChangedWhilePickerIsOpenDecidesWhatIsExtracted) {
    OpenGroup({{"A.MAP", "map"}, {"B.TXT", "text"}, {"C.TXT", "more"}});
    Select(Node("Map Files (.MAP)"));
    ModalAnswerer answers;
    const fs::path toEntry = Out("entry"), toOther = Out("other");
    answers.Interact(PickFolder(toEntry, [this] { Select(Node("Text Files (.TXT)", "B.TXT")); }));
    View().OnExtractFiletype();
    EXPECT_TRUE(fs::is_empty(toEntry));

    Select(Node("Map Files (.MAP)"));
    answers.Interact(PickFolder(toOther, [this] { Select(Node("Text Files (.TXT)")); }));
    View().OnExtractFiletype();
    EXPECT_FALSE(fs::exists(toOther / "A.MAP"));
    EXPECT_EQ(ReadFile(toOther / "B.TXT"), "text");
    EXPECT_EQ(ReadFile(toOther / "C.TXT"), "more");
    EXPECT_EQ(View().Progress().GetValue(), 100);  // against the text category's total
    EXPECT_TRUE(answers.AllAnswered());
}

// A file handed over (dropped, sent through the channel) while a load or a
// command waits in a dialog is ignored: the running step keeps the tree and
// the handle it started with, and the document stays the one being loaded.
class OpenInEveryBox : public wxModalDialogHook {
public:
    explicit OpenInEveryBox(std::function<CQuarvoDoc::OpenResult()> open) : open_(std::move(open)) {
        Register();
    }
    ~OpenInEveryBox() override { Unregister(); }
    std::vector<CQuarvoDoc::OpenResult> results;

protected:
    int Enter(wxDialog*) override {
        results.push_back(open_());
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}

private:
    std::function<CQuarvoDoc::OpenResult()> open_;
};

TEST_F(ExtractTest, FileHandedOverWhileADialogIsOpenIsIgnored) {
    const fs::path other = Write("OTHER.GRP", GroupBytes({{"B.TXT", "second group"}}));
    const fs::path bad = Write("BAD.GRP", "Not a group file");
    OpenGroup({{"A.TXT", "first group"}});
    Select(Node("Text Files (.TXT)", "A.TXT"));
    UseDefaultFolder(Out());
    {
        std::vector<CQuarvoDoc::OpenResult> results;
        ModalAnswerer answers;
        PassFileDialog(answers);
        answers.Interact([&](wxDialog* dialog) {
            results.push_back(Open(other));
            SaveAs("a.bin")(dialog);
        });
        View().OnExtractFile();
        EXPECT_TRUE(answers.AllAnswered());
        EXPECT_EQ(answers.Unexpected(), 0);
        EXPECT_EQ(results, std::vector{CQuarvoDoc::OpenResult::Ignored});
        EXPECT_EQ(ReadFile(Out() / "a.bin"), "first group");
        EXPECT_EQ(document_.GetTitle(), "EXTRACT.GRP");
    }
    {
        OpenInEveryBox meanwhile([&] { return Open(other); });
        EXPECT_EQ(Open(bad), CQuarvoDoc::OpenResult::Loaded);  // Error 001's box
        EXPECT_EQ(meanwhile.results, std::vector{CQuarvoDoc::OpenResult::Ignored});
        EXPECT_EQ(document_.GetTitle(), "BAD.GRP");
        EXPECT_TRUE(Texts().empty());
    }
    // With no dialog open the same file opens.
    EXPECT_EQ(Open(other), CQuarvoDoc::OpenResult::Loaded);
    EXPECT_EQ(document_.GetTitle(), "OTHER.GRP");
}

// Several entries selected as a user selects them, and Extract Selected File
// chosen with its key (Ctrl+E): they go into a folder as a filetype does.
class MultiExtractTest : public ExtractTest {
protected:
    void SetUp() override {
        ExtractTest::SetUp();
        frame_->Raise();
    }
    // `first` becomes the selection, then Shift+Down extends it `more` times.
    void SelectWithShiftDown(GroupTreeNode first, int more) {
        Select(first);
        FocusTree();
        for (int i = 0; i < more; ++i) {
            const std::size_t before = Tree().Selection().size();
            sim_.Char(WXK_DOWN, wxMOD_SHIFT);
            ASSERT_TRUE(PumpUntil([&] { return Tree().Selection().size() == before + 1; }, 2000)) << "Shift+Down " << i;
        }
    }
    // A click on the node with Ctrl held: adds it to the selection, or takes it out.
    void CtrlClick(GroupTreeNode node) {
        const wxRect rect = Tree().NodeScreenRect(node);
        ASSERT_FALSE(rect.IsEmpty());
        const std::size_t before = Tree().Selection().size();
        sim_.MouseMove(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
        sim_.KeyDown(WXK_CONTROL);
        sim_.MouseClick();
        sim_.KeyUp(WXK_CONTROL);
        ASSERT_TRUE(PumpUntil([&] { return Tree().Selection().size() != before; }, 2000));
    }
    // Ctrl+E, as the user presses it, with the focus in the tree; returns
    // once every answer was given and the command has ended.
    void PressExtractFile(ModalAnswerer& answers) {
        FocusTree();
        sim_.Char('E', wxMOD_CONTROL);
        EXPECT_TRUE(PumpUntil([&] { return answers.AllAnswered(); }, 10000));
        // Whatever the command still does after its last dialog is done by
        // the time a call queued now runs.
        bool ended = false;
        View().CallAfter([&] { ended = true; });
        EXPECT_TRUE(PumpUntil([&] { return ended; }, 10000));
    }
    // The overwrite prompt: notes the path it names and gives the answer.
    static std::function<void(wxDialog*)> Answer(int answer, std::vector<std::string>* paths) {
        return [answer, paths](wxDialog* d) {
            auto* field = wxDynamicCast(d->FindWindow(WxId(IDC_OVERWRITE_PATH)), wxStaticText);
            EXPECT_NE(field, nullptr);
            if (field) paths->push_back(fs::path(field->GetLabelText().utf8_string()).filename().string());
            d->EndModal(answer);
        };
    }
    GroupTreeNode Map(const char* name) { return Node("Map Files (.MAP)", name); }
    wxUIActionSimulator sim_;
};

TEST_F(MultiExtractTest, SelectedEntriesGoIntoThePickedFolderInTreeOrder) {
    OpenGroup({{"D.MAP", "dddd"}, {"B.MAP", "bb"}, {"A.MAP", "a"}, {"C.MAP", "ccc"}, {"X.TXT", "x"}});
    ASSERT_EQ(Texts(Node("Map Files (.MAP)")), (std::vector<std::string>{"A.MAP", "B.MAP", "C.MAP", "D.MAP"}));
    View().OptionsDialog().m_strDefaultDir = wxString::FromUTF8(dir_.string());
    View().OptionsDialog().m_bUseDefaultDir = 1;
    // B, then Shift+Up to A, then Ctrl+click on D: selected in another order than the tree's.
    Select(Map("B.MAP"));
    FocusTree();
    sim_.Char(WXK_UP, wxMOD_SHIFT);
    ASSERT_TRUE(PumpUntil([&] { return Tree().Selection().size() == 2; }, 2000));
    CtrlClick(Map("D.MAP"));
    ASSERT_EQ(Tree().Selection(), (std::vector<GroupTreeNode>{Map("A.MAP"), Map("B.MAP"), Map("D.MAP")}));

    // The filetype box counts the selection; no single file's size.
    EXPECT_EQ(View().Panel().fileSize, "");
    EXPECT_EQ(View().Panel().totalFiles, "3");
    EXPECT_EQ(View().Panel().totalSize, "7");
    EXPECT_TRUE(frame_->IsCommandEnabled(WxId(ID_EXTRACT_FILE)));
    EXPECT_FALSE(frame_->IsCommandEnabled(WxId(ID_EXTRACT_FILETYPE)));

    const fs::path folder = Out("maps");
    for (const char* name : {"A.MAP", "B.MAP", "D.MAP"}) WriteFile(folder / name, "old");
    ModalAnswerer answers;
    wxString initial, caption;
    std::vector<std::string> prompted;
    answers.Interact(PickFolder(folder, {}, &initial, &caption));
    for (int i = 0; i < 3; ++i) answers.Interact(Answer(IDYES, &prompted));
    PressExtractFile(answers);
    EXPECT_EQ(answers.Unexpected(), 0);
    EXPECT_EQ(caption, "Extraction Destination");
    EXPECT_EQ(initial, wxString::FromUTF8(dir_.string()));
    EXPECT_EQ(prompted, (std::vector<std::string>{"A.MAP", "B.MAP", "D.MAP"}));
    EXPECT_EQ(ReadFile(folder / "A.MAP"), "a");
    EXPECT_EQ(ReadFile(folder / "B.MAP"), "bb");
    EXPECT_EQ(ReadFile(folder / "D.MAP"), "dddd");
    EXPECT_FALSE(fs::exists(folder / "C.MAP"));
    EXPECT_FALSE(fs::exists(folder / "X.TXT"));
    // Measured against the selection's 7 bytes, not the category's 10.
    EXPECT_EQ(View().Progress().GetValue(), 100);
}

// The overwrite prompt across the selected entries: Yes to All covers the
// rest, Cancel ends the batch, No keeps a file.
TEST_F(MultiExtractTest, OverwritePromptActsAcrossTheSelectedEntries) {
    OpenGroup({{"A.MAP", "new-a"}, {"B.MAP", "new-b"}, {"C.MAP", "new-c"}, {"D.MAP", "new-d"}});
    const struct {
        const char* name;
        std::vector<int> answers;
        std::vector<std::string> prompted;
        std::vector<const char*> expected;  // B, C, D
    } cases[] = {
        {"yes to all", {IDC_YES_TO_ALL}, {"B.MAP"}, {"new-b", "new-c", "new-d"}},
        {"no, yes to all", {IDNO, IDC_YES_TO_ALL}, {"B.MAP", "C.MAP"}, {"old", "new-c", "new-d"}},
        {"yes, cancel", {IDYES, IDCANCEL}, {"B.MAP", "C.MAP"}, {"new-b", "old", "old"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = Out(c.name);
        for (const char* name : {"B.MAP", "C.MAP", "D.MAP"}) WriteFile(folder / name, "old");
        SelectWithShiftDown(Map("B.MAP"), 2);
        ModalAnswerer answers;
        std::vector<std::string> prompted;
        answers.Interact(PickFolder(folder));
        for (int answer : c.answers) answers.Interact(Answer(answer, &prompted));
        PressExtractFile(answers);
        EXPECT_EQ(answers.Unexpected(), 0);
        EXPECT_EQ(prompted, c.prompted);
        const char* names[] = {"B.MAP", "C.MAP", "D.MAP"};
        for (int i = 0; i < 3; ++i) EXPECT_EQ(ReadFile(folder / names[i]), c.expected[i]) << names[i];
        EXPECT_FALSE(fs::exists(folder / "A.MAP"));
    }
}

// The middle entry is cut short: Error 003, as for a filetype; the entries
// after it are not written.
TEST_F(MultiExtractTest, ShortReadInTheMiddleStopsWithError003) {
    OpenGroup({{"A.ART", "aaaa"}, {"C.ART", "cc"}, {"B.ART", std::string(10, 'b'), 40000}});
    SelectWithShiftDown(Node("Art Files (.ART)", "A.ART"), 2);
    const fs::path folder = Out();
    ModalAnswerer answers;
    answers.Interact(PickFolder(folder)).Return(wxID_OK);
    PressExtractFile(answers);
    EXPECT_EQ(answers.Unexpected(), 0);
    ASSERT_EQ(answers.SeenDialogs().size(), 2u);
    EXPECT_EQ(answers.SeenDialogs()[1].message, kError003Box);
    EXPECT_EQ(answers.SeenDialogs()[1].title, "Unexpected End of File");
    EXPECT_EQ(ReadFile(folder / "A.ART"), "aaaa");
    EXPECT_TRUE(fs::exists(folder / "B.ART"));
    EXPECT_FALSE(fs::exists(folder / "C.ART"));
}

// Names that cannot be files in the folder are passed over and listed once,
// after the rest; the selection is read after the picker closes.
TEST_F(MultiExtractTest, PassedOverEntriesAndTheSelectionAfterThePicker) {
    OpenGroup({{"A.MAP", "a"}, {"../EVIL.MAP", "evil"}, {"Z.MAP", "z"}, {"Q.TXT", "q"}, {"R.TXT", "r"}});
    SelectWithShiftDown(Map("../EVIL.MAP"), 2);  // EVIL, A, Z in tree order
    const fs::path folder = Out("maps");
    ModalAnswerer answers;
    answers.Interact(PickFolder(folder)).Return(wxID_OK);
    PressExtractFile(answers);
    ASSERT_EQ(answers.SeenDialogs().size(), 2u);
    EXPECT_EQ(answers.SeenDialogs()[1].title, "Entries Not Extracted");
    EXPECT_NE(answers.SeenDialogs()[1].message.find("../EVIL.MAP"), wxString::npos);
    EXPECT_EQ(ReadFile(folder / "A.MAP"), "a");
    EXPECT_EQ(ReadFile(folder / "Z.MAP"), "z");
    EXPECT_FALSE(fs::exists(dir_ / "EVIL.MAP"));

    // While the picker is open the user selects one text entry instead: it
    // goes into the picked folder.
    SelectWithShiftDown(Map("A.MAP"), 1);
    const fs::path texts = Out("texts");
    answers.Interact(PickFolder(texts, [this] { Select(Node("Text Files (.TXT)", "Q.TXT")); }));
    PressExtractFile(answers);
    EXPECT_EQ(ReadFile(texts / "Q.TXT"), "q");
    EXPECT_FALSE(fs::exists(texts / "R.TXT"));
    EXPECT_FALSE(fs::exists(texts / "A.MAP"));
}

// One entry selected keeps Save As; a selection that mixes a category with
// entries enables neither extraction and shows nothing in the panel.
TEST_F(MultiExtractTest, OneEntryKeepsSaveAsAndAMixedSelectionExtractsNothing) {
    OpenGroup({{"A.MAP", "one"}, {"B.MAP", "two"}});
    UseDefaultFolder(Out());
    Select(Map("B.MAP"));
    FocusTree();
    EXPECT_EQ(View().Panel().fileSize, "3");
    {
        ModalAnswerer answers;
        PassFileDialog(answers);
        SaveDialogSeen seen;
        answers.Interact(SaveAs("b.bin", &seen));
        PressExtractFile(answers);
        EXPECT_EQ(answers.Unexpected(), 0);
        EXPECT_EQ(seen.file, "B.MAP");
        EXPECT_EQ(ReadFile(Out() / "b.bin"), "two");
    }

    CtrlClick(Node("Map Files (.MAP)"));
    ASSERT_EQ(Tree().Selection(), (std::vector<GroupTreeNode>{Node("Map Files (.MAP)"), Map("B.MAP")}));
    EXPECT_FALSE(frame_->IsCommandEnabled(WxId(ID_EXTRACT_FILE)));
    EXPECT_FALSE(frame_->IsCommandEnabled(WxId(ID_EXTRACT_FILETYPE)));
    EXPECT_EQ(View().Panel().fileSize, "");
    EXPECT_EQ(View().Panel().totalFiles, "");
    ModalAnswerer none;
    FocusTree();
    sim_.Char('E', wxMOD_CONTROL);
    sim_.Char('F', wxMOD_CONTROL);
    PumpUntil([] { return false; }, 300);
    EXPECT_TRUE(none.SeenDialogs().empty());
}

}  // namespace
