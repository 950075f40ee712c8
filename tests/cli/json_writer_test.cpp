// JSON strings: escaping, and the repair of bytes that are not UTF-8.
#include "json_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "mini_json.h"

namespace quarvo::cli {
namespace {

using testing::JsonReader;

TEST(AppendJsonString, EscapesQuotesBackslashesAndControls) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"E1L1.MAP", R"("E1L1.MAP")"},
        {"", R"("")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"C:\\GAMES", R"("C:\\GAMES")"},
        {std::string("a\0b", 3), R"("a\u0000b")"},
        {"tab\there\nline", R"("tab\u0009here\u000aline")"},
        {"\x1b[2J\x7f", R"("\u001b[2J\u007f")"},
        {"/slash", R"("/slash")"},
        {"CAF\xC3\x89", "\"CAF\xC3\x89\""},                // valid two-byte UTF-8 kept
        {"\xE2\x82\xAC\xF0\x9F\x8E\xAE", "\"\xE2\x82\xAC\xF0\x9F\x8E\xAE\""},  // three and four bytes kept
        {"\xC2\x81", "\"\xC2\x81\""},                      // a C1 control is valid JSON as it is
        {"x\xE9y", "\"x\xEF\xBF\xBDy\""},                  // a lone Latin-1 byte
        {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},      // overlong '/'
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // a surrogate
        {"\xE2\x82", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},      // cut short
    };
    for (const auto& [text, expected] : cases) {
        std::string out;
        AppendJsonString(out, text);
        EXPECT_EQ(expected, out) << text;
        EXPECT_NO_THROW(JsonReader::Parse(out)) << out;
    }
}

TEST(JsonWriter, NestedValuesReadBackInOrder) {
    std::ostringstream out;
    {
        JsonWriter json(out);
        json.BeginObject();
        json.Key("name");
        json.String("a\"b\x01");
        json.Key("empty");
        json.BeginArray();
        json.EndArray();
        json.Key("list");
        json.BeginArray();
        for (int i = 0; i < 3; ++i) {
            json.BeginObject();
            json.Key("i");
            json.Int(i - 1);
            json.Key("big");
            json.Int(4'000'000'000);
            json.Key("odd");
            json.Bool(i % 2 == 1);
            json.EndObject();
        }
        json.EndArray();
        json.EndObject();
    }
    const auto doc = JsonReader::Parse(out.str());
    EXPECT_EQ("a\"b\x01", doc["name"].String());
    EXPECT_TRUE(doc["empty"].Array().empty());
    ASSERT_EQ(3u, doc["list"].Array().size());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(i - 1, doc["list"][i]["i"].Int());
        EXPECT_EQ(4'000'000'000, doc["list"][i]["big"].Int());
        EXPECT_EQ(i % 2 == 1, doc["list"][i]["odd"].Bool());
    }
    // Each element of a non-empty array on a line of its own, then the bracket.
    const std::string text = out.str();
    EXPECT_EQ(4, std::count(text.begin(), text.end(), '\n')) << text;
}

}  // namespace
}  // namespace quarvo::cli
