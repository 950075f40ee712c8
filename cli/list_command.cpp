#include "list_command.h"

#include <algorithm>
#include <cstdio>

#include "format.h"
#include "json_writer.h"

namespace quarvo::cli {
namespace {

// Bytes that decode to control characters: C0, DEL, and the five bytes that
// Windows-1252 leaves undefined, which decode to C1 controls.
bool IsControlByte(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F || byte == 0x81 || byte == 0x8D || byte == 0x8F ||
           byte == 0x90 || byte == 0x9D;
}

// A name as a terminal should show it: decoded, with control characters
// written as \xHH so that a name can neither break the line nor move the cursor.
std::string DisplayName(std::string_view raw) {
    std::string shown;
    std::size_t run = 0;  // start of the printable bytes not yet decoded
    for (std::size_t i = 0; i <= raw.size(); ++i) {
        if (i < raw.size() && !IsControlByte(static_cast<unsigned char>(raw[i]))) continue;
        shown += Windows1252ToUtf8(raw.substr(run, i - run));
        if (i < raw.size()) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(raw[i]));
            shown += escaped;
        }
        run = i + 1;
    }
    return shown;
}

// Columns a UTF-8 text takes: one per code point.
std::size_t Columns(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

void PadRight(std::string& line, std::string_view text, std::size_t width) {
    line += text;
    const std::size_t used = Columns(text);
    if (used < width) line.append(width - used, ' ');
}

void PadLeft(std::string& line, std::string_view text, std::size_t width) {
    if (text.size() < width) line.append(width - text.size(), ' ');
    line += text;
}

std::string Plural(std::int64_t count, std::string_view one, std::string_view many) {
    return FormatWithCommas(count) + " " + std::string(count == 1 ? one : many);
}

}  // namespace

void WriteTextListing(const LoadedGroup& group, const std::string& path, std::ostream& out) {
    const auto categories = group.Categories();

    struct Row {
        std::string name, size, offset;
    };
    std::vector<Row> rows;
    rows.reserve(group.EntryCount());
    std::size_t nameWidth = 12, sizeWidth = 1, offsetWidth = 1;
    for (const auto& category : categories) {
        for (const auto& entry : category.node->children) {
            Row row{DisplayName(entry->text), FormatWithCommas(entry->location->size),
                    FormatWithCommas(entry->location->offset)};
            nameWidth = std::max(nameWidth, Columns(row.name));
            sizeWidth = std::max(sizeWidth, row.size.size());
            offsetWidth = std::max(offsetWidth, row.offset.size());
            rows.push_back(std::move(row));
        }
    }

    std::string text = path + ": " + Plural(static_cast<std::int64_t>(group.EntryCount()), "entry", "entries") +
                       " in " + Plural(static_cast<std::int64_t>(categories.size()), "category", "categories") + "\n";
    std::size_t next = 0;
    for (const auto& category : categories) {
        text += '\n';
        text += category.node->text;
        text += ": " + Plural(static_cast<std::int64_t>(category.node->children.size()), "file", "files") + ", " +
                Plural(category.totalSize, "byte", "bytes") + "\n";
        for (std::size_t k = 0; k < category.node->children.size(); ++k) {
            const Row& row = rows[next++];
            text += "  ";
            PadRight(text, row.name, nameWidth);
            text += "  ";
            PadLeft(text, row.size, sizeWidth);
            text += row.size == "1" ? " byte  at offset " : " bytes at offset ";
            PadLeft(text, row.offset, offsetWidth);
            text += '\n';
            if (text.size() >= 64 * 1024) {
                out << text;
                text.clear();
            }
        }
    }
    out << text;
}

void WriteJsonListing(const LoadedGroup& group, const std::string& path, std::ostream& out) {
    JsonWriter json(out);
    json.BeginObject();
    json.Key("group");
    json.String(path);
    json.Key("complete");
    json.Bool(group.Status() == DirectoryStatus::Complete);
    json.Key("entry_count");
    json.Int(static_cast<std::int64_t>(group.EntryCount()));
    json.Key("categories");
    json.BeginArray();
    for (const auto& category : group.Categories()) {
        json.BeginObject();
        json.Key("label");
        json.String(category.node->text);
        json.Key("files");
        json.Int(static_cast<std::int64_t>(category.node->children.size()));
        json.Key("total_size");
        json.Int(category.totalSize);
        json.Key("entries");
        json.BeginArray();
        for (const auto& entry : category.node->children) {
            json.BeginObject();
            json.Key("index");
            json.Int(static_cast<std::int64_t>(group.DirectoryIndex(entry.get())));
            json.Key("name");
            json.String(Windows1252ToUtf8(entry->text));
            json.Key("size");
            json.Int(entry->location->size);
            json.Key("offset");
            json.Int(entry->location->offset);
            json.EndObject();
        }
        json.EndArray();
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    json.Flush();
    out << '\n';
}

int RunList(const Command& command, Console& console) {
    const LoadedGroup group(command.group);
    if (group.Status() == DirectoryStatus::WrongSignature) {
        ReportMessage(console, kError001Text);
        return kExitError;
    }
    if (command.json) WriteJsonListing(group, command.group, console.out);
    else WriteTextListing(group, command.group, console.out);

    if (group.Status() == DirectoryStatus::Incomplete) {
        ReportMessage(console, kError004Text);
        return kExitDamaged;
    }
    return kExitDone;
}

}  // namespace quarvo::cli
