#pragma once
// The command line of quarvo-cli, parsed into one command or one usage error.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quarvo::cli {

enum class CommandKind { Help, Version, List, ExtractCategory, ExtractEntry, Art };

// What --overwrite asks for when a file in the output folder exists.
enum class OverwriteMode { Ask, All, None };

struct Command {
    CommandKind kind = CommandKind::Help;
    std::string group;                       // list, extract, art
    bool json = false;                       // list --json
    std::size_t categoryRow = 0;             // extract --category: row of the filetype table
    std::string entryName;                   // extract --entry, art --entry
    std::string output;                      // extract -o, art -o ("-": standard output)
    OverwriteMode overwrite = OverwriteMode::Ask;  // extract --category, art
    bool progress = true;                    // off with --no-progress
};

// The -o value that names standard output (extract --entry only).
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

}  // namespace quarvo::cli
