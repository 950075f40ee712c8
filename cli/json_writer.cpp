/*
 * Builds JSON text in a string buffer and hands it to the stream once about 64 KiB have gathered
 * after a container closes, or on Flush and destruction. A stack of levels records, for each open
 * container, whether it is an array and whether it holds a value yet. BeforeValue reads that stack
 * to place separators and line breaks, and a pending key suppresses them for the value that
 * follows it.
 */
#include "json_writer.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "console.h"

namespace quarvo::cli {

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    // Most texts are plain ASCII with nothing to escape: one copy.
    if (std::all_of(text.begin(), text.end(), [](char ch) {
            const auto c = static_cast<unsigned char>(ch);
            return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
        })) {
        out.append(text);
        out += '"';
        return;
    }
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
            ++i;
        } else if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
            ++i;
        } else if (const std::size_t length = Utf8SequenceLength(text, i); length > 0) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            out += "\xEF\xBF\xBD";  // U+FFFD
            ++i;
        }
    }
    out += '"';
}

std::size_t JsonWriter::ArrayDepth() const {
    // Only arrays indent, since objects stay on one line: inside [ { "entries": [ the depth is 2,
    // so its elements get four spaces.
    return static_cast<std::size_t>(
        std::count_if(levels_.begin(), levels_.end(), [](const Level& l) { return l.isArray; }));
}

void JsonWriter::Indent(std::size_t depth) {
    buffer_ += '\n';
    buffer_.append(2 * depth, ' ');
}

void JsonWriter::BeforeValue() {
    // The key already placed the separator and marked the level non-empty.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (levels_.empty()) return;
    Level& level = levels_.back();
    // An array element starts its own line, so a bare comma suffices; object members share a line
    // and get a comma and a space.
    if (!level.empty) buffer_ += level.isArray ? "," : ", ";
    if (level.isArray) Indent(ArrayDepth());
    level.empty = false;
}

void JsonWriter::BeginObject() {
    BeforeValue();
    buffer_ += '{';
    levels_.push_back({false});
}

void JsonWriter::EndObject() {
    levels_.pop_back();
    buffer_ += '}';
    FlushIfLarge();
}

void JsonWriter::BeginArray() {
    BeforeValue();
    buffer_ += '[';
    levels_.push_back({true});
}

void JsonWriter::EndArray() {
    // Read before popping: an empty array closes as [] on the same line, otherwise ] goes on a
    // line at the enclosing arrays' depth.
    const bool empty = levels_.back().empty;
    levels_.pop_back();
    if (!empty) Indent(ArrayDepth());
    buffer_ += ']';
    FlushIfLarge();
}

void JsonWriter::Key(std::string_view key) {
    BeforeValue();
    AppendJsonString(buffer_, key);
    buffer_ += ": ";
    afterKey_ = true;
}

void JsonWriter::String(std::string_view text) {
    BeforeValue();
    AppendJsonString(buffer_, text);
}

void JsonWriter::Int(std::int64_t value) {
    BeforeValue();
    // Any int64 fits, the longest being 20 characters with its sign.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    buffer_.append(digits, end);
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    buffer_ += value ? "true" : "false";
}

void JsonWriter::FlushIfLarge() {
    // Checked only when a container closes, so a single long value can grow the buffer well past
    // this size.
    if (buffer_.size() >= 64 * 1024) Flush();
}

void JsonWriter::Flush() {
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
}

}  // namespace quarvo::cli
