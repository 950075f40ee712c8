#include "arguments.h"

#include <algorithm>
#include <array>

#include "filetype_catalogue.h"
#include "name_order.h"

namespace quarvo::cli {
namespace {

enum class OptionId { Help, Version, Json, Category, Entry, Output, Overwrite, NoProgress };

struct OptionInfo {
    OptionId id;
    std::string_view longName;  // without "--"
    char shortName;             // '\0' when none
    bool takesValue;
    bool forList;
    bool forExtract;
    bool forArt;
};

constexpr std::array<OptionInfo, 8> kOptions = {{
    {OptionId::Help, "help", 'h', false, true, true, true},
    {OptionId::Version, "version", '\0', false, true, true, true},
    {OptionId::Json, "json", '\0', false, true, false, false},
    {OptionId::Category, "category", 'c', true, false, true, false},
    {OptionId::Entry, "entry", 'e', true, false, true, true},
    {OptionId::Output, "output", 'o', true, false, true, true},
    {OptionId::Overwrite, "overwrite", '\0', true, false, true, true},
    {OptionId::NoProgress, "no-progress", '\0', false, false, true, false},
}};

const OptionInfo* FindLong(std::string_view name) {
    for (const auto& option : kOptions)
        if (option.longName == name) return &option;
    return nullptr;
}

const OptionInfo* FindShort(char name) {
    for (const auto& option : kOptions)
        if (option.shortName != '\0' && option.shortName == name) return &option;
    return nullptr;
}

ParseResult Usage(std::string message) { return {std::nullopt, std::move(message)}; }

ParseResult Done(CommandKind kind) {
    Command command;
    command.kind = kind;
    return {command, {}};
}

}  // namespace

std::optional<std::size_t> FindCategory(std::string_view text) {
    if (EqualIgnoringAsciiCase(text, "misc")) return kMiscellaneousRow;
    std::string_view extension = text;
    if (!extension.empty() && extension.front() == '.') extension.remove_prefix(1);
    const auto& table = FiletypeTable();
    for (std::size_t row = 0; row < table.size(); ++row) {
        if (EqualIgnoringAsciiCase(text, table[row].label)) return row;
        if (table[row].AnyExtension([&](std::string_view e) { return EqualIgnoringAsciiCase(extension, e); }))
            return row;
    }
    return std::nullopt;
}

ParseResult ParseArguments(std::span<const std::string> args) {
    if (args.empty()) return Usage("missing command");

    enum class Verb { None, List, Extract, Art } verb = Verb::None;
    const std::string& first = args[0];
    if (first == "list") verb = Verb::List;
    else if (first == "extract") verb = Verb::Extract;
    else if (first == "art") verb = Verb::Art;
    else if (first.empty() || first[0] != '-') return Usage("unknown command '" + first + "'");

    Command command;
    bool haveGroup = false;
    std::optional<std::string> category;
    std::optional<std::string> entry;
    std::optional<std::string> output;
    std::optional<std::string> overwrite;
    bool optionsEnded = false;

    for (std::size_t i = verb == Verb::None ? 0 : 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // "-" alone is an operand, as POSIX tools treat it.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            if (verb == Verb::None) return Usage("missing command");
            if (haveGroup) return Usage("unexpected argument '" + arg + "'");
            command.group = arg;
            haveGroup = true;
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }

        const OptionInfo* option = nullptr;
        std::string shownName;  // as the user wrote it, for messages
        std::optional<std::string> value;
        if (arg[1] == '-') {
            const auto equals = arg.find('=');
            const std::string_view name = std::string_view(arg).substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
            shownName = "--" + std::string(name);
            option = FindLong(name);
            if (option && equals != std::string::npos) {
                if (!option->takesValue) return Usage("option '" + shownName + "' takes no value");
                value = arg.substr(equals + 1);
            }
        } else {
            shownName = arg.substr(0, 2);
            option = FindShort(arg[1]);
            if (option && arg.size() > 2) {
                if (!option->takesValue) return Usage("unknown option '" + arg + "'");
                value = arg.substr(2);
            }
        }
        if (!option) return Usage("unknown option '" + shownName + "'");

        if (option->id == OptionId::Help) return Done(CommandKind::Help);
        if (option->id == OptionId::Version) return Done(CommandKind::Version);
        if (verb == Verb::None) return Usage("missing command");
        if ((verb == Verb::List && !option->forList) || (verb == Verb::Extract && !option->forExtract) ||
            (verb == Verb::Art && !option->forArt))
            return Usage("option '" + shownName + "' does not apply to " + args[0]);

        if (option->takesValue && !value) {
            if (i + 1 >= args.size()) return Usage("option '" + shownName + "' needs a value");
            value = args[++i];
        }
        switch (option->id) {
        case OptionId::Json: command.json = true; break;
        case OptionId::Category: category = *value; break;
        case OptionId::Entry: entry = *value; break;
        case OptionId::Output: output = *value; break;
        case OptionId::Overwrite: overwrite = *value; break;
        case OptionId::NoProgress: command.progress = false; break;
        case OptionId::Help:
        case OptionId::Version: break;
        }
    }

    if (verb == Verb::None) return Usage("missing command");
    if (!haveGroup) return Usage("missing group file");
    if (verb == Verb::List) {
        command.kind = CommandKind::List;
        return {command, {}};
    }

    const auto overwriteMode = [&]() -> std::optional<OverwriteMode> {
        if (!overwrite || *overwrite == "ask") return OverwriteMode::Ask;
        if (*overwrite == "all") return OverwriteMode::All;
        if (*overwrite == "none") return OverwriteMode::None;
        return std::nullopt;
    }();
    const auto badOverwrite = [&] { return Usage("--overwrite takes ask, all or none, not '" + *overwrite + "'"); };

    if (verb == Verb::Art) {
        if (!entry) return Usage("art needs --entry");
        if (!output) return Usage("art needs -o");
        if (output->empty()) return Usage("the output path is empty");
        // The tiles are several files: standard output cannot hold them.
        if (*output == kStandardOutputName) return Usage("art writes into a folder, not to standard output");
        if (!overwriteMode) return badOverwrite();
        command.kind = CommandKind::Art;
        command.entryName = *entry;
        command.output = *output;
        command.overwrite = *overwriteMode;
        return {command, {}};
    }

    if (category && entry) return Usage("give either --category or --entry, not both");
    if (!category && !entry) return Usage("extract needs --category or --entry");
    if (!output) return Usage("extract needs -o");
    if (output->empty()) return Usage("the output path is empty");
    command.output = *output;
    if (entry) {
        if (overwrite) return Usage("--overwrite applies to --category only");
        command.kind = CommandKind::ExtractEntry;
        command.entryName = *entry;
        return {command, {}};
    }

    if (*output == kStandardOutputName) return Usage("-o - (standard output) applies to --entry only");
    const auto row = FindCategory(*category);
    if (!row) return Usage("unknown category '" + *category + "'");
    command.kind = CommandKind::ExtractCategory;
    command.categoryRow = *row;
    if (!overwriteMode) return badOverwrite();
    command.overwrite = *overwriteMode;
    return {command, {}};
}

}  // namespace quarvo::cli
