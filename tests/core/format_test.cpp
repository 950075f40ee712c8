// Number and name formatting: FormatWithCommas and the
// Windows-1252 / UTF-8 conversion of entry names.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "format.h"
#include "test_doubles.h"

namespace quarvo {
namespace {

using test::PrintTo;

// One row of the table: the label becomes the test's name, and `text` is what FormatWithCommas
// must return for `value`.
struct CommasCase {
    const char* label;
    std::int64_t value;
    std::string text;
};

class FormatWithCommasTest : public ::testing::TestWithParam<CommasCase> {};

TEST_P(FormatWithCommasTest, Text) { EXPECT_EQ(FormatWithCommas(GetParam().value), GetParam().text); }

// The lambda names each test after its label, so labels must stay unique and hold only letters,
// digits and underscores, as gtest requires of parameter names.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatWithCommasTest,
    ::testing::Values(CommasCase{"Zero", 0, "0"}, CommasCase{"One", 1, "1"}, CommasCase{"NineNineNine", 999, "999"},
                      CommasCase{"Thousand", 1000, "1,000"}, CommasCase{"TenThousand", 10000, "10,000"},
                      CommasCase{"HundredThousand", 100000, "100,000"},
                      CommasCase{"Million", 1234567, "1,234,567"},
                      CommasCase{"Int32Max", 2147483647, "2,147,483,647"},
                      CommasCase{"MinusOne", -1, "-1"}, CommasCase{"MinusOneTwoThree", -123, "-123"},
                      CommasCase{"MinusThousand", -1000, "-1,000"}, CommasCase{"MinusOneTwoThreeFour", -1234, "-1,234"},
                      CommasCase{"MinusHundredThousand", -100000, "-100,000"},
                      CommasCase{"Int32Min", std::numeric_limits<std::int32_t>::min(), "-2,147,483,648"},
                      CommasCase{"BeyondInt32", 4294967296, "4,294,967,296"},
                      CommasCase{"Int64Max", std::numeric_limits<std::int64_t>::max(), "9,223,372,036,854,775,807"},
                      CommasCase{"Int64Min", std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"}),
    [](const auto& info) { return std::string(info.param.label); });

// n digits give n + (n - 1) / 3 characters, plus one for a minus sign, and
// the digits are those of the plain decimal text.
TEST(FormatWithCommas, LengthAndDigitsAcrossMagnitudes) {
    // Walks 10^0 through 10^18; 10^18 is the largest power of ten an int64 holds.
    std::int64_t magnitude = 1;
    // The step multiplies only while the exponent stays at or below 18, so the final increment
    // leaves magnitude at 10^18 instead of overflowing to 10^19.
    for (int exponent = 0; exponent <= 18; ++exponent, magnitude = exponent <= 18 ? magnitude * 10 : magnitude) {
        // Four values per power: the power itself, all nines one digit shorter (0 when the power
        // is 1), its negative, and a mixed-digit value such as 7 * 1000 / 3 = 2333.
        for (std::int64_t value : {magnitude, magnitude - 1, -magnitude, 7 * magnitude / 3}) {
            SCOPED_TRACE(value);
            const std::string text = FormatWithCommas(value);
            // Negating is safe here because the loop never reaches the int64 minimum.
            std::string digits = std::to_string(value < 0 ? -value : value);
            const std::size_t n = digits.size();
            // For 1234567, n = 7 gives 7 + 6 / 3 = 9 characters, "1,234,567"; for -1000, n = 4
            // gives 4 + 1 + 1 = 6, "-1,000".
            EXPECT_EQ(text.size(), n + (n - 1) / 3 + (value < 0 ? 1 : 0));
            std::string stripped;
            for (char c : text)
                if (c != ',') stripped += c;
            EXPECT_EQ(stripped, std::to_string(value));
            // A comma must never come straight after the minus sign, as it would for -100,000 if
            // grouping counted the sign as a digit.
            EXPECT_EQ(text.find("-,"), std::string::npos);
        }
    }
}

// ---------------------------------------------------------------- Windows-1252

TEST(Windows1252, EveryByteRoundTrips) {
    // Collects all 256 bytes in order so the whole string is also round-tripped in one call after
    // the single-byte checks.
    std::string all;
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        const std::string utf8 = Windows1252ToUtf8(one);
        // Even the NUL byte must give a non-empty result, one NUL character, rather than ending
        // the string.
        EXPECT_FALSE(utf8.empty()) << "byte " << b;
        EXPECT_EQ(Utf8ToWindows1252(utf8), one) << "byte " << b;
        // Bytes below 0x80 are ASCII in both encodings and must pass through unchanged.
        if (b < 0x80) {
            EXPECT_EQ(utf8, one) << "ASCII is unchanged";
        }
        all += one;
    }
    EXPECT_EQ(Utf8ToWindows1252(Windows1252ToUtf8(all)), all);
}

// Every byte maps to a different code point.
TEST(Windows1252, DistinctCodePoints) {
    // Sorting puts equal results next to each other, so adjacent_find finding no pair proves that
    // no two bytes share an encoding.
    std::vector<std::string> seen;
    for (int b = 0; b < 256; ++b) seen.push_back(Windows1252ToUtf8(std::string(1, static_cast<char>(b))));
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
}

// `byte` is unsigned char so values from 0x80 up can be written without a narrowing cast; the test
// casts it to char.
struct CodePointCase {
    const char* label;
    unsigned char byte;
    std::string utf8;
};

class Windows1252Test : public ::testing::TestWithParam<CodePointCase> {};

TEST_P(Windows1252Test, Utf8OfByte) {
    EXPECT_EQ(Windows1252ToUtf8(std::string(1, static_cast<char>(GetParam().byte))), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Windows1252Test,
    ::testing::Values(
        // The five bytes the code page leaves undefined: the C1 controls.
        CodePointCase{"Undefined81", 0x81, "\xC2\x81"}, CodePointCase{"Undefined8D", 0x8D, "\xC2\x8D"},
        CodePointCase{"Undefined8F", 0x8F, "\xC2\x8F"}, CodePointCase{"Undefined90", 0x90, "\xC2\x90"},
        CodePointCase{"Undefined9D", 0x9D, "\xC2\x9D"},
        // A few of the defined ones.
        CodePointCase{"Nul", 0x00, std::string(1, '\0')}, CodePointCase{"Letter", 'A', "A"},
        CodePointCase{"Euro", 0x80, "\xE2\x82\xAC"}, CodePointCase{"SingleLowQuote", 0x82, "\xE2\x80\x9A"},
        CodePointCase{"Ellipsis", 0x85, "\xE2\x80\xA6"}, CodePointCase{"SCaron", 0x8A, "\xC5\xA0"},
        CodePointCase{"TradeMark", 0x99, "\xE2\x84\xA2"}, CodePointCase{"YDiaeresis", 0x9F, "\xC5\xB8"},
        CodePointCase{"NoBreakSpace", 0xA0, "\xC2\xA0"}, CodePointCase{"EAcute", 0xE9, "\xC3\xA9"},
        CodePointCase{"YDiaeresisSmall", 0xFF, "\xC3\xBF"}),
    [](const auto& info) { return std::string(info.param.label); });

// `utf8` is the input and `raw` the Windows-1252 bytes expected from Utf8ToWindows1252.
struct BackCase {
    const char* label;
    std::string utf8;
    std::string raw;
};

class Utf8ToWindows1252Test : public ::testing::TestWithParam<BackCase> {};

TEST_P(Utf8ToWindows1252Test, Raw) { EXPECT_EQ(Utf8ToWindows1252(GetParam().utf8), GetParam().raw); }

// Each code point with no byte in the code page, and each malformed sequence, becomes one '?': a
// stray continuation byte, a lead byte followed by a plain letter that is then kept, and a
// sequence cut off at the end of the string.
INSTANTIATE_TEST_SUITE_P(
    Table, Utf8ToWindows1252Test,
    ::testing::Values(BackCase{"Name", "\xC3\x89T\xC3\x89.MAP", "\xC9T\xC9.MAP"},
                      BackCase{"Euro", "\xE2\x82\xAC", "\x80"},
                      BackCase{"NotInCodePage", "\xE4\xB8\xAD", "?"},  // U+4E2D
                      BackCase{"FourByteSequence", "\xF0\x9F\x98\x80", "?"},
                      BackCase{"C1NotUndefined", "\xC2\x80", "?"},  // U+0080: 0x80 is the euro sign
                      BackCase{"StrayContinuation", "a\x80z", "a?z"},
                      BackCase{"BrokenSequence", "\xC3z", "?z"},
                      BackCase{"CutAtEnd", "ab\xE2\x82", "ab?"}, BackCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace quarvo
