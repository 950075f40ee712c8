// The listing of a group file: the directory as one value, catalogued.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "group_fixture.h"
#include "file_layer.h"
#include "group_listing.h"
#include "listing_model.h"

namespace quarvo {
namespace {

using fixture::Entry;
using fixture::FixtureEntry;
using fixture::GroupBytes;
using fixture::TempDir;
using test::ListingMismatch;

// Builds the entries the listing should report. For two entries of sizes 2 and 1, the offsets are
// 16 * 3 = 48 and 50. Offsets are narrowed to int32 to fit GroupEntry.
std::vector<GroupEntry> Expected(const std::vector<FixtureEntry>& entries) {
    std::vector<GroupEntry> out;
    const auto offsets = fixture::ExpectedOffsets(entries);
    for (std::size_t i = 0; i < entries.size(); ++i)
        out.push_back({entries[i].name, entries[i].size, static_cast<std::int32_t>(offsets[i])});
    return out;
}

// The temporary folder outlives the GroupFile, because locals are destroyed in reverse order, so
// the file is closed before the folder is removed.
GroupListing ListBytes(const std::string& bytes) {
    TempDir dir;
    GroupFile file(dir.Write("LIST.GRP", bytes));
    char skip[20];  // the listing reads from the start whatever the position
    // Reads up to 20 bytes first so the position is no longer at the start; for shorter input the
    // expected count is the input's length.
    EXPECT_EQ(file.Read(skip, sizeof skip), std::min(sizeof skip, bytes.size()));
    return ListGroup(file);
}

// One catalogue scenario: the raw directory, plus the expected category labels and each category's
// first entry, both in display order.
struct ListingCase {
    const char* what;
    std::vector<FixtureEntry> entries;
    std::vector<std::string> labels;        // in display order
    std::vector<std::string> firstEntries;  // each category's first entry, in display order
};

TEST(ListGroup, CataloguesAsTheRulesSay) {
    // In the first case, README has no extension and the last entry has an empty name; both are
    // expected to fall under Miscellaneous Files.
    const ListingCase cases[] = {
        {"mixed categories, Misc between Map and Music",
         {Entry("TILES001.ART", "a1"), Entry("E2L1.MAP", "m2"), Entry("GAME.CON", "c"), Entry("tiles000.ART", "a0"),
          Entry("E1L1.MAP", "m1"), Entry("BOOM.VOC", "v"), Entry("README", "t"), Entry("GRABBAG.MID", "mid"),
          Entry("SCREAM.WAV", "w"), Entry("", "")},
         {"Art Files (.ART)", "CON Files (.CON)", "Map Files (.MAP)", "Miscellaneous Files", "Music Files (.MID)",
          "Sound Files (.VOC & .WAV)"},
         {"tiles000.ART", "GAME.CON", "E1L1.MAP", "README", "GRABBAG.MID", "BOOM.VOC"}},
        {"sorted categories fold case and keep equal names in directory order; others keep directory order",
         {Entry("B.MAP", "1"), Entry("a.MAP", "2"), Entry("A.MAP", "3"), Entry("Z.PAL", "4"), Entry("B.PAL", "5")},
         {"Map Files (.MAP)", "Palette Files (.PAL)"},
         {"a.MAP", "Z.PAL"}},
        {"Windows-1252 capitals fold to their small letters; a prefix sorts first",
         {Entry("\xC9T.ART", "1"), Entry("\xE9S.ART", "2"), Entry("AB.ART", "3"), Entry("ABC.ART", "4"),
          Entry("A.ART", "5")},
         {"Art Files (.ART)"},
         {"A.ART"}},
        {"an empty group", {}, {}, {}},
    };
    for (const ListingCase& c : cases) {
        SCOPED_TRACE(c.what);
        const GroupListing listing = ListBytes(GroupBytes(c.entries));
        EXPECT_EQ(listing.status, DirectoryStatus::Complete);
        // ListingMismatch returns an empty string when the listing's entries match the expected
        // names, sizes and offsets.
        EXPECT_EQ(ListingMismatch(listing, Expected(c.entries)), "");
        std::vector<std::string> labels, firstEntries;
        for (const ListedCategory& category : listing.categories) {
            labels.emplace_back(category.label);
            // at(0) throws on a category with no entries, so this loop also requires every listed
            // category to hold at least one entry.
            firstEntries.emplace_back(listing.Entry(category.entries.at(0)).Name());
        }
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(firstEntries, c.firstEntries);
    }
}

TEST(ListGroup, SortedCategoryOrderIsExact) {
    const std::vector<FixtureEntry> entries = {Entry("B.MAP", "1"), Entry("a.MAP", "2"), Entry("A.MAP", "3"),
                                               Entry("\xC9.MAP", "4"), Entry("\xE9.MAP", "5"), Entry("A0.MAP", "6")};
    const GroupListing listing = ListBytes(GroupBytes(entries));
    ASSERT_EQ(listing.categories.size(), 1u);
    std::vector<std::string> names;
    for (std::uint32_t index : listing.categories[0].entries) names.emplace_back(listing.Entry(index).Name());
    // '.' sorts before '0'; 0xC9/0xE9 fold alike and sort after the ASCII letters.
    EXPECT_EQ(names, (std::vector<std::string>{"a.MAP", "A.MAP", "A0.MAP", "B.MAP", "\xC9.MAP", "\xE9.MAP"}));
}

// What each category shows for a group holding three entries of every
// kind, put in the directory out of alphabetical order: the label the tree
// and the tool show for that kind of name, and whether its entries are
// sorted or keep the directory's order.
TEST(ListGroup, EachKindOfNameGetsItsLabelAndOrder) {
    // `shown` is what the category must display: sorted for ART, CON, DMO and MAP, and in
    // directory order for the other kinds.
    struct Kind {
        std::vector<std::string> names;  // in directory order
        std::string label;
        std::vector<std::string> shown;  // the category's entries, in display order
    };
    // Miscellaneous takes a name with no extension, an unknown extension and the lowercase
    // "a.map", so in this table lowercase ".map" does not count as a map.
    const std::vector<Kind> kinds = {
        {{"Z.KVX", "a.KVX", "M.KVX"}, "3D Sprite Files (.KVX)", {"Z.KVX", "a.KVX", "M.KVX"}},
        {{"Z.ANM", "a.ANM", "M.ANM"}, "Animation Files (.ANM)", {"Z.ANM", "a.ANM", "M.ANM"}},
        {{"Z.ART", "a.ART", "M.ART"}, "Art Files (.ART)", {"a.ART", "M.ART", "Z.ART"}},
        {{"Z.CON", "a.CON", "M.CON"}, "CON Files (.CON)", {"a.CON", "M.CON", "Z.CON"}},
        {{"Z.DAT", "a.DAT", "M.DAT"}, "DAT Files (.DAT)", {"Z.DAT", "a.DAT", "M.DAT"}},
        {{"Z.DMO", "a.DMO", "M.DMO"}, "Demo Files (.DMO)", {"a.DMO", "M.DMO", "Z.DMO"}},
        {{"Z.MAP", "a.MAP", "M.MAP"}, "Map Files (.MAP)", {"a.MAP", "M.MAP", "Z.MAP"}},
        {{"Z", "a.map", "M.XYZ"}, "Miscellaneous Files", {"Z", "a.map", "M.XYZ"}},
        {{"Z.MID", "a.MID", "M.MID"}, "Music Files (.MID)", {"Z.MID", "a.MID", "M.MID"}},
        {{"Z.PAL", "a.PAL", "M.PAL"}, "Palette Files (.PAL)", {"Z.PAL", "a.PAL", "M.PAL"}},
        {{"Z.WAV", "a.VOC", "M.WAV"}, "Sound Files (.VOC & .WAV)", {"Z.WAV", "a.VOC", "M.WAV"}},
        {{"Z.TXT", "a.TXT", "M.TXT"}, "Text Files (.TXT)", {"Z.TXT", "a.TXT", "M.TXT"}},
    };
    // The kinds' entries interleaved, last kind first, so that neither the
    // directory nor the table's order gives the display order by chance.
    std::vector<FixtureEntry> entries;
    // Gives 36 one-byte entries: the first name of every kind from last kind to first, then every
    // second name, then every third.
    for (std::size_t i = 0; i < 3; ++i)
        for (auto kind = kinds.rbegin(); kind != kinds.rend(); ++kind) entries.push_back(Entry(kind->names[i], "x"));
    const GroupListing listing = ListBytes(GroupBytes(entries));
    ASSERT_EQ(listing.categories.size(), kinds.size());
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        SCOPED_TRACE(kinds[k].label);
        const ListedCategory& category = listing.categories[k];
        EXPECT_EQ(category.label, kinds[k].label);
        std::vector<std::string> shown;
        for (std::uint32_t index : category.entries) shown.emplace_back(listing.Entry(index).Name());
        EXPECT_EQ(shown, kinds[k].shown);
        // Each category holds three entries of one byte each.
        EXPECT_EQ(category.totalSize, 3);
    }
}

TEST(ListGroup, TotalsPassThe32BitRange) {
    TempDir dir;
    // Two entries whose sizes pass 2^32 together while each offset stays a
    // 32-bit one; only the directory is read.
    std::string bytes = "Quillobranth";
    // The data area is never written; the file holds only the 48-byte directory, and the listing
    // is still expected to be Complete.
    const auto le32 = [](std::uint32_t v) {
        return std::string{char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF), char(v >> 24)};
    };
    bytes += le32(2);
    const std::uint32_t first = 0x7FFFFFFF - 48;  // the second entry starts at 2^31 - 1
    bytes += std::string("ONE.MAP\0\0\0\0\0", 12) + le32(first);
    bytes += std::string("TWO.MAP\0\0\0\0\0", 12) + le32(0x7FFFFFFF);
    const GroupListing listing = ListBytes(bytes);
    EXPECT_EQ(listing.status, DirectoryStatus::Complete);
    ASSERT_EQ(listing.categories.size(), 1u);
    // The total is 2147483599 + 2147483647 = 4294967246, above the int32 maximum, so it is
    // compared as an int64.
    EXPECT_EQ(listing.categories[0].totalSize, std::int64_t{first} + 0x7FFFFFFF);
}

