// The in-memory tree's sort keeps to the collation: its precomputed keys
// must order texts exactly as TreeTextLess does, stably.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "memory_group_tree.h"

namespace {

// Appends every text as a top-level child (null parent), sorts only the top level, then reads the
// texts back in the tree's order.
std::vector<std::string> SortedByTree(const std::vector<std::string>& texts) {
    quarvo::MemoryGroupTree tree;
    for (const auto& t : texts) tree.AppendChild(nullptr, t);
    tree.SortChildren(nullptr);
    std::vector<std::string> out;
    for (const auto& item : tree.TopLevel()) out.push_back(item->text);
    return out;
}

std::vector<std::string> SortedByCollation(std::vector<std::string> texts) {
    // stable_sort keeps texts that TreeTextLess finds equal in their input order, so the
    // whole-vector comparison checks where equal-comparing texts end up as well as the order of
    // the rest.
    std::stable_sort(texts.begin(), texts.end(), quarvo::TreeTextLess);
    return texts;
}

TEST(MemoryTreeSort, TableOfAwkwardTexts) {
    // Case folding, prefixes, punctuation against letters, bytes above 0x7F,
    // texts past the key's 16 bytes that differ only there, equal-folded pairs.
    const std::vector<std::string> texts = {
        "e1l1.MAP", "E1L1.MAP", "E1L10.MAP", "E1L1", "_ZOO.MAP", "zoo.map", "\xC9T\xC9.MAP",
        "Z", "", "a", "A", "Miscellaneous Files", "Map Files (.MAP)", "Map Files (.MAP)x",
        "Map Files (.MAP)", "Sound Files (.VOC & .WAV)", "Sound Files (.VOC & .WAX)", "[1].MAP",
    };
    EXPECT_EQ(SortedByTree(texts), SortedByCollation(texts));
}

TEST(MemoryTreeSort, RandomTextsMatchTheCollation) {
    // A fixed seed gives the same 50 rounds on every run, so a failing round can be reproduced by
    // its number.
    std::mt19937 random(1234);
    const std::string alphabet = "aAbBzZ09._~ \x80\xC9\xE9\xD7\xF7\x8A\x9A\x9F\xFF";
    for (int round = 0; round < 50; ++round) {
        std::vector<std::string> texts(200);
        for (auto& t : texts) {
            // Lengths run from 0 to 19, so empty texts and texts longer than 16 bytes both come
            // up, along with many short duplicates from the small alphabet.
            t.resize(random() % 20);
            for (auto& c : t) c = alphabet[random() % alphabet.size()];
        }
        ASSERT_EQ(SortedByTree(texts), SortedByCollation(texts)) << "round " << round;
    }
}

TEST(MemoryTreeSort, DeletedNodeTakesItsKeyAlong) {
    quarvo::MemoryGroupTree tree;
    tree.AppendChild(nullptr, "b");
    auto* gone = tree.AppendChild(nullptr, "a");
    tree.AppendChild(nullptr, "c");
    // Three nodes remain. The expected A, b, c shows each is placed by its own text, with nothing
    // of the deleted "a" left to misorder them.
    tree.DeleteNode(gone);
    tree.AppendChild(nullptr, "A");
    tree.SortChildren(nullptr);
    std::vector<std::string> order;
    for (const auto& item : tree.TopLevel()) order.push_back(item->text);
    EXPECT_EQ(order, (std::vector<std::string>{"A", "b", "c"}));
}

}  // namespace
