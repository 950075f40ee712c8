/*
 * Parses JSON text by recursive descent into a JsonValue tree, so tests can read back what the
 * tool wrote. Value, Object, Array, String and Number share the cursor at_: each consumes its own
 * piece and leaves at_ just past it, while Peek and Expect skip whitespace first. Every error goes
 * through Fail, which throws with the cursor's offset. Numbers are whole and are kept as
 * std::int64_t.
 */
#pragma once
// A strict little JSON reader for checking the tool's output: it fails on
// anything that is not JSON, so a listing that parses is well formed.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace quarvo::cli::testing {

struct JsonValue;
using JsonArray = std::vector<JsonValue>;
using JsonObject = std::vector<std::pair<std::string, JsonValue>>;  // in document order

struct JsonValue {
    // Arrays and objects sit behind shared_ptr, so copying a JsonValue shares its container rather
    // than copying it; null, bool, integer and string values sit in the variant itself.
    std::variant<std::nullptr_t, bool, std::int64_t, std::string, std::shared_ptr<JsonArray>,
                 std::shared_ptr<JsonObject>>
        value;

    // Returns the first match in document order, so with a duplicated key the earlier value wins;
    // a missing key throws std::out_of_range.
    const JsonValue& operator[](std::string_view key) const {
        for (const auto& [k, v] : Object())
            if (k == key) return v;
        throw std::out_of_range("no key " + std::string(key));
    }
    const JsonValue& operator[](std::size_t i) const { return Array().at(i); }
    // Each accessor throws std::bad_variant_access when the value holds another type, such as
    // Int() called on a string.
    const JsonArray& Array() const { return *std::get<std::shared_ptr<JsonArray>>(value); }
    const JsonObject& Object() const { return *std::get<std::shared_ptr<JsonObject>>(value); }
    const std::string& String() const { return std::get<std::string>(value); }
    std::int64_t Int() const { return std::get<std::int64_t>(value); }
    bool Bool() const { return std::get<bool>(value); }
};

class JsonReader {
public:
    // The text must be one value with only whitespace after it: "1 2" reads 1, then fails with
    // trailing text at 2.
    static JsonValue Parse(std::string_view text) {
        JsonReader reader(text);
        JsonValue v = reader.Value();
        reader.SkipSpace();
        if (reader.at_ != text.size()) reader.Fail("trailing text");
        return v;
    }

private:
    explicit JsonReader(std::string_view text) : text_(text) {}

    [[noreturn]] void Fail(const std::string& why) const {
        throw std::runtime_error("JSON: " + why + " at " + std::to_string(at_));
    }
    void SkipSpace() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\t' || text_[at_] == '\r'))
            ++at_;
    }
    char Peek() {
        SkipSpace();
        if (at_ >= text_.size()) Fail("unexpected end");
        return text_[at_];
    }
    void Expect(char c) {
        if (Peek() != c) Fail(std::string("expected ") + c);
        ++at_;
    }
    bool Literal(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }

    JsonValue Value() {
        const char c = Peek();
        if (c == '{') return Object();
        if (c == '[') return Array();
        if (c == '"') return {String()};
        if (Literal("true")) return {true};
        if (Literal("false")) return {false};
        if (Literal("null")) return {nullptr};
        return {Number()};
    }

    // A comma must be followed by another key, so {"a":1,} fails with expected a key.
    JsonValue Object() {
        auto object = std::make_shared<JsonObject>();
        Expect('{');
        if (Peek() == '}') { ++at_; return {object}; }
        for (;;) {
            if (Peek() != '"') Fail("expected a key");
            std::string key = String();
            Expect(':');
            object->emplace_back(std::move(key), Value());
            if (Peek() == ',') { ++at_; continue; }
            Expect('}');
            return {object};
        }
    }

    JsonValue Array() {
        auto array = std::make_shared<JsonArray>();
        Expect('[');
        if (Peek() == ']') { ++at_; return {array}; }
        for (;;) {
            array->push_back(Value());
            if (Peek() == ',') { ++at_; continue; }
            Expect(']');
            return {array};
        }
    }

    // Takes an optional minus and a run of digits only, so in 1.5 it stops before the dot, which
    // the caller then rejects; stoll throws std::out_of_range beyond the std::int64_t range.
    std::int64_t Number() {
        const std::size_t start = at_;
        if (at_ < text_.size() && text_[at_] == '-') ++at_;
        if (at_ >= text_.size() || text_[at_] < '0' || text_[at_] > '9') Fail("bad value");
        // With this check 0 and -0 pass, but 05 and -05 fail.
        if (text_[at_] == '0' && at_ + 1 < text_.size() && text_[at_ + 1] >= '0' && text_[at_ + 1] <= '9')
            Fail("leading zero");
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
        return std::stoll(std::string(text_.substr(start, at_ - start)));
    }

    unsigned Hex4() {
        if (at_ + 4 > text_.size()) Fail("short \\u escape");
        unsigned v = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = text_[at_++];
            v <<= 4;
            if (h >= '0' && h <= '9') v |= unsigned(h - '0');
            else if (h >= 'a' && h <= 'f') v |= unsigned(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F') v |= unsigned(h - 'A' + 10);
            else Fail("bad hex digit");
        }
        return v;
    }

    // Picks the length from the code point's size: 0xC9 becomes 0xC3 0x89, from 0xC0 | (0xC9 >> 6)
    // and 0x80 | (0xC9 & 0x3F).
    static void AppendUtf8(std::string& out, char32_t cp) {
        if (cp < 0x80) out += char(cp);
        else if (cp < 0x800) { out += char(0xC0 | (cp >> 6)); out += char(0x80 | (cp & 0x3F)); }
        else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12)); out += char(0x80 | ((cp >> 6) & 0x3F)); out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | (cp >> 18)); out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F)); out += char(0x80 | (cp & 0x3F));
        }
    }

    std::string String() {
        Expect('"');
        std::string out;
        for (;;) {
            if (at_ >= text_.size()) Fail("unterminated string");
            const auto c = static_cast<unsigned char>(text_[at_++]);
            if (c == '"') return out;
            // Bytes under 0x20 must arrive escaped; bytes from 0x80 up are copied unchanged, so
            // UTF-8 in the text comes back byte for byte.
            if (c < 0x20) Fail("raw control character in a string");
            if (c != '\\') { out += char(c); continue; }
            if (at_ >= text_.size()) Fail("unterminated escape");
            const char e = text_[at_++];
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                char32_t cp = Hex4();
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    if (!Literal("\\u")) Fail("lone surrogate");
                    const unsigned low = Hex4();
                    if (low < 0xDC00 || low > 0xDFFF) Fail("bad surrogate pair");
                    // D83C followed by DFAE gives 0x10000 + (0x3C << 10) + 0x3AE = 0x1F3AE.
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                }
                AppendUtf8(out, cp);
                break;
            }
            default: Fail("bad escape");
            }
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace quarvo::cli::testing
