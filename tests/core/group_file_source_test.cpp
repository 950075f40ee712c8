// The reader over a real file: GroupFileSource gives what the reader gives
// over memory.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "group_file_source.h"
#include "group_fixture.h"
#include "test_doubles.h"

namespace quarvo {
namespace {

using fixture::Entry;
using fixture::FixtureEntry;
using fixture::GroupBytes;
using fixture::TempDir;
using test::ReadDirectory;
using test::StrictMemorySource;

// Nine entries in unsorted, mixed-case order, ending with one that has an empty name and no data;
// the directory takes 16 * (9 + 1) = 160 bytes.
const std::vector<FixtureEntry> kEntries = {
    Entry("TILES001.ART", "art1"), Entry("E2L1.MAP", "m2"),  Entry("GAME.CON", "con"),
    Entry("tiles000.ART", "art0"), Entry("E1L1.MAP", "m1"),  Entry("BOOM.VOC", "v"),
    Entry("README", "text"),       Entry("SCREAM.WAV", "w"), Entry("", "")};

// Every buffer size, every cut of the file: the same entries and status as in memory.
TEST(GroupFileSource, SameAsMemoryForEveryBufferSizeAndCut) {
    TempDir dir;
    const std::string full = GroupBytes(kEntries);
    // The cuts fall inside the signature (11), exactly at its end (12), inside the count (14), at
    // the end of the header (16), halfway through the second entry (40), one byte short of the
    // full directory (159), at the directory's end with no data (160), and at the whole file.
    for (std::size_t length : {std::size_t{0}, std::size_t{11}, std::size_t{12}, std::size_t{14}, std::size_t{16},
                               std::size_t{40}, std::size_t{16 * 10 - 1}, std::size_t{16 * 10}, full.size()}) {
        const std::string cut = full.substr(0, length);
        const std::string path = dir.Write("G" + std::to_string(length) + ".GRP", cut);
        StrictMemorySource memory(cut);
        // The expected status and entries come from the in-memory reader over the same bytes, so
        // the file source is checked only for agreeing with it.
        const auto expected = ReadDirectory(memory);
        // The buffer sizes include sizes smaller than a field, sizes close to the 16-byte entry
        // size, an unaligned 17, and sizes larger than the whole file.
        for (std::size_t bufferSize : {1, 3, 12, 16, 17, 4096, 64 * 1024}) {
            SCOPED_TRACE("length " + std::to_string(length) + ", buffer " + std::to_string(bufferSize));
            // The file is opened again for each buffer size, so one pass's reads do not affect the
            // next.
            GroupFile file(path);
            GroupFileSource source(file, bufferSize);
            std::vector<GroupEntry> entries;
            const auto status = ReadGroupDirectory(source, [&](const GroupEntry& e) { entries.push_back(e); });
            EXPECT_EQ(status, expected.status);
            // ASSERT stops the pass when the counts differ, before the loop indexes past the
            // shorter vector.
            ASSERT_EQ(entries.size(), expected.entries.size());
            for (std::size_t i = 0; i < entries.size(); ++i) {
                EXPECT_EQ(entries[i].name, expected.entries[i].name);
                EXPECT_EQ(entries[i].size, expected.entries[i].size);
                EXPECT_EQ(entries[i].offset, expected.entries[i].offset);
            }
        }
    }
}

}  // namespace
}  // namespace quarvo
