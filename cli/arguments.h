#pragma once
// The command line of quarvo-cli, parsed into one command or one usage error.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quarvo::cli {

// ExtractEntry: one --entry into a file; ExtractEntries: --entry given more
// than once, into a folder; ExtractAll: every entry into a folder.
enum class CommandKind { Help, Version, List, ExtractCategory, ExtractEntry, ExtractEntries, ExtractAll, Art, Convert };

// What --overwrite asks for when a file in the output folder exists.
enum class OverwriteMode { Ask, All, None };

struct Command {
    CommandKind kind = CommandKind::Help;
    std::string group;                       // list, extract, art
    bool json = false;                       // list --json
    bool names = false;                      // list --names: one name a line, for completion
    std::size_t categoryRow = 0;             // extract --category: row of the filetype table
    std::string entryName;                   // extract --entry, art and convert --entry
    std::vector<std::string> entryNames;     // ExtractEntries: each name once, in the order given
    std::string output;                      // extract, art and convert -o ("-": standard output)
    OverwriteMode overwrite = OverwriteMode::Ask;  // extract into a folder, art, convert into a folder
    bool progress = true;                    // off with --no-progress
    bool quiet = false;                      // -q: errors only
    std::string soundFont;                   // convert --soundfont: renders MIDI ("": the default)
};

// The -o value that names standard output (extract --entry, convert).
inline constexpr std::string_view kStandardOutputName = "-";

inline bool WritesToStandardOutput(const Command& command) {
    return command.kind == CommandKind::ExtractEntry && command.output == kStandardOutputName;
}

struct ParseResult {
    std::optional<Command> command;
    std::string usageError;  // one line, set when command is empty
};

// Parses the arguments after the program name. An option begins with "-";
// "--" ends the options; long options take their value as "--opt VALUE" or
// "--opt=VALUE", short ones as "-o VALUE" or "-oVALUE".
ParseResult ParseArguments(std::span<const std::string> args);

// Row of the filetype table named by a category's label or one of its
// extensions (with or without a leading dot), or "misc", in any letter case.
std::optional<std::size_t> FindCategory(std::string_view text);

// The word that names a category's row for --category and in list --json's
// "id": its first extension ("MAP", "VOC" for the sound files), or "misc".
std::string_view CategoryWord(std::size_t row);

}  // namespace quarvo::cli
