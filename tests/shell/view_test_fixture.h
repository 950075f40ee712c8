#pragma once
// Shared by the document and view tests: small group files written on the
// spot, and the real main frame with the document and the view.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/fileconf.h>
#include <wx/gauge.h>
#include <wx/toplevel.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "group_fixture.h"
#include "group_tree.h"
#include "group_tree_nodes.h"
#include "main_frame.h"
#include "modal_answerer.h"
#include "quarvo_doc.h"
#include "quarvo_view.h"
#include "framework/recent_file_list.h"
#include "framework/settings_store.h"

namespace fs = std::filesystem;

// The group and extraction error boxes, word for word as the user reads
// them, written here apart from the core's constants.
#define QUARVO_TEST_ERRORS_LIST_HINT \
    "\n\nFor more information on this error, select the\nProgram Errors List option in the help menu."
inline const wxString kError001Box = "Error 001 - File signature is invalid." QUARVO_TEST_ERRORS_LIST_HINT;
inline const wxString kError002Box =
    "Error 002 - Unexpected end of file during file extraction." QUARVO_TEST_ERRORS_LIST_HINT;
inline const wxString kError003Box =
    "Error 003 - Unexpected end of file during filetype extraction." QUARVO_TEST_ERRORS_LIST_HINT;
inline const wxString kError004Box = "Error 004 - File directory is incomplete." QUARVO_TEST_ERRORS_LIST_HINT;
inline const wxString kShortReadTitle = "Unexpected End of File";

struct FixtureEntry {
    FixtureEntry(std::string n, std::string d, std::optional<std::int32_t> stored = std::nullopt)
        : name(std::move(n)), data(std::move(d)), storedSize(stored) {}
    std::string name;  // raw bytes, at most 12
    std::string data;
    std::optional<std::int32_t> storedSize;  // when the directory lies about it
};

// Signature, count, directory and data, in that order. `count` overrides the
// number of entries announced.
inline std::string GroupBytes(const std::vector<FixtureEntry>& entries,
                              std::optional<std::int32_t> count = std::nullopt) {
    std::vector<quarvo::fixture::FixtureEntry> stored;
    for (const FixtureEntry& e : entries)
        stored.push_back({e.name, e.storedSize.value_or(static_cast<std::int32_t>(e.data.size())), e.data});
    return quarvo::fixture::GroupBytes(stored, count.value_or(static_cast<std::int32_t>(entries.size())));
}

inline void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A temporary folder, the real frame with its document and view, and a fresh
// settings store for each test.
class ViewTest : public testing::Test {
protected:
    void SetUp() override {
        // The file chooser keeps its settings in memory, not in a desktop session.
        ::setenv("GSETTINGS_BACKEND", "memory", 1);
        static int serial = 0;
        dir_ = fs::path(TestHome()) / ("case" + std::to_string(++serial));
        fs::create_directories(dir_);
        wxConfigBase* config = new wxFileConfig(wxString(), wxString(),
                                                wxString::FromUTF8((dir_ / "settings.conf").string()));
        SetProfile(std::make_unique<CSettingsStore>(std::unique_ptr<wxConfigBase>(config)));
        frame_ = new CMainFrame(document_, recent_);
        wxTheApp->SetTopWindow(frame_);
        frame_->Show();
        PumpUntil([this] { return frame_->IsShownOnScreen(); }, 200);
    }
    void TearDown() override {
        wxWindow* frame = frame_;
        frame_->Destroy();
        wxTheApp->SetTopWindow(nullptr);
        EXPECT_TRUE(PumpUntil([frame] { return !wxTopLevelWindows.Find(frame); }, 2000))
            << "the frame was not deleted";
        SetProfile(nullptr);
    }

    fs::path Write(const std::string& name, const std::string& bytes) {
        const fs::path path = dir_ / name;
        WriteFile(path, bytes);
        return path;
    }
    CQuarvoDoc::OpenResult Open(const fs::path& path) {
        return document_.OpenDocumentFile(wxString::FromUTF8(path.string()));
    }

    CQuarvoView& View() { return *frame_->GetView(); }
    CQuarvoDoc& Document() { return document_; }
    CGroupTree& Tree() { return View().GroupTree(); }
    wxWindow* TreeWindow() { return Tree().Window(); }

    // The top-level node with the label, or the entry with the name under it.
    GroupTreeNode Node(const wxString& category, const wxString& entry = wxString()) {
        const GroupTreeNode node = FindNode(Tree(), category, entry);
        if (!node.IsOk()) ADD_FAILURE() << "no node " << category << " / " << entry;
        return node;
    }
    void Select(GroupTreeNode node) { Tree().Select(node); }
    // Gives the tree the keyboard focus (its window, or the child of it that
    // takes the keys), as a click would.
    void FocusTree() {
        TreeWindow()->SetFocus();
        ASSERT_TRUE(PumpUntil([this] { return TreeHasFocus(); }));
    }
    bool TreeHasFocus() {
        for (wxWindow* w = wxWindow::FindFocus(); w; w = w->GetParent())
            if (w == TreeWindow()) return true;
        return false;
    }

    // Texts of the top level, or of one category's children.
    std::vector<std::string> Texts(GroupTreeNode parent = GroupTreeNode()) { return NodeTexts(Tree(), parent); }

    fs::path dir_;
    RecentFileList recent_;
    CQuarvoDoc document_{recent_};
    CMainFrame* frame_ = nullptr;
};
