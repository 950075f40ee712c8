#include "viewers/viewer_text.h"

#include <string_view>

#include "format.h"

std::string ViewerTextFromBytes(std::span<const std::uint8_t> bytes) {
    const std::string decoded = quarvo::Windows1252ToUtf8(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    // ASCII bytes stand for themselves in UTF-8, so the control bytes can be
    // handled after decoding.
    std::string text;
    text.reserve(decoded.size());
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        const char c = decoded[i];
        const auto u = static_cast<unsigned char>(c);
        if (c == '\r') {
            if (i + 1 < decoded.size() && decoded[i + 1] == '\n') continue;
            text += '\n';
        } else if (c == '\n' || c == '\t' || (u >= 0x20 && u != 0x7F)) {
            text += c;
        } else {
            // U+2400 + byte, or U+2421 for DEL.
            const unsigned picture = u == 0x7F ? 0x21 : u;
            text += '\xE2';
            text += '\x90';
            text += static_cast<char>(0x80 + picture);
        }
    }
    return text;
}

std::string NumberViewerLines(const std::string& text) {
    // A final line break ends the last line; it does not begin another.
    std::size_t lines = 0;
    for (char c : text)
        if (c == '\n') ++lines;
    if (!text.empty() && text.back() != '\n') ++lines;
    const std::size_t width = std::to_string(lines).size();
    std::string out;
    out.reserve(text.size() + lines * (width + 2));
    std::size_t number = 1;
    bool lineStart = true;
    for (char c : text) {
        if (lineStart) {
            const std::string digits = std::to_string(number++);
            out.append(width - digits.size(), ' ');
            out += digits;
            out += "  ";
        }
        out += c;
        lineStart = c == '\n';
    }
    return out;
}

std::string CutTextNote(std::size_t shown) {
    const std::string n = quarvo::FormatWithCommas(static_cast<std::int64_t>(shown));
    return "The file is longer than " + n + " bytes; only the first " + n + " are shown.";
}
