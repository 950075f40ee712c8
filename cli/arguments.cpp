/*
 * Turns the command-line words into a Command or a usage message. The first word picks a verb. A
 * loop then takes the group operand and the options, looking each option up by long or short name
 * in kOptions and checking it against the verb. After the loop, the gathered options are checked
 * per verb and settle the command kind. --help and --version return at once. CategoryWord and
 * FindCategory map between words and rows of the filetype table.
 */
#include "arguments.h"

#include "translation.h"

#include <algorithm>
#include <array>

#include "filetype_catalogue.h"
#include "name_order.h"

namespace quarvo::cli {
namespace {

// Every id has a case in ParseArguments' switch.
enum class OptionId { Help, Version, Json, Names, Category, Entry, All, Output, Overwrite, NoProgress, Quiet, SoundFont };

// One option: its names, whether it takes a value, and, for each verb, whether it applies there.
struct OptionInfo {
    OptionId id;
    std::string_view longName;  // without "--"
    char shortName;             // '\0' when none
    bool takesValue;
    bool forList;
    bool forExtract;
    bool forArt;
    bool forConvert;
};

// --json and --names apply only to list, --category and --all only to extract, and --soundfont
// only to convert.
constexpr std::array<OptionInfo, 12> kOptions = {{
    {OptionId::Help, "help", 'h', false, true, true, true, true},
    {OptionId::Version, "version", '\0', false, true, true, true, true},
    {OptionId::Json, "json", '\0', false, true, false, false, false},
    {OptionId::Names, "names", '\0', false, true, false, false, false},
    {OptionId::Category, "category", 'c', true, false, true, false, false},
    {OptionId::Entry, "entry", 'e', true, false, true, true, true},
    {OptionId::All, "all", '\0', false, false, true, false, false},
    {OptionId::Output, "output", 'o', true, false, true, true, true},
    {OptionId::Overwrite, "overwrite", '\0', true, false, true, true, true},
    {OptionId::NoProgress, "no-progress", '\0', false, false, true, true, true},
    {OptionId::Quiet, "quiet", 'q', false, true, true, true, true},
    {OptionId::SoundFont, "soundfont", '\0', true, false, false, false, true},
}};

// The word --category takes for the miscellaneous row, which has no extension.
constexpr std::string_view kMiscellaneousWord = "misc";

// Exact, case-sensitive match on the name after "--"; nullptr when no option has it.
const OptionInfo* FindLong(std::string_view name) {
    for (const auto& option : kOptions)
        if (option.longName == name) return &option;
    return nullptr;
}

// The '\0' test keeps options without a short name from matching.
const OptionInfo* FindShort(char name) {
    for (const auto& option : kOptions)
        if (option.shortName != '\0' && option.shortName == name) return &option;
    return nullptr;
}

// A failed parse: no command, only the message.
ParseResult Usage(std::string message) { return {std::nullopt, std::move(message)}; }

ParseResult Done(CommandKind kind) {
    Command command;
    command.kind = kind;
    return {command, {}};
}

}  // namespace

// For any row other than the miscellaneous row, the word is the first three characters of that
// row's extensions text. at() throws for a row past the table.
std::string_view CategoryWord(std::size_t row) {
    if (row == kMiscellaneousRow) return kMiscellaneousWord;
    return FiletypeTable().at(row).extensions.substr(0, 3);
}

std::optional<std::size_t> FindCategory(std::string_view text) {
    // Matching ignores ASCII case. The first row whose label or one of whose extensions matches
    // wins.
    if (EqualIgnoringAsciiCase(text, kMiscellaneousWord)) return kMiscellaneousRow;
    std::string_view extension = text;
    if (!extension.empty() && extension.front() == '.') extension.remove_prefix(1);
    const auto& table = FiletypeTable();
    for (std::size_t row = 0; row < table.size(); ++row) {
        // The label is compared with the text as given. Extensions are compared with the text
        // after one leading dot is dropped, so ".xyz" and "XYZ" both test "XYZ".
        if (EqualIgnoringAsciiCase(text, table[row].label)) return row;
        if (table[row].AnyExtension([&](std::string_view e) { return EqualIgnoringAsciiCase(extension, e); }))
            return row;
    }
    return std::nullopt;
}

ParseResult ParseArguments(std::span<const std::string> args) {
    if (args.empty()) return Usage(Tr("missing command"));

    // The verb stays None when the first word starts with '-', so that --help or --version may
    // come without a verb.
    enum class Verb { None, List, Extract, Art, Convert } verb = Verb::None;
    const std::string& first = args[0];
    if (first == "list") verb = Verb::List;
    else if (first == "extract") verb = Verb::Extract;
    else if (first == "art") verb = Verb::Art;
    else if (first == "convert") verb = Verb::Convert;
    else if (first.empty() || first[0] != '-') return Usage(TrFormat("unknown command '%s'", first));

    Command command;
    bool haveGroup = false;
    std::optional<std::string> category;
    std::vector<std::string> entries;  // each --entry, in the order given
    bool all = false;
    std::optional<std::string> output;
    std::optional<std::string> overwrite;
    bool optionsEnded = false;

    // With no verb, the scan starts at the first word so that word is read as an option.
    for (std::size_t i = verb == Verb::None ? 0 : 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // "-" alone is an operand, as POSIX tools treat it.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            if (verb == Verb::None) return Usage(Tr("missing command"));
            // Only one group operand is allowed; a second is an error.
            if (haveGroup) return Usage(TrFormat("unexpected argument '%s'", arg));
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
        // Long form: "--output=x" gives the name "output" and the value "x". Without '=', the
        // whole rest of the word is the name.
        if (arg[1] == '-') {
            const auto equals = arg.find('=');
            const std::string_view name = std::string_view(arg).substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
            shownName = "--" + std::string(name);
            option = FindLong(name);
            if (option && equals != std::string::npos) {
                if (!option->takesValue) return Usage(TrFormat("option '%s' takes no value", shownName));
                value = arg.substr(equals + 1);
            }
        } else {
            // Short form: "-ofile" is -o with the value "file". Combined flags such as "-qh" are
            // not split, and the whole word is reported.
            shownName = arg.substr(0, 2);
            option = FindShort(arg[1]);
            if (option && arg.size() > 2) {
                if (!option->takesValue) return Usage(TrFormat("unknown option '%s'", arg));
                value = arg.substr(2);
            }
        }
        if (!option) return Usage(TrFormat("unknown option '%s'", shownName));

        // These are checked before the verb and the applicability test, so they end parsing at
        // once, with or without a verb.
        if (option->id == OptionId::Help) return Done(CommandKind::Help);
        if (option->id == OptionId::Version) return Done(CommandKind::Version);
        if (verb == Verb::None) return Usage(Tr("missing command"));
        if ((verb == Verb::List && !option->forList) || (verb == Verb::Extract && !option->forExtract) ||
            (verb == Verb::Art && !option->forArt) || (verb == Verb::Convert && !option->forConvert))
            return Usage(TrFormat("option '%s' does not apply to %s", shownName, args[0]));

        // A missing value is taken from the next word, even one starting with '-', and that word
        // is skipped.
        if (option->takesValue && !value) {
            if (i + 1 >= args.size()) return Usage(TrFormat("option '%s' needs a value", shownName));
            value = args[++i];
        }
        switch (option->id) {
        case OptionId::Json: command.json = true; break;
        case OptionId::Names: command.names = true; break;
        case OptionId::Category: category = *value; break;
        case OptionId::Entry: entries.push_back(*value); break;
        case OptionId::All: all = true; break;
        case OptionId::Quiet: command.quiet = true; break;
        case OptionId::Output: output = *value; break;
        case OptionId::Overwrite: overwrite = *value; break;
        case OptionId::NoProgress: command.progress = false; break;
        case OptionId::SoundFont:
            if (value->empty()) return Usage(Tr("the SoundFont path is empty"));
            command.soundFont = *value;
            break;
        // Already returned above; these cases only cover every id.
        case OptionId::Help:
        case OptionId::Version: break;
        }
    }

    // The loop can end without a verb, for example when the only word is "--".
    if (verb == Verb::None) return Usage(Tr("missing command"));
    if (!haveGroup) return Usage(Tr("missing group file"));
    if (verb == Verb::List) {
        if (command.json && command.names) return Usage(Tr("give either --json or --names, not both"));
        command.kind = CommandKind::List;
        return {command, {}};
    }

    // With no --overwrite the mode is Ask. An unknown word gives nullopt, which becomes a usage
    // message only on paths that use the mode.
    const auto overwriteMode = [&]() -> std::optional<OverwriteMode> {
        if (!overwrite || *overwrite == "ask") return OverwriteMode::Ask;
        if (*overwrite == "all") return OverwriteMode::All;
        if (*overwrite == "none") return OverwriteMode::None;
        return std::nullopt;
    }();
    const auto badOverwrite = [&] { return Usage(TrFormat("--overwrite takes ask, all or none, not '%s'", *overwrite)); };

    // --category and --all cannot reach here, because they apply only to extract.
    if (verb == Verb::Art || verb == Verb::Convert) {
        const std::string& name = args[0];
        if (entries.empty()) return Usage(TrFormat("%s needs --entry", name));
        if (entries.size() > 1) return Usage(TrFormat("%s takes one --entry", name));
        if (!output) return Usage(TrFormat("%s needs -o", name));
        if (output->empty()) return Usage(Tr("the output path is empty"));
        // The tiles are several files: standard output cannot hold them.
        // What convert makes depends on the entry, known once the group is read.
        if (verb == Verb::Art && *output == kStandardOutputName)
            return Usage(Tr("art writes into a folder, not to standard output"));
        if (!overwriteMode) return badOverwrite();
        command.kind = verb == Verb::Art ? CommandKind::Art : CommandKind::Convert;
        command.entryName = entries.front();
        command.output = *output;
        command.overwrite = *overwriteMode;
        return {command, {}};
    }

    // Counts the selectors given; --entry counts once however often it is repeated.
    if (int(category.has_value()) + int(!entries.empty()) + int(all) > 1)
        return Usage(Tr("give only one of --category, --entry and --all"));
    if (!category && entries.empty() && !all) return Usage(Tr("extract needs --category, --entry or --all"));
    if (!output) return Usage(Tr("extract needs -o"));
    if (output->empty()) return Usage(Tr("the output path is empty"));
    command.output = *output;
    if (entries.size() == 1) {
        // For a single entry, any --overwrite is refused, even "ask".
        if (overwrite) return Usage(Tr("--overwrite applies to a folder (--category, --all, several --entry), not to one --entry"));
        command.kind = CommandKind::ExtractEntry;
        command.entryName = entries.front();
        return {command, {}};
    }

    // The rest write into a folder: standard output cannot hold several files.
    if (*output == kStandardOutputName) return Usage(Tr("-o - (standard output) applies to one --entry only"));
    if (!overwriteMode) return badOverwrite();
    command.overwrite = *overwriteMode;
    if (all) {
        command.kind = CommandKind::ExtractAll;
        return {command, {}};
    }
    if (!entries.empty()) {
        // A name given twice is one entry: extracted once.
        command.kind = CommandKind::ExtractEntries;
        for (const std::string& name : entries)
            if (std::find(command.entryNames.begin(), command.entryNames.end(), name) == command.entryNames.end())
                command.entryNames.push_back(name);
        return {command, {}};
    }
    // Category text is resolved only here, after all other checks have passed.
    const auto row = FindCategory(*category);
    if (!row) return Usage(TrFormat("unknown category '%s'", *category));
    command.kind = CommandKind::ExtractCategory;
    command.categoryRow = *row;
    return {command, {}};
}

}  // namespace quarvo::cli
