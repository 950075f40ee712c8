#pragma once
// A small streaming JSON writer: objects stay on one line, each array element
// starts a line of its own, so a listing reads well and diffs line by line.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace quarvo::cli {

// Appends text as a quoted JSON string. Control characters become \u00XX;
// bytes that are not UTF-8 become U+FFFD, so the output is always valid.
void AppendJsonString(std::string& out, std::string_view text);

class JsonWriter {
public:
    explicit JsonWriter(std::ostream& out) : out_(out) {}
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;
    ~JsonWriter() { Flush(); }

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view key);
    void String(std::string_view text);
    void Int(std::int64_t value);
    void Bool(bool value);
    // Hands what is buffered to the stream.
    void Flush();

private:
    struct Level {
        bool isArray;
        bool empty = true;
    };
    void BeforeValue();
    std::size_t ArrayDepth() const;
    void Indent(std::size_t depth);
    void FlushIfLarge();

    std::ostream& out_;
    std::string buffer_;
    std::vector<Level> levels_;
    bool afterKey_ = false;
};

}  // namespace quarvo::cli
