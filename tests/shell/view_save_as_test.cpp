// Extract Selected File's Save As on the real view: the file name it
// suggests, and the folder it opens in, whatever the entry is called.
#include "view_test_fixture.h"

#include <wx/filedlg.h>

#include "selection_panel.h"

namespace {

// The name offered for an entry is a plain file name, by the batch's rule.
TEST(SuggestedFileName, IsAPlainFileNameOnly) {
    const struct { const char* entry; const char* offered; } cases[] = {
        {"E1L1.MAP", "E1L1.MAP"},
        {"/etc/x.MAP", "x.MAP"},
        {"../X.MAP", "X.MAP"},
        {"A\\B.MAP", "B.MAP"},
        {"..\\..\\C.MAP", "C.MAP"},
        {"/", ""},
        {"SUB/", ""},
        {"..", ""},
        {".", ""},
        {"A/..", ""},
        {"", ""},
        {"...", "..."},  // a plain name, if an odd one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(SuggestedFileName(c.entry), c.offered);
        const std::string sep(1, quarvo::kPathSeparator);
        EXPECT_EQ(SuggestedExtractName("OUT", true, c.entry), "OUT" + sep + c.offered);
        EXPECT_EQ(SuggestedExtractName("OUT", false, c.entry), c.offered);
    }
}

struct SaveAsSeen {
    wxString directory, file;
};

// Notes what Save As offers and confirms it, typing `typed` when given.
std::function<void(wxDialog*)> ConfirmSaveAs(SaveAsSeen& seen, const std::string& typed = {}) {
    return [&seen, typed](wxDialog* dialog) {
        auto* save = dynamic_cast<wxFileDialog*>(dialog);
        ASSERT_NE(save, nullptr);
        seen.directory = save->GetDirectory();
        seen.file = save->GetFilename();
        if (!typed.empty()) save->SetFilename(wxString::FromUTF8(typed));
        save->EndModal(wxID_OK);
    };
}

// An entry whose name holds a folder part opens Save As in the default folder
// with only a plain file name, and confirming it writes into that folder.
TEST_F(ViewTest, EntryNameNeverChoosesTheSaveAsFolder) {
    const struct {
        const char* entry;
        const char* offered;
        const char* typed;  // empty: the offered name is confirmed
    } cases[] = {
        {"PLAIN.MAP", "PLAIN.MAP", ""},
        {"/etc/x.MAP", "x.MAP", ""},
        {"../X.MAP", "X.MAP", ""},
        {"..\\Y.MAP", "Y.MAP", ""},
        {"..", "", "typed.bin"},
    };
    std::vector<FixtureEntry> entries;
    for (const auto& c : cases) entries.push_back({c.entry, std::string("data of ") + c.entry});
    ASSERT_EQ(Open(Write("NAMES.GRP", GroupBytes(entries))), CQuarvoDoc::OpenResult::Loaded);
    const fs::path out = dir_ / "deep" / "out";
    fs::create_directories(out);
    View().OptionsDialog().m_strDefaultDir = wxString::FromUTF8(out.string());
    View().OptionsDialog().m_bUseDefaultDir = 1;

    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        const wxString category = std::string(c.entry) == ".." ? "Miscellaneous Files" : "Map Files (.MAP)";
        Select(Node(category, wxString::FromUTF8(c.entry)));
        ModalAnswerer answers;
        SaveAsSeen seen;
        PassFileDialog(answers);
        answers.Interact(ConfirmSaveAs(seen, c.typed));
        View().OnExtractFile();
        EXPECT_TRUE(answers.AllAnswered());
        EXPECT_EQ(answers.Unexpected(), 0);
        EXPECT_EQ(seen.file, c.offered);
        EXPECT_TRUE(fs::equivalent(seen.directory.utf8_string(), out)) << seen.directory;
        const std::string written = *c.typed ? c.typed : c.offered;
        EXPECT_EQ(ReadFile(out / written), std::string("data of ") + c.entry);
    }
    // Nothing landed beside the default folder or above it.
    for (const fs::path& folder : {dir_, dir_ / "deep"})
        for (const auto& item : fs::directory_iterator(folder))
            EXPECT_TRUE(item.is_directory() || item.path().extension() == ".GRP" ||
                        item.path().filename() == "settings.conf")
                << item.path();
}

