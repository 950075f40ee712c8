/*
 * Turns an entry's bytes into what the text viewer shows. ViewerTextBuilder::Add decodes each
 * slice from Windows-1252 to UTF-8 and walks it character by character. Line-start, column, CR and
 * line-number state carry over between calls, so joined slices give the same text as one call.
 * CountViewerLines supplies the line count that fixes the number width, and ViewerTextFromBytes
 * runs both over all the bytes at once.
 */
#include "viewers/viewer_text.h"

#include "translation.h"

#include <algorithm>
#include <string_view>

#include "format.h"

ViewerTextBuilder::ViewerTextBuilder(bool numbered, std::size_t lines)
    : numbered_(numbered), width_(std::to_string(lines).size()) {}

void ViewerTextBuilder::StartLine(std::string& out) {
    if (numbered_) {
        const std::string digits = std::to_string(number_);
        out.append(width_ - std::min(width_, digits.size()), ' ');
        out += digits;
        out += "  ";
    }
    ++number_;
    lineStart_ = false;
}

std::string ViewerTextBuilder::Add(std::span<const std::uint8_t> bytes) {
    const std::string decoded = quarvo::Windows1252ToUtf8(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    std::string out;
    out.reserve(decoded.size() + decoded.size() / 4);
    // ASCII bytes stand for themselves in UTF-8, so line breaks and control
    // bytes can be handled after decoding.
    for (const char c : decoded) {
        const auto u = static_cast<unsigned char>(c);
        // afterCr_ survives between calls, so a CR ending one slice and an LF starting the next
        // still make one break.
        if (afterCr_) {
            afterCr_ = false;
            if (c == '\n') continue;  // CR LF is one break
        }
        if (c == '\n' || c == '\r') {
            if (lineStart_) StartLine(out);  // an empty line has its number too
            out += '\n';
            lineStart_ = true;
            column_ = 0;
            afterCr_ = c == '\r';
            continue;
        }
        // UTF-8 continuation bytes (10xxxxxx) are copied without advancing the column, so a
        // character of several bytes counts as one column.
        if ((u & 0xC0) == 0x80) {  // the rest of a character already counted
            out += c;
            continue;
        }
        // The wrap test comes before the count, so a line of exactly kViewerLineWidth characters
        // stays whole and the next character starts a new screen line.
        if (lineStart_) {
            StartLine(out);
        } else if (column_ == kViewerLineWidth) {
            // Wrapped: the rest of the line, under the text, unnumbered.
            out += '\n';
            if (numbered_) out.append(width_ + 2, ' ');
            column_ = 0;
        }
        ++column_;
        if (c == '\t' || u >= 0x20) {
            if (u != 0x7F) {
                out += c;
                continue;
            }
        }
        // U+2400 + byte, or U+2421 for DEL.
        const unsigned picture = u == 0x7F ? 0x21 : u;
        // Example: byte 0x01 gives E2 90 81 (U+2401), and DEL gives E2 90 A1 (U+2421).
        out += '\xE2';
        out += '\x90';
        out += static_cast<char>(0x80 + picture);
    }
    return out;
}

std::size_t CountViewerLines(std::span<const std::uint8_t> bytes) {
    std::size_t lines = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') {
            ++lines;
            // A CR followed by LF counts once, because the LF is skipped.
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else if (bytes[i] == '\n') {
            ++lines;
        }
    }
    // Example: "a\nb" counts one break plus the trailing "b", 2 lines; "a\n" counts 1; an empty
    // span counts 0.
    if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r') ++lines;
    return lines;
}

std::string ViewerTextFromBytes(std::span<const std::uint8_t> bytes, bool numbered) {
    ViewerTextBuilder builder(numbered, numbered ? CountViewerLines(bytes) : 0);
    return builder.Add(bytes);
}

std::string CutTextNote(std::size_t shown) {
    const std::string n = quarvo::FormatWithCommas(static_cast<std::int64_t>(shown));
    return TrFormat("The file is longer than %s bytes; only the first %s are shown.", n, n);
}
