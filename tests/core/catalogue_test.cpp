// The filetype catalogue: classification and the order of the listing it
// fills.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "filetype_catalogue.h"
#include "listing_model.h"
#include "name_order.h"
#include "test_doubles.h"

namespace quarvo {
namespace {

using test::PrintTo;

using test::ListingMismatch;
using namespace std::string_literals;

// ---------------------------------------------------------------- classification

struct ClassCase {
    // Used as the generated test name by the lambda at the end of the instantiation, so each label
    // must be unique and usable as a gtest name.
    const char* label;
    std::string name;
    // Row index that FindFiletypeRow must return. Row 11 is the answer for every name that matches
    // no extension, including names shorter than three bytes.
    std::size_t row;
};

class ClassificationTest : public ::testing::TestWithParam<ClassCase> {};

// The streamed name appears only when the check fails, so a failing case shows the exact bytes
// that were classified.
TEST_P(ClassificationTest, RowOfName) {
    EXPECT_EQ(FindFiletypeRow(GetParam().name), GetParam().row) << "name \"" << GetParam().name << "\"";
}

// Traces through the table: "E1L1.MAP" ends in "MAP" and gives row 6. "e1l1.map" ends in "map",
// which is compared byte for byte and matches nothing, so it gives row 11. "X.OCW" ends in "OCW",
// which spans the "VOC"/"WAV" boundary of the Sound row's list but equals neither three-byte
// group, so it gives 11. Bytes above 0x7F before the extension do not matter. Inside the extension
// they are never folded.
INSTANTIATE_TEST_SUITE_P(
    Table, ClassificationTest,
    ::testing::Values(
        // Fewer than three characters.
        ClassCase{"EmptyName", "", 11}, ClassCase{"OneCharacter", "M", 11}, ClassCase{"TwoCharacters", "AP", 11},
        // Each row by a typical name.
        ClassCase{"Kvx", "SPRITE.KVX", 0}, ClassCase{"Anm", "LOGO.ANM", 1}, ClassCase{"Art", "TILES000.ART", 2},
        ClassCase{"Con", "GAME.CON", 3}, ClassCase{"Dat", "PALETTE.DAT", 4}, ClassCase{"Dmo", "DEMO1.DMO", 5},
        ClassCase{"Map", "E1L1.MAP", 6}, ClassCase{"Mid", "GRABBAG.MID", 7}, ClassCase{"Pal", "BASE.PAL", 8},
        ClassCase{"Voc", "BOOM.VOC", 9}, ClassCase{"Wav", "SCREAM.WAV", 9}, ClassCase{"Txt", "README.TXT", 10},
        // Case counts.
        ClassCase{"LowerCaseExtension", "e1l1.map", 11}, ClassCase{"LowerCaseExtensionUpperName", "E1L1.map", 11},
        ClassCase{"MixedCaseExtension", "E1L1.Map", 11}, ClassCase{"MixedCaseExtension2", "E1L1.mAP", 11},
        ClassCase{"MixedCaseVoc", "BOOM.VoC", 11},
        // A name that is exactly an extension.
        ClassCase{"ExactlyMap", "MAP", 6}, ClassCase{"ExactlyKvx", "KVX", 0}, ClassCase{"ExactlyVoc", "VOC", 9},
        ClassCase{"ExactlyWav", "WAV", 9}, ClassCase{"ExactlyTxt", "TXT", 10},
        // Only the last three characters count, no dot looked for.
        ClassCase{"NoDotBeforeMap", "E1L1MAP", 6}, ClassCase{"DotAndTwoLetters", "FILE.XY", 11},
        ClassCase{"DotAndTwoLettersOfAnExtension", "FILE.MA", 11}, ClassCase{"EndsInApx", "FILE.MAPX", 11},
        ClassCase{"NoExtension", "NOEXT", 11}, ClassCase{"EndsInDot", "FILE.", 11},
        ClassCase{"MapInsideName", "MAP.DATA", 11},
        // The Sound row's list "VOCWAV" is two groups, not a text to search in.
        ClassCase{"StraddlesVocWav1", "X.OCW", 11}, ClassCase{"StraddlesVocWav2", "X.CWA", 11},
        ClassCase{"TwelveCharacters", "TILES012.ART", 2}, ClassCase{"EightBitBytes", "\xC9T\xC9.MAP", 6},
        ClassCase{"EightBitExtension", "FILE.M\xC1P", 11}),
    [](const auto& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------- collation

struct CollationCase {
    // Label for the generated test name. The expected result is TreeTextLess(a, b), never the
    // reverse.
    const char* label;
    std::string a, b;
    bool less;
};

class CollationTest : public ::testing::TestWithParam<CollationCase> {};

TEST_P(CollationTest, TreeTextLess) {
    const auto& c = GetParam();
    // The pairs that fold equal are listed in both orders, expecting false each time. This checks
    // that the collation reports neither side as less, which a strict ordering needs for
    // std::stable_sort.
    EXPECT_EQ(TreeTextLess(c.a, c.b), c.less) << '"' << c.a << "\" < \"" << c.b << '"';
}

// "E10.MAP" against "E2.MAP" is decided at the second byte, where '1' is below '2', so digits are
// compared as characters, not numbers. "EightBitAfterAscii" shows that bytes compare as unsigned:
// 0xC0 lies above 'z'. "FoldedThenNextByte" shows that once the first bytes fold equal, the next
// bytes decide: 'B' is after 'A', so the result is false.
INSTANTIATE_TEST_SUITE_P(
    Table, CollationTest,
    ::testing::Values(CollationCase{"LowerBeforeUpper", "a", "B", true}, CollationCase{"UpperAfterLower", "B", "a", false},
                      CollationCase{"EqualFoldedNotLess", "ABC", "abc", false},
                      CollationCase{"EqualFoldedNotLessReversed", "abc", "ABC", false},
                      CollationCase{"PrefixFirst", "ab", "ABC", true}, CollationCase{"EmptyFirst", "", "a", true},
                      CollationCase{"EmptyNotLessThanEmpty", "", "", false},
                      CollationCase{"DigitsBeforeLetters", "E9L1.MAP", "EAL1.MAP", true},
                      CollationCase{"NumbersByCharacters", "E10.MAP", "E2.MAP", true},
                      // Folded to lower case, '_' (0x5F) comes before letters.
                      CollationCase{"UnderscoreBeforeLetters", "_A", "a", true},
                      // Windows-1252 letters are case pairs too: A grave, S caron, Y diaeresis.
                      CollationCase{"AccentedCapitalFolded", "\xC0", "\xE0", false},
                      CollationCase{"AccentedSmallFolded", "\xE0", "\xC0", false},
                      CollationCase{"FoldedThenNextByte", "\xC9" "B", "\xE9" "A", false},
                      CollationCase{"FoldedThenNextByteReversed", "\xE9" "A", "\xC9" "B", true},
                      CollationCase{"SCaronFolded", "\x8A" "B", "\x9A" "A", false},
                      CollationCase{"YDiaeresisFolded", "\x9F" "B", "\xFF" "A", false},
                      // Not letters, so not folded: the multiplication and division signs.
                      CollationCase{"TimesNotFoldedToDivide", "\xD7" "B", "\xF7" "A", true},
                      CollationCase{"EightBitAfterAscii", "\xC0", "z", false}),
    [](const auto& info) { return std::string(info.param.label); });

// Names matched as the system or the user matches them fold ASCII letters
// only: the Windows-1252 capitals that the tree's order folds stay apart, and
// bytes 0x20 apart that are not letters never meet.
TEST(AsciiCase, EqualIgnoringAsciiCaseFoldsAsciiLettersOnly) {
    // One comparison and its expected result, checked in both argument orders.
    struct Case {
        std::string_view a, b;
        bool equal;
    };
    // "CON" against "CON " and against "CO" differ in length and so are never equal. '[' and '{',
    // and '@' and '`', differ by 0x20 but are not letters, so they stay unequal.
    for (const Case& c : {Case{"CON", "con", true}, Case{"Com1", "cOM1", true}, Case{"PALETTE.DAT", "palette.dat", true},
                          Case{"", "", true}, Case{"CON", "CON ", false}, Case{"CON", "CO", false},
                          Case{"\xC9", "\xE9", false}, Case{"\x8A", "\x9A", false}, Case{"[", "{", false},
                          Case{"@", "`", false}, Case{"Z", "z", true}, Case{"A", "a", true}}) {
        // The second check swaps the arguments, so a fold applied to only one side would fail
        // here.
        EXPECT_EQ(EqualIgnoringAsciiCase(c.a, c.b), c.equal) << '"' << c.a << "\" \"" << c.b << '"';
        EXPECT_EQ(EqualIgnoringAsciiCase(c.b, c.a), c.equal) << '"' << c.b << "\" \"" << c.a << '"';
    }
}

// ---------------------------------------------------------------- listing order

GroupEntry Named(std::string name, std::int32_t offset, std::int32_t size = 1) {
    // GroupEntry takes the size before the offset, the reverse of Named's parameters. The default
    // size of 1 lets the order tests give only a name and an offset.
    return GroupEntry{std::move(name), size, offset};
}

// The listing being filled, the catalogue that fills it, and every entry placed, in placement
// order, for ListingMismatch to compare against.
struct Catalogued {
    GroupListing listing;
    FiletypeCatalogue catalogue;
    std::vector<GroupEntry> entries;
};

// Places each entry in turn and sorts once at the end, which is the order every listing check in
// this file inspects.
void Catalogue(Catalogued& c, const std::vector<GroupEntry>& entries) {
    for (const auto& e : entries) {
        c.catalogue.PlaceGroupEntry(c.listing, e);
        c.entries.push_back(e);
    }
    c.catalogue.SortListing(c.listing);
}

std::vector<std::string> Labels(const GroupListing& listing) {
    // Category labels in the listing's current order, which is the order SortListing leaves them
    // in.
    std::vector<std::string> labels;
    for (const ListedCategory& category : listing.categories) labels.emplace_back(category.label);
    return labels;
}

// (name, offset) of a category's entries, in display order.
std::vector<std::pair<std::string, std::int32_t>> Children(const GroupListing& listing, std::string_view label) {
    // Collects from every category with that label. Each category stores indexes into the listing,
    // which are resolved through Entry.
    std::vector<std::pair<std::string, std::int32_t>> children;
    for (const ListedCategory& category : listing.categories)
        if (category.label == label)
            for (std::uint32_t index : category.entries)
                children.emplace_back(listing.Entry(index).Name(), listing.Entry(index).Offset());
    return children;
}

TEST(CatalogueOrder, CategoriesInLabelOrderWithMiscellaneousBetweenMapAndMusic) {
    // Placing one entry per row in reverse table order shows that placement order does not decide
    // the order of the categories.
    Catalogued c;
    // One entry of each row, placed in reverse table order.
    Catalogue(c, {Named("NOEXT", 1), Named("README.TXT", 2), Named("BOOM.VOC", 3), Named("BASE.PAL", 4),
                  Named("GRABBAG.MID", 5), Named("E1L1.MAP", 6), Named("DEMO1.DMO", 7), Named("PALETTE.DAT", 8),
                  Named("GAME.CON", 9), Named("TILES000.ART", 10), Named("LOGO.ANM", 11), Named("SPRITE.KVX", 12)});
    // The labels are in text order, not table order: "Miscellaneous Files" (row 11) falls between
    // Map (row 6) and Music (row 7), and "3D" leads because the digit is below every letter.
    const std::vector<std::string> expected = {
        "3D Sprite Files (.KVX)", "Animation Files (.ANM)", "Art Files (.ART)",   "CON Files (.CON)",
        "DAT Files (.DAT)",       "Demo Files (.DMO)",      "Map Files (.MAP)",   "Miscellaneous Files",
        "Music Files (.MID)",     "Palette Files (.PAL)",   "Sound Files (.VOC & .WAV)", "Text Files (.TXT)"};
    EXPECT_EQ(Labels(c.listing), expected);
    EXPECT_EQ(ListingMismatch(c.listing, c.entries), "");
}

TEST(CatalogueOrder, OnlyCategoriesWithEntries) {
    Catalogued c;
    // "x" is shorter than three bytes and goes to row 11. The two Map names produce a single Map
    // category.
    Catalogue(c, {Named("b.MAP", 1), Named("x", 2), Named("a.MAP", 3)});
    EXPECT_EQ(Labels(c.listing), (std::vector<std::string>{"Map Files (.MAP)", "Miscellaneous Files"}));
    EXPECT_EQ(ListingMismatch(c.listing, c.entries), "");
    std::vector<std::size_t> rows;
    for (const ListedCategory& category : c.listing.categories) rows.push_back(category.row);
    // The rows stored with the categories match the classification table: 6 for ".MAP" and 11 for
    // unmatched names.
    EXPECT_EQ(rows, (std::vector<std::size_t>{6, 11}));
}

TEST(CatalogueOrder, EmptyGroupGivesNoCategory) {
    Catalogued c;
    // With nothing placed, sorting still yields no categories and no entries.
    Catalogue(c, {});
    EXPECT_TRUE(c.listing.categories.empty());
    EXPECT_TRUE(c.listing.entries.empty());
}

struct SortedCase {
    // Label for the generated test name, the extension appended to each name, and the label of the
    // category expected to receive them.
    const char* label;
    std::string extension;
    std::string category;
};

class SortedCategoryTest : public ::testing::TestWithParam<SortedCase> {};

// Alphabetical without regard to case; names equal so keep directory order.
TEST_P(SortedCategoryTest, AlphabeticalCaseInsensitiveStable) {
    const std::string& x = GetParam().extension;
    Catalogued c;
    // The offsets record placement order. Folded, "B" and "b" are equal, so offset 50 stays ahead
    // of 60; the same holds for "X" (20) and "x" (40). "M1" sorts between "b" and "X" by its first
    // byte.
    Catalogue(c, {Named("zz." + x, 10), Named("X." + x, 20), Named("a." + x, 30), Named("x." + x, 40),
                  Named("B." + x, 50), Named("b." + x, 60), Named("M1." + x, 70)});
    const std::vector<std::pair<std::string, std::int32_t>> expected = {
        {"a." + x, 30}, {"B." + x, 50}, {"b." + x, 60}, {"M1." + x, 70}, {"X." + x, 20}, {"x." + x, 40},
        {"zz." + x, 10}};
    EXPECT_EQ(Children(c.listing, GetParam().category), expected);
    EXPECT_EQ(ListingMismatch(c.listing, c.entries), "");
}

TEST_P(SortedCategoryTest, EqualFoldedNamesKeepDirectoryOrder) {
    const std::string& x = GetParam().extension;
    Catalogued c;
    // The three E1L1 spellings fold equal and keep offsets 1, 2, 3 in placement order. "A" is
    // placed last but sorts first because 'a' is below 'e'.
    Catalogue(c, {Named("e1l1." + x, 1), Named("E1L1." + x, 2), Named("E1l1." + x, 3), Named("A." + x, 4)});
    const std::vector<std::pair<std::string, std::int32_t>> expected = {
        {"A." + x, 4}, {"e1l1." + x, 1}, {"E1L1." + x, 2}, {"E1l1." + x, 3}};
    EXPECT_EQ(Children(c.listing, GetParam().category), expected);
}

// The four categories that these tests expect to be sorted. UnsortedCategoryTest covers the other
// labels.
INSTANTIATE_TEST_SUITE_P(Table, SortedCategoryTest,
                         ::testing::Values(SortedCase{"Art", "ART", "Art Files (.ART)"},
                                           SortedCase{"Con", "CON", "CON Files (.CON)"},
                                           SortedCase{"Demo", "DMO", "Demo Files (.DMO)"},
                                           SortedCase{"Map", "MAP", "Map Files (.MAP)"}),
                         [](const auto& info) { return std::string(info.param.label); });

// Every Windows-1252 case pair sorts as one letter: the small letter's entry
// "xA" comes before the capital's "XB" placed before it; other bytes keep
// their byte order.
TEST(CatalogueOrder, WindowsLettersSortWithoutRegardToCase) {
    struct Pair {
        // One case pair as raw byte values, turned into one-byte strings for the names below.
        unsigned char capital, small;
    };
    // Four pairs listed one by one because they do not follow the ranges added in the loops below.
    std::vector<Pair> pairs = {{0x8A, 0x9A}, {0x8C, 0x9C}, {0x8E, 0x9E}, {0x9F, 0xFF}};
    for (unsigned c = 'A'; c <= 'Z'; ++c) pairs.push_back({static_cast<unsigned char>(c), static_cast<unsigned char>(c + 0x20)});
    // Bytes 0xC0 to 0xDE, each paired with the byte 0x20 above it, skipping 0xD7: 31 bytes minus
    // one gives 30 pairs. The assertion below checks 4 + 26 + 30 = 60.
    for (unsigned c = 0xC0; c <= 0xDE; ++c)
        if (c != 0xD7) pairs.push_back({static_cast<unsigned char>(c), static_cast<unsigned char>(c + 0x20)});
    ASSERT_EQ(pairs.size(), 4u + 26u + 30u);
    for (const Pair& p : pairs) {
        SCOPED_TRACE(std::to_string(p.capital));
        const std::string capital(1, static_cast<char>(p.capital)), small(1, static_cast<char>(p.small));
        Catalogued c;
        // The capital with 'B' is placed first, at offset 1. If case pairs fold together, both 'A'
        // names come before it, and the small letter's entry (offset 2) stays ahead of the
        // capital's (offset 3) because the sort is stable.
        Catalogue(c, {Named(capital + "B.MAP", 1), Named(small + "A.MAP", 2), Named(capital + "A.MAP", 3)});
        const std::vector<std::pair<std::string, std::int32_t>> expected = {
            {small + "A.MAP", 2}, {capital + "A.MAP", 3}, {capital + "B.MAP", 1}};
        EXPECT_EQ(Children(c.listing, "Map Files (.MAP)"), expected);
    }
    // Bytes that are no letter pair stay in byte order: the multiplication
    // sign before the division sign, sharp s and the micro sign unfolded.
    Catalogued c;
    Catalogue(c, {Named("\xF7.MAP", 1), Named("\xD7.MAP", 2), Named("\xDF.MAP", 3), Named("\xB5.MAP", 4),
                  Named("\xE9.MAP", 5), Named("Z.MAP", 6)});
    // Folded, 'Z' becomes 0x7A and still sorts below every byte above 0x7F. The rest follow raw
    // byte order: 0xB5, 0xD7, 0xDF, 0xE9, 0xF7, whatever their placement offsets.
    const std::vector<std::pair<std::string, std::int32_t>> expected = {
        {"Z.MAP", 6}, {"\xB5.MAP", 4}, {"\xD7.MAP", 2}, {"\xDF.MAP", 3}, {"\xE9.MAP", 5}, {"\xF7.MAP", 1}};
    EXPECT_EQ(Children(c.listing, "Map Files (.MAP)"), expected);
}

// The sort of a sorted category follows the collation exactly, stably: names
// that differ only in their last bytes, prefixes, punctuation against letters,
// bytes above 0x7F, equal-folded names.
std::vector<std::string> SortedByCatalogue(const std::vector<std::string>& names) {
    Catalogued c;
    // Offsets start at 16 and rise by one per name, so every placed entry stays distinct.
    // Catalogued::entries is not filled here.
    std::int32_t offset = 16;
    for (const auto& name : names) c.catalogue.PlaceGroupEntry(c.listing, Named(name, offset++));
    c.catalogue.SortListing(c.listing);
    std::vector<std::string> out;
    // Every name passed in below ends in "MAP", so all of them fall in the Map category. The
    // flattened list is then that single category's order.
    for (const ListedCategory& category : c.listing.categories)
        for (std::uint32_t index : category.entries) out.emplace_back(c.listing.Entry(index).Name());
    return out;
}

std::vector<std::string> SortedByCollation(std::vector<std::string> names) {
    // The reference order. stable_sort keeps names that fold equal in input order, which is the
    // same as the catalogue's placement order.
    std::stable_sort(names.begin(), names.end(), TreeTextLess);
    return names;
}

TEST(CatalogueOrder, SortFollowsTheCollationOnAwkwardNames) {
    // All of these end in "MAP", with or without a dot, so each is classified to row 6. They
    // stress prefixes, names that differ only near the end, punctuation, and bytes above 0x7F.
    const std::vector<std::string> names = {
        "e1l1.MAP", "E1L1.MAP", "E1L10.MAP", "E1L1MAP", "_ZOO.MAP", "zoo.MAP", "\xC9T\xC9.MAP", "ZMAP", "MAP",
        "aMAP", "AMAP", "ABCDEFGHxMAP", "abcdefghXMAP", "ABCDEFGHYMAP", "ABCDEFGH.MAP", "ABCDEFGHMAP",
        "ABCDEFG\xC9MAP", "ABCDEFG\xE9MAP", "[1].MAP", "\x80MAP", "\xD7MAP", "\xF7MAP",
    };
    EXPECT_EQ(SortedByCatalogue(names), SortedByCollation(names));
}

TEST(CatalogueOrder, SortFollowsTheCollationOnRandomNames) {
    // A fixed seed makes every run produce the same names, so a failing round can be reproduced
    // from the round number alone.
    std::mt19937 random(1234);
    // The alphabet mixes ASCII case pairs, digits, punctuation and a space with bytes above 0x7F,
    // both case pairs and non-letters. With 200 names per round, names that fold equal and ties
    // are common.
    const std::string alphabet = "aAbBzZ09._~ \x80\xC9\xE9\xD7\xF7\x8A\x9A\x9F\xFF";
    for (int round = 0; round < 50; ++round) {
        std::vector<std::string> names(200);
        for (auto& name : names) {
            name.resize(random() % 10);  // with "MAP", up to the 12 bytes of a name
            for (auto& c : name) c = alphabet[random() % alphabet.size()];
            name += "MAP";
        }
        // ASSERT stops at the first round that differs rather than reporting all 50.
        ASSERT_EQ(SortedByCatalogue(names), SortedByCollation(names)) << "round " << round;
    }
}

struct UnsortedCase {
    // Label for the generated test name, the names in placement order, and the category label they
    // all fall into.
    const char* label;
    std::vector<std::string> names;  // in directory order, not alphabetical
    std::string category;
};

class UnsortedCategoryTest : public ::testing::TestWithParam<UnsortedCase> {};

TEST_P(UnsortedCategoryTest, DirectoryOrderKept) {
    Catalogued c;
    std::vector<GroupEntry> entries;
    std::vector<std::pair<std::string, std::int32_t>> expected;
    // Offsets 100, 110, 120 and so on. The expected children are the input names and offsets
    // unchanged, in input order.
    std::int32_t offset = 100;
    for (const auto& name : GetParam().names) {
        entries.push_back(Named(name, offset));
        expected.emplace_back(name, offset);
        offset += 10;
    }
    Catalogue(c, entries);
    EXPECT_EQ(Children(c.listing, GetParam().category), expected);
    EXPECT_EQ(ListingMismatch(c.listing, c.entries), "");
}

// The Sound case mixes VOC and WAV, which share row 9, and expects their interleaving kept.
// "e1l1.map" lands in Miscellaneous because the extension is matched case-sensitively.
INSTANTIATE_TEST_SUITE_P(
    Table, UnsortedCategoryTest,
    ::testing::Values(
        UnsortedCase{"Kvx", {"Z.KVX", "a.KVX", "M.KVX"}, "3D Sprite Files (.KVX)"},
        UnsortedCase{"Anm", {"Z.ANM", "a.ANM", "M.ANM"}, "Animation Files (.ANM)"},
        UnsortedCase{"Dat", {"TABLES.DAT", "PALETTE.DAT", "LOOKUP.DAT"}, "DAT Files (.DAT)"},
        UnsortedCase{"Mid", {"Z.MID", "a.MID", "M.MID"}, "Music Files (.MID)"},
        UnsortedCase{"Pal", {"Z.PAL", "a.PAL", "M.PAL"}, "Palette Files (.PAL)"},
        UnsortedCase{"SoundVocAndWavMixed", {"Z.WAV", "a.VOC", "M.WAV", "B.VOC"}, "Sound Files (.VOC & .WAV)"},
        UnsortedCase{"Txt", {"Z.TXT", "a.TXT", "M.TXT"}, "Text Files (.TXT)"},
        UnsortedCase{"Miscellaneous", {"zz", "e1l1.map", "A", "readme"}, "Miscellaneous Files"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(CatalogueEntries, EveryEntryKeepsItsLocationAndEveryCategoryItsTotal) {
    Catalogued c;
    // Covers a zero size, a negative size, and two entries at the same offset 74. Offsets are
    // taken as given, not recomputed.
    Catalogue(c, {Named("E1L1.MAP", 64, 10), Named("GAME.CON", 74, 0), Named("x", 74, -5), Named("E2L1.MAP", 69, 3)});
    EXPECT_EQ(ListingMismatch(c.listing, c.entries), "");
    ASSERT_EQ(c.listing.categories.size(), 3u);  // CON, Map, Miscellaneous
    // The labels sort as "CON…", "Map…", "Miscellaneous…", which puts Map at index 1.
    const ListedCategory& map = c.listing.categories[1];
    ASSERT_EQ(map.label, "Map Files (.MAP)");
    ASSERT_EQ(map.entries.size(), 2u);
    EXPECT_EQ(c.listing.Entry(map.entries[0]).Location().size, 10);
    EXPECT_EQ(c.listing.Entry(map.entries[0]).Location().offset, 64);
    EXPECT_EQ(c.listing.Entry(map.entries[1]).Location().size, 3);
    EXPECT_EQ(c.listing.Entry(map.entries[1]).Location().offset, 69);
    // Sum of the Map sizes: 10 + 3 = 13.
    EXPECT_EQ(map.totalSize, 13);
    // The Miscellaneous total is just the stored size of "x", so a negative size is summed as
    // stored.
    EXPECT_EQ(c.listing.categories[2].totalSize, -5);
}

// Sorting after every entry gives the order of one sort at the end.
TEST(CatalogueOrder, SortingOnceEqualsSortingAfterEveryEntry) {
    // These span three categories, Map, Sound and CON, plus Miscellaneous, with folded-equal Map
    // names to exercise stability.
    const std::vector<GroupEntry> entries = {Named("b.MAP", 1), Named("Z.VOC", 2), Named("A.MAP", 3), Named("a.VOC", 4),
                                             Named("GAME.CON", 5), Named("x", 6), Named("B.MAP", 7)};
    Catalogued once, every;
    Catalogue(once, entries);
    // Here each placement follows a sort of the partly filled listing. The final listing must
    // still match the placed entries exactly as the single-sort listing does.
    for (const auto& e : entries) {
        every.catalogue.PlaceGroupEntry(every.listing, e);
        every.catalogue.SortListing(every.listing);
        every.entries.push_back(e);
    }
    EXPECT_EQ(ListingMismatch(every.listing, entries), "");
    EXPECT_EQ(ListingMismatch(once.listing, entries), "");
}

TEST(CatalogueEntries, ResetEmptiesTheListingForTheNextGroup) {
    Catalogued c;
    Catalogue(c, {Named("E1L1.MAP", 1), Named("x", 2)});
    // ResetListing must clear both the entries and the categories before the next group is placed.
    c.catalogue.ResetListing(c.listing);
    EXPECT_TRUE(c.listing.entries.empty());
    EXPECT_TRUE(c.listing.categories.empty());
    // Clearing the recorded entries makes ListingMismatch check only the second group's
    // placements.
    c.entries.clear();
    Catalogue(c, {Named("README.TXT", 3), Named("E2L1.MAP", 4)});
    // Only the second group's rows appear; the first group's Miscellaneous category is gone.
    EXPECT_EQ(Labels(c.listing), (std::vector<std::string>{"Map Files (.MAP)", "Text Files (.TXT)"}));
    EXPECT_EQ(ListingMismatch(c.listing, c.entries), "");

    // Into another, empty listing: nothing of the first one's places is kept.
    GroupListing next;
    // The same catalogue placing into a second, freshly reset listing. The result must match only
    // the two entries placed there.
    c.catalogue.ResetListing(next);
    c.catalogue.PlaceGroupEntry(next, Named("GAME.CON", 5));
    c.catalogue.PlaceGroupEntry(next, Named("E3L1.MAP", 6));
    c.catalogue.SortListing(next);
    EXPECT_EQ(ListingMismatch(next, {Named("GAME.CON", 5), Named("E3L1.MAP", 6)}), "");
}

}  // namespace
}  // namespace quarvo