// Without the default folder the dialog opens where it would for any plain
// name: an entry's folder part is not the starting folder.
TEST_F(ViewTest, WithoutTheDefaultFolderSaveAsOpensWhereAPlainNameWould) {
    ASSERT_EQ(Open(Write("ETC.GRP", GroupBytes({{"/etc/x.MAP", "x"}, {"PLAIN.MAP", "p"}}))),
              CQuarvoDoc::OpenResult::Loaded);
    View().OptionsDialog().m_bUseDefaultDir = 0;
    SaveAsSeen plain, rooted;
    for (auto [entry, seen] : {std::pair{"PLAIN.MAP", &plain}, std::pair{"/etc/x.MAP", &rooted}}) {
        Select(Node("Map Files (.MAP)", entry));
        ModalAnswerer answers;
        PassFileDialog(answers);
        answers.Interact([seen](wxDialog* dialog) {
            seen->directory = static_cast<wxFileDialog*>(dialog)->GetDirectory();
            seen->file = static_cast<wxFileDialog*>(dialog)->GetFilename();
            dialog->EndModal(wxID_CANCEL);
        });
        View().OnExtractFile();
        EXPECT_TRUE(answers.AllAnswered());
    }
    EXPECT_EQ(plain.file, "PLAIN.MAP");
    EXPECT_EQ(rooted.file, "x.MAP");
    EXPECT_EQ(rooted.directory, plain.directory);
}

// Without the default folder, Save As starts where the last one saved in
// this run; a cancelled one changes nothing, and the default folder, when it
// is on, comes first.
TEST_F(ViewTest, SaveAsStartsInTheFolderLastSavedIn) {
    ASSERT_EQ(Open(Write("LAST.GRP", GroupBytes({{"A.MAP", "a"}, {"B.MAP", "b"}}))),
              CQuarvoDoc::OpenResult::Loaded);
    const fs::path chosen = dir_ / "chosen", other = dir_ / "other", byDefault = dir_ / "default";
    for (const fs::path& folder : {chosen, other, byDefault}) fs::create_directories(folder);
    View().OptionsDialog().m_strDefaultDir = wxString::FromUTF8(byDefault.string());
    const struct {
        const char* what;
        int useDefault;
        fs::path saveIn;   // empty: cancelled
        fs::path startsIn; // empty: anywhere but the folders above
    } steps[] = {
        {"first", 0, chosen, {}},
        {"after saving", 0, {}, chosen},
        {"after a cancel", 0, other, chosen},
        {"the default folder on", 1, {}, byDefault},
        {"the default folder off again", 0, {}, other},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        View().OptionsDialog().m_bUseDefaultDir = step.useDefault;
        Select(Node("Map Files (.MAP)", "A.MAP"));
        ModalAnswerer answers;
        wxString startedIn;
        PassFileDialog(answers);
        answers.Interact([&](wxDialog* dialog) {
            auto* save = static_cast<wxFileDialog*>(dialog);
            startedIn = save->GetDirectory();
            if (step.saveIn.empty()) {
                dialog->EndModal(wxID_CANCEL);
                return;
            }
            const wxString path = wxString::FromUTF8((step.saveIn / "a.bin").string());
            save->SetPath(path);
            EXPECT_TRUE(PumpUntil([&] { return save->GetPath() == path; })) << save->GetPath();
            dialog->EndModal(wxID_OK);
        });
        View().OnExtractFile();
        EXPECT_TRUE(answers.AllAnswered());
        if (step.startsIn.empty()) {
            for (const fs::path& folder : {chosen, other, byDefault})
                EXPECT_NE(startedIn, wxString::FromUTF8(folder.string()));
        } else {
            std::error_code ignored;
            EXPECT_TRUE(fs::equivalent(startedIn.utf8_string(), step.startsIn, ignored)) << startedIn;
        }
        if (!step.saveIn.empty()) {
            EXPECT_EQ(ReadFile(step.saveIn / "a.bin"), "a");
        }
    }
}

}  // namespace
