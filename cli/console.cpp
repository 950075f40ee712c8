/*
 * Builds the one-line messages the tool writes on standard error. A text is translated, cut to its
 * first paragraph and made printable by escaping control characters and every byte that does not
 * start a valid UTF-8 sequence. Printable depends on Utf8SequenceLength for that check, and the
 * Report functions flush standard output first so the two streams keep their order.
 */
#include "console.h"

#include "translation.h"

namespace quarvo::cli {

std::string_view FirstParagraph(std::string_view text) {
    // With no blank line, find gives npos and substr keeps the whole text.
    return text.substr(0, text.find("\n\n"));
}

std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length;
    // The narrowed second-byte ranges set below reject overlong forms (E0 below A0, F0 below 90),
    // surrogates (ED above 9F) and code points past U+10FFFF (F4 above 8F), so E0 80 80 gives 0.
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of text is not UTF-8, and this check keeps the reads below
    // inside text.
    if (at + length > text.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if ((byte(at + k) & 0xC0) != 0x80) return 0;
    return length;
}

std::string Printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const auto escape = [](std::string& out, unsigned value) {
        out += "\\x";
        out += kHex[value >> 4];
        out += kHex[value & 0xF];
    };
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t length = Utf8SequenceLength(text, i);
        if (length == 0 || c < 0x20 || c == 0x7F) {
            escape(out, c);  // a control character, or a byte that is not UTF-8
            ++i;
        } else if (c == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            // Here length is 2, so text[i + 1] exists; C2 followed by 80..9F is a C1 control whose
            // code point equals that second byte, so C2 85 is written as \x85.
            escape(out, static_cast<unsigned char>(text[i + 1]));  // U+0080..U+009F
            i += 2;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

// The core's texts are English constants: looked up here, where they are shown.
std::string MessageLine(std::string_view text) { return Printable(FirstParagraph(TranslatedUtf8(text))); }

std::string MessageAbout(std::string_view file, std::string_view text) {
    std::string line(kMessagePrefix);
    if (!file.empty()) {
        line += Printable(file);
        line += ": ";
    }
    line += MessageLine(text);
    return line;
}

void ReportMessage(Console& console, std::string_view file, std::string_view text) {
    console.out.flush();
    console.err << MessageAbout(file, text) << '\n';
    console.err.flush();
}

void ReportMessage(Console& console, std::string_view text) { ReportMessage(console, {}, text); }

void ReportUsageError(Console& console, std::string_view message) {
    console.out.flush();
    console.err << kMessagePrefix << Printable(message) << Tr(" (see 'quarvo-cli --help')") << "\n";
    console.err.flush();
}

}  // namespace quarvo::cli
