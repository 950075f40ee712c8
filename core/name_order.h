#pragma once
// Letter case of names. The tree's order folds the letters of Windows-1252;
// names the system or the user matches (device names, the palette's name,
// options, answers, extensions) fold ASCII letters only.

#include <algorithm>
#include <string_view>

namespace quarvo {

// A Windows-1252 byte with an upper-case letter turned into its lower case:
// A-Z, the accented capitals 0xC0-0xDE (but not the multiplication sign
// 0xD7), and the capitals S, OE and Z with caron or ligature (0x8A, 0x8C,
// 0x8E) and Y with diaeresis (0x9F). Every other byte stays as it is.
constexpr unsigned char FoldLetterCase(unsigned char c) noexcept {
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return static_cast<unsigned char>(c + 0x20);
    switch (c) {
    case 0x8A:
    case 0x8C:
    case 0x8E: return static_cast<unsigned char>(c + 0x10);
    case 0x9F: return 0xFF;
    default: return c;
    }
}

// True when a sorts before b, comparing the bytes with their letters folded
// by FoldLetterCase; a text sorts before every longer text it begins.
inline bool TreeTextLess(std::string_view a, std::string_view b) noexcept {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return FoldLetterCase(static_cast<unsigned char>(x)) < FoldLetterCase(static_cast<unsigned char>(y));
    });
}

// An ASCII capital A-Z turned into its small letter; every other byte, the
// letters of Windows-1252 above 0x7F included, stays as it is.
constexpr char FoldAsciiCase(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// True when a and b differ at most in the letter case of ASCII letters.
constexpr bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept {
    return std::ranges::equal(a, b, {}, FoldAsciiCase, FoldAsciiCase);
}

}  // namespace quarvo
