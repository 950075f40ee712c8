#include "list_command.h"

#include "translation.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>


#include "console.h"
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

// Columns DisplayName(raw) takes: each byte decodes to one code point, and a
// control byte is written as four characters.
std::size_t DisplayColumns(std::string_view raw) {
    std::size_t columns = 0;
    for (char c : raw) columns += IsControlByte(static_cast<unsigned char>(c)) ? 4 : 1;
    return columns;
}

// Characters FormatWithCommas(value) gives for a value that is not negative
// or is: digits, a comma per three, a sign.
std::size_t CommaFormattedLength(std::int64_t value) {
    std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::size_t digits = 1;
    while (magnitude >= 10) {
        magnitude /= 10;
        ++digits;
    }
    return digits + (digits - 1) / 3 + (value < 0 ? 1 : 0);
}

// DisplayName(raw) padded to width columns; plain ASCII names, nearly all of
// them, go in as they are.
void AppendName(std::string& line, std::string_view raw, std::size_t width) {
    const bool plain = std::all_of(raw.begin(), raw.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte < 0x7F;
    });
    if (plain) line.append(raw);
    else line += DisplayName(raw);
    const std::size_t used = DisplayColumns(raw);
    if (used < width) line.append(width - used, ' ');
}

void PadLeft(std::string& line, std::string_view text, std::size_t width) {
    if (text.size() < width) line.append(width - text.size(), ' ');
    line += text;
}

}  // namespace

void WriteTextListing(const LoadedGroup& group, const std::string& path, std::ostream& out) {
    const GroupListing& listing = group.Listing();

    // Two passes, the widths first, so that no formatted row is kept.
    std::size_t nameWidth = 12, sizeWidth = 1, offsetWidth = 1;
    for (const ListedEntry& entry : listing.entries) {
        nameWidth = std::max(nameWidth, DisplayColumns(entry.Name()));
        sizeWidth = std::max(sizeWidth, CommaFormattedLength(entry.Size()));
        offsetWidth = std::max(offsetWidth, CommaFormattedLength(entry.Offset()));
    }

    // The path is escaped as the names are: a line break in it must not start a line of its own.
    const auto entryCount = static_cast<std::int64_t>(group.EntryCount());
    const auto categoryCount = static_cast<std::int64_t>(listing.categories.size());
    std::string text = Printable(path) + ": " +
                       TrPlural("%s entry", "%s entries", entryCount, FormatWithCommas(entryCount)) + " " +
                       TrPlural("in %s category", "in %s categories", categoryCount, FormatWithCommas(categoryCount)) +
                       "\n";
    for (const ListedCategory& category : listing.categories) {
        text += '\n';
        const auto files = static_cast<std::int64_t>(category.entries.size());
        text += TranslatedUtf8(category.label);
        text += ": " + TrPlural("%s file", "%s files", files, FormatWithCommas(files)) + ", " +
                TrPlural("%s byte", "%s bytes", category.totalSize, FormatWithCommas(category.totalSize)) + "\n";
        for (std::uint32_t index : category.entries) {
            const ListedEntry& entry = listing.entries[index];
            const std::string size = FormatWithCommas(entry.Size());
            text += "  ";
            AppendName(text, entry.Name(), nameWidth);
            text += "  ";
            PadLeft(text, size, sizeWidth);
            // TRANSLATORS: both forms as wide, so that the offsets line up.
            text += size == "1" ? Tr(" byte  at offset ") : Tr(" bytes at offset ");
            PadLeft(text, FormatWithCommas(entry.Offset()), offsetWidth);
            text += '\n';
            if (text.size() >= 64 * 1024) {
                // Nothing more once the output has failed (a reader that went away).
                if (!(out << text)) return;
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
    const GroupListing& listing = group.Listing();
    for (const ListedCategory& category : listing.categories) {
        json.BeginObject();
        json.Key("id");
        json.String(CategoryWord(category.row));
        json.Key("label");
        json.String(category.label);
        json.Key("files");
        json.Int(static_cast<std::int64_t>(category.entries.size()));
        json.Key("total_size");
        json.Int(category.totalSize);
        json.Key("entries");
        json.BeginArray();
        for (std::uint32_t index : category.entries) {
            if (!out) return;  // the writer has flushed into an output that failed
            const ListedEntry& entry = listing.entries[index];
            json.BeginObject();
            json.Key("index");
            json.Int(index);
            json.Key("name");
            json.String(Windows1252ToUtf8(entry.Name()));
            json.Key("size");
            json.Int(entry.Size());
            json.Key("offset");
            json.Int(entry.Offset());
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

void WriteNameLines(const LoadedGroup& group, std::ostream& out) {
    const GroupListing& listing = group.Listing();
    std::unordered_set<std::string> seen;
    std::string text;
    for (const ListedCategory& category : listing.categories) {
        for (std::uint32_t index : category.entries) {
            std::string name = Windows1252ToUtf8(listing.entries[index].Name());
            // A line break would split the name; --entry could take it, a line cannot.
            if (name.find_first_of("\n\r") != std::string::npos || !seen.insert(name).second) continue;
            text += name;
            text += '\n';
        }
        if (!(out << text)) return;
        text.clear();
    }
}

int RunList(const Command& command, Console& console) {
    const LoadedGroup group(command.group);
    if (group.Status() == DirectoryStatus::WrongSignature) {
        ReportMessage(console, command.group, kError001Text);
        return kExitError;
    }
    if (command.json) WriteJsonListing(group, command.group, console.out);
    else if (command.names) WriteNameLines(group, console.out);
    else WriteTextListing(group, command.group, console.out);
    // A failed output is RunCli's to report; nothing is added after it.
    if (!console.out.flush()) return kExitError;

    if (group.Status() == DirectoryStatus::Incomplete) {
        ReportMessage(console, command.group, kError004Text);
        return kExitDamaged;
    }
    return kExitDone;
}

}  // namespace quarvo::cli
