// The load step's core over a real file: GroupFileSource and
// LoadGroupDirectory give what the reader gives over memory.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "group_file_source.h"
#include "group_fixture.h"
#include "group_loader.h"
#include "test_doubles.h"
#include "tree_invariants.h"

namespace quarvo {
namespace {

using fixture::Entry;
using fixture::FixtureEntry;
using fixture::GroupBytes;
using fixture::TempDir;
using test::CatalogueMismatch;
using test::ReadDirectory;
using test::StrictMemorySource;

const std::vector<FixtureEntry> kEntries = {
    Entry("TILES001.ART", "art1"), Entry("E2L1.MAP", "m2"),  Entry("GAME.CON", "con"),
    Entry("tiles000.ART", "art0"), Entry("E1L1.MAP", "m1"),  Entry("BOOM.VOC", "v"),
    Entry("README", "text"),       Entry("SCREAM.WAV", "w"), Entry("", "")};

// Every buffer size, every cut of the file: the same entries and status as in memory.
TEST(GroupFileSource, SameAsMemoryForEveryBufferSizeAndCut) {
    // Each cut is written to its own file and read once from memory through ReadDirectory, giving
    // the status and entries that every buffer size over that file must reproduce.
    TempDir dir;
    const std::string full = GroupBytes(kEntries);
    // The header and each record take 16 bytes, so with nine entries the directory ends at 160.
    // The cuts fall at 0, inside the header (11, 12, 14), on the first record's edge (16),
    // mid-record (40), one byte short of the directory's end (159), at its end (160), and at the
    // whole file.
    for (std::size_t length : {std::size_t{0}, std::size_t{11}, std::size_t{12}, std::size_t{14}, std::size_t{16},
                               std::size_t{40}, std::size_t{16 * 10 - 1}, std::size_t{16 * 10}, full.size()}) {
        const std::string cut = full.substr(0, length);
        const std::string path = dir.Write("G" + std::to_string(length) + ".GRP", cut);
        StrictMemorySource memory(cut);
        const auto expected = ReadDirectory(memory);
        // Buffers smaller than a record, not dividing 16, exactly 16, and far larger make records
        // straddle refills in every way.
        for (std::size_t bufferSize : {1, 3, 12, 16, 17, 4096, 64 * 1024}) {
            SCOPED_TRACE("length " + std::to_string(length) + ", buffer " + std::to_string(bufferSize));
            // A new handle and source for each buffer size, so no read position or buffered bytes
            // carry over between runs.
            GroupFile file(path);
            GroupFileSource source(file, bufferSize);
            std::vector<GroupEntry> entries;
            const auto status = ReadGroupDirectory(source, [&](const GroupEntry& e) { entries.push_back(e); });
            EXPECT_EQ(status, expected.status);
            // ASSERT rather than EXPECT, so the loop below never indexes past the expected
            // entries.
            ASSERT_EQ(entries.size(), expected.entries.size());
            for (std::size_t i = 0; i < entries.size(); ++i) {
                EXPECT_EQ(entries[i].name, expected.entries[i].name);
                EXPECT_EQ(entries[i].size, expected.entries[i].size);
                EXPECT_EQ(entries[i].offset, expected.entries[i].offset);
            }
        }
    }
}

TEST(LoadGroupDirectory, FillsTreeInFinalOrder) {
    TempDir dir;
    GroupFile file(dir.Write("DUKE.GRP", GroupBytes(kEntries)));
    MemoryGroupTree tree;
    FiletypeCatalogue catalogue;
    const DirectoryLoad load = LoadGroupDirectory(file, tree, catalogue);
    EXPECT_EQ(load.status, DirectoryStatus::Complete);
    EXPECT_EQ(load.entryCount, kEntries.size());

    std::vector<GroupEntry> entries;
    const auto offsets = fixture::ExpectedOffsets(kEntries);
    // The fixture's offsets fit in int32 for this small group, matching GroupEntry's offset type.
    for (std::size_t i = 0; i < kEntries.size(); ++i)
        entries.push_back({kEntries[i].name, kEntries[i].size, static_cast<std::int32_t>(offsets[i])});
    EXPECT_EQ(CatalogueMismatch(tree, catalogue, entries), "");
    ASSERT_EQ(tree.TopLevel().size(), 5u);
    EXPECT_EQ(tree.TopLevel()[0]->text, "Art Files (.ART)");
    // "tiles000.ART" leads its category although "TILES001.ART" comes first in the directory:
    // folded to small letters the names tie up to '0' against '1'.
    EXPECT_EQ(tree.TopLevel()[0]->children[0]->text, "tiles000.ART");
}

// The load reads from the start whatever the handle's position.
TEST(LoadGroupDirectory, ReadsFromTheStart) {
    TempDir dir;
    GroupFile file(dir.Write("DUKE.GRP", GroupBytes(kEntries)));
    char skip[20];
    // Reading 20 bytes leaves the handle past the 16-byte header and inside the first record.
    ASSERT_EQ(file.Read(skip, sizeof skip), sizeof skip);
    MemoryGroupTree tree;
    FiletypeCatalogue catalogue;
    EXPECT_EQ(LoadGroupDirectory(file, tree, catalogue).entryCount, kEntries.size());
}

// A second load into a fresh tree forgets the first tree's category nodes.
TEST(LoadGroupDirectory, ReloadResetsCategoryNodes) {
    TempDir dir;
    GroupFile first(dir.Write("A.GRP", GroupBytes(kEntries)));
    GroupFile second(dir.Write("B.GRP", GroupBytes({Entry("E3L1.MAP", "m3")})));
    MemoryGroupTree tree;
    FiletypeCatalogue catalogue;
    LoadGroupDirectory(first, tree, catalogue);
    // The same catalogue is reused after the tree is cleared, so any node it kept from the first
    // load would show up as a mismatch.
    tree.Clear();
    const DirectoryLoad load = LoadGroupDirectory(second, tree, catalogue);
    EXPECT_EQ(load.entryCount, 1u);
    // Size 2 is the length of "m3"; offset 32 is the 16-byte header plus the single 16-byte
    // record.
    EXPECT_EQ(CatalogueMismatch(tree, catalogue, {{"E3L1.MAP", 2, 32}}), "");
}

TEST(LoadGroupDirectory, WrongSignatureLeavesTreeEmpty) {
    TempDir dir;
    std::string bytes = GroupBytes(kEntries);
    // Changing the first byte breaks the signature while leaving the rest of the file intact.
    bytes[0] = 'q';
    GroupFile file(dir.Write("BAD.GRP", bytes));
    MemoryGroupTree tree;
    FiletypeCatalogue catalogue;
    const DirectoryLoad load = LoadGroupDirectory(file, tree, catalogue);
    EXPECT_EQ(load.status, DirectoryStatus::WrongSignature);
    EXPECT_EQ(load.entryCount, 0u);
    EXPECT_TRUE(tree.TopLevel().empty());
}

TEST(LoadGroupDirectory, IncompleteKeepsEntriesReadInFull) {
    TempDir dir;
    // 16*4+7 keeps the header, three whole records and 7 bytes of the fourth, so exactly three
    // entries are read in full.
    const std::string bytes = GroupBytes(kEntries).substr(0, 16 * 4 + 7);
    GroupFile file(dir.Write("CUT.GRP", bytes));
    MemoryGroupTree tree;
    FiletypeCatalogue catalogue;
    const DirectoryLoad load = LoadGroupDirectory(file, tree, catalogue);
    EXPECT_EQ(load.status, DirectoryStatus::Incomplete);
    EXPECT_EQ(load.entryCount, 3u);
    // Only the tree's shape is checked, as the catalogue holds just the three entries read.
    EXPECT_EQ(test::StructureViolation(tree), "");
}

}  // namespace
}  // namespace quarvo