TEST(ListGroup, WrongSignatureAndCutDirectory) {
    const std::vector<FixtureEntry> entries = {Entry("E1L1.MAP", "m1"), Entry("GAME.CON", "c"), Entry("X.ART", "a"),
                                               Entry("README", "t")};
    std::string bad = GroupBytes(entries);
    // Changing only the first signature byte must reject the whole group, leaving no entries and
    // no categories.
    bad[0] = 'q';
    const GroupListing wrong = ListBytes(bad);
    EXPECT_EQ(wrong.status, DirectoryStatus::WrongSignature);
    EXPECT_TRUE(wrong.entries.empty());
    EXPECT_TRUE(wrong.categories.empty());

    // 16 * 3 + 7 = 55 bytes: the header, two whole entries (bytes 16 to 47), and 7 bytes of the
    // third, so only the first two entries should be reported.
    const GroupListing cut = ListBytes(GroupBytes(entries).substr(0, 16 * 3 + 7));
    EXPECT_EQ(cut.status, DirectoryStatus::Incomplete);
    const auto expected = Expected(entries);
    EXPECT_EQ(ListingMismatch(cut, {expected.begin(), expected.begin() + 2}), "");
}

// Many random directories against the model written apart from the core.
TEST(ListGroup, RandomDirectoriesMatchTheModel) {
    // A fixed seed makes every round the same on each run, so a failure reported with its round
    // number can be reproduced.
    std::mt19937 rng(20261215);
    // Stems include bytes from 0x80 up and differently cased letters to exercise case folding; the
    // empty stem allows names with an empty stem.
    const char* stems[] = {"a", "A", "b", "\xC0", "\xE0", "\x8A", "\x9A", "z", "Z0", "e1l1", "E1L1", ""};
    const char* extensions[] = {".ART", ".art", ".MAP", ".CON", ".PAL", ".VOC", ".WAV", ".DMO", ".TXT", "", ".KVX"};
    for (int round = 0; round < 50; ++round) {
        std::vector<FixtureEntry> entries;
        // Counts run from 0 to 59, so empty groups are drawn as well.
        const int count = static_cast<int>(rng() % 60);
        for (int i = 0; i < count; ++i) {
            std::string name = std::string(stems[rng() % std::size(stems)]) + stems[rng() % std::size(stems)] +
                               extensions[rng() % std::size(extensions)];
            // Names are cut to the 12-byte field, and data sizes run from 0 to 4 bytes.
            entries.push_back(Entry(name.substr(0, 12), std::string(rng() % 5, 'x')));
        }
        SCOPED_TRACE(round);
        EXPECT_EQ(ListingMismatch(ListBytes(GroupBytes(entries)), Expected(entries)), "");
    }
}

}  // namespace
}  // namespace quarvo
