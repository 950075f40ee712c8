// Type-ahead over the tree's visible nodes: where each typed text lands,
// from where the search starts, and how keys combine over time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file_layer.h"
#include "group_fixture.h"
#include "group_listing.h"
#include "group_tree_search.h"

namespace {

using quarvo::fixture::Entry;

// Art (sorted by name, case folded) and Sound (directory order).
const std::vector<quarvo::fixture::FixtureEntry> kEntries = {
    Entry("BETA.ART", "1"),  Entry("ZED.VOC", "2"),    Entry("alpha.ART", "3"),  Entry("APPLE.VOC", "4"),
    Entry("ALPINE.ART", "5"), Entry("\xC9" "CLAIR.ART", "6"), Entry("AXE.VOC", "7"), Entry("Beta2.ART", "8"),
};

class TreeSearch : public testing::Test {
protected:
    void SetUp() override {
        quarvo::GroupFile file(dir_.Write("SEARCH.GRP", quarvo::fixture::GroupBytes(kEntries)));
        listing_ = quarvo::ListGroup(file);
        ASSERT_EQ(listing_.categories.size(), 2u);
        ASSERT_EQ(listing_.categories[0].label, "Art Files (.ART)");
        ASSERT_EQ(Name({0, 0}), "alpha.ART");  // the order the search relies on
        ASSERT_EQ(Name({0, 4}), "\xC9" "CLAIR.ART");
        ASSERT_EQ(Name({1, 0}), "ZED.VOC");
    }
    std::string Name(GroupTreeNode node) const {
        if (!node.IsOk()) return "(none)";
        const quarvo::ListedCategory& category = listing_.categories[node.category];
        if (node.IsCategory()) return std::string(category.label);
        return std::string(listing_.entries[category.entries[node.position]].Name());
    }

    quarvo::fixture::TempDir dir_;
    quarvo::GroupListing listing_;
};

const GroupTreeNode kArt = GroupTreeNode::OfCategory(0);
const GroupTreeNode kSound = GroupTreeNode::OfCategory(1);

TEST_F(TreeSearch, FindsTheNextVisibleNodeBeginningWithTheText) {
    const std::vector<bool> both = {true, true}, none = {false, false}, sound = {false, true};
    const struct {
        std::vector<bool> expanded;
        GroupTreeNode from;
        bool includeFrom;
        std::string prefix;
        std::string found;
    } cases[] = {
        {none, {}, true, "s", "Sound Files (.VOC & .WAV)"},   // no cursor: from the top
        {none, kArt, true, "al", "(none)"},                   // a closed category's entries are not seen
        {both, kArt, true, "al", "alpha.ART"},                // sorted: binary search, case folded
        {both, kArt, true, "ALPI", "ALPINE.ART"},
        {both, kArt, true, "b", "BETA.ART"},
        {both, GroupTreeNode::OfEntry(0, 2), false, "b", "Beta2.ART"},
        {both, kArt, true, "\xE9" "c", "\xC9" "CLAIR.ART"},  // Windows-1252 letters fold too
        {both, kArt, true, "ap", "APPLE.VOC"},                // directory order in Sound
        {both, GroupTreeNode::OfEntry(1, 1), false, "a", "AXE.VOC"},
        {both, GroupTreeNode::OfEntry(1, 2), false, "a", "Art Files (.ART)"},  // round to the top
        {sound, GroupTreeNode::OfEntry(1, 2), false, "ax", "AXE.VOC"},  // the only match: the node itself
        {sound, GroupTreeNode::OfEntry(1, 2), true, "ax", "AXE.VOC"},
        {both, kSound, false, "so", "Sound Files (.VOC & .WAV)"},
        {both, kArt, true, "q", "(none)"},
        {both, kArt, true, "alpha.artx", "(none)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix);
        EXPECT_EQ(Name(FindVisibleNode(listing_, c.expanded, c.from, c.includeFrom, c.prefix)), c.found);
    }
}

TEST_F(TreeSearch, KeysTypedTogetherMakeOneTextAndARepeatedLetterMovesOn) {
    using namespace std::chrono_literals;
    const std::vector<bool> expanded = {true, true};
    const auto start = TreeTypeAhead::Clock::now();
    const struct {
        char key;
        std::chrono::milliseconds at;
        std::string found;
    } keys[] = {
        {'a', 0ms, "alpha.ART"},        // the first key looks past the cursor (Art's category)
        {'l', 100ms, "alpha.ART"},      // "al" from the cursor itself
        {'p', 200ms, "alpha.ART"},
        {'i', 300ms, "ALPINE.ART"},
        {'b', 1500ms, "BETA.ART"},      // a pause starts a new text
        {'b', 1600ms, "Beta2.ART"},     // the same letter again: the next node with it
        {'B', 1700ms, "BETA.ART"},      // and round again, letter case aside
        {'e', 1800ms, "BETA.ART"},      // "bbbe" begins no name: the cursor stays
        {'z', 3000ms, "ZED.VOC"},
    };
    TreeTypeAhead typeAhead;
    GroupTreeNode cursor = kArt;
    for (const auto& k : keys) {
        SCOPED_TRACE(std::string(1, k.key) + " at " + std::to_string(k.at.count()));
        const GroupTreeNode found = typeAhead.Type(k.key, start + k.at, listing_, expanded, cursor);
        if (found.IsOk()) cursor = found;
        EXPECT_EQ(Name(cursor), k.found);
    }
}

}  // namespace
