/*
 * Formats integers with thousands separators and converts text between Windows-1252 bytes and
 * UTF-8. Both conversions share kHighControls for bytes 0x80..0x9F, and every other byte stands
 * for the code point of the same value.
 */
#include "format.h"

#include <array>

namespace quarvo {

std::string FormatWithCommas(std::int64_t value) {
    // Work on the magnitude as unsigned so the most negative value is safe.
    const bool negative = value < 0;
    // Negation is done in unsigned arithmetic, so the most negative value gives
    // 9223372036854775808 with no signed overflow.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value)
                                       : static_cast<std::uint64_t>(value);
    // The longest result is 20 digits, 6 commas and a sign, which is 27 bytes, so 32 is enough.
    char buffer[32];
    char* end = buffer + sizeof buffer;
    char* p = end;
    int digits = 0;
    do {
        // A comma goes before every third digit counted from the right. 1234567 is written 7, 6,
        // 5, then ',', then 4, 3, 2, then ',', then 1, giving "1,234,567".
        if (digits > 0 && digits % 3 == 0) *--p = ',';
        *--p = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
        ++digits;
    } while (magnitude != 0);
    if (negative) *--p = '-';
    return std::string(p, end);
}

namespace {

// Code points of bytes 0x80..0x9F; the undefined five map to themselves.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t CodePointOf(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
    return byte;
}

// Code points from CodePointOf stay below 0x10000, so at most three bytes are needed. For example,
// 0xE9 becomes C3 A9.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::string Windows1252ToUtf8(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (char c : raw) AppendUtf8(out, CodePointOf(static_cast<unsigned char>(c)));
    return out;
}

std::string Utf8ToWindows1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        char32_t cp;
        std::size_t len;
        // The lead byte sets the sequence length. A byte that cannot lead a sequence becomes '?',
        // and decoding resumes at the next byte.
        if (lead < 0x80) { cp = lead; len = 1; }
        else if ((lead & 0xE0) == 0xC0) { cp = lead & 0x1F; len = 2; }
        else if ((lead & 0xF0) == 0xE0) { cp = lead & 0x0F; len = 3; }
        else if ((lead & 0xF8) == 0xF0) { cp = lead & 0x07; len = 4; }
        else { out += '?'; ++i; continue; }
        // A sequence cut off by the end of the input yields one '?' and ends the conversion.
        if (i + len > utf8.size()) { out += '?'; break; }
        bool valid = true;
        for (std::size_t k = 1; k < len; ++k) {
            const auto cont = static_cast<unsigned char>(utf8[i + k]);
            if ((cont & 0xC0) != 0x80) { valid = false; break; }
            cp = (cp << 6) | (cont & 0x3F);
        }
        // When a continuation byte is bad, only the lead byte is consumed, so the next sequence is
        // decoded from the following byte.
        if (!valid) { out += '?'; ++i; continue; }
        i += len;
        char mapped = '?';
        // Code points in 0x80..0x9F are found only through the table search. The five undefined
        // bytes map back to themselves, and anything else outside the single-byte range becomes
        // '?'.
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            mapped = static_cast<char>(cp);
        } else {
            for (std::size_t k = 0; k < kHighControls.size(); ++k)
                if (kHighControls[k] == cp) { mapped = static_cast<char>(0x80 + k); break; }
        }
        out += mapped;
    }
    return out;
}

}  // namespace quarvo
