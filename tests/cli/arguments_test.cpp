// The command line: what each form parses to, and which forms are usage errors.
#include "arguments.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "filetype_catalogue.h"

namespace quarvo::cli {
namespace {

// Rows of the filetype table used below, matching the order FindCategory's test checks: ART 2, MAP
// 6, VOC and WAV 9.
constexpr std::size_t kArtRow = 2, kMapRow = 6, kSoundRow = 9;

// One accepted argument list and the Command it must parse to.
struct ValidCase {
    std::vector<std::string> args;
    Command expected;
};

// A Command with only kind and group set. Every other field keeps Command's defaults, and
// ExpectSame compares those too, so a helper must set each field a case expects to differ.
Command Make(CommandKind kind, std::string group = {}) {
    Command c;
    c.kind = kind;
    c.group = std::move(group);
    return c;
}

// json false is plain list output; --names is set by hand in its own case, since no helper takes
// it.
Command List(std::string group, bool json) {
    Command c = Make(CommandKind::List, std::move(group));
    c.json = json;
    return c;
}

// mode defaults to Ask and progress to true, so cases without --overwrite or --no-progress expect
// exactly those values.
Command Category(std::string group, std::size_t row, std::string out,
                 OverwriteMode mode = OverwriteMode::Ask, bool progress = true) {
    Command c = Make(CommandKind::ExtractCategory, std::move(group));
    c.categoryRow = row;
    c.output = std::move(out);
    c.overwrite = mode;
    c.progress = progress;
    return c;
}

// One entry: overwrite and progress stay at Command's defaults, since --overwrite is refused for a
// single --entry.
Command Entry(std::string group, std::string name, std::string out) {
    Command c = Make(CommandKind::ExtractEntry, std::move(group));
    c.entryName = std::move(name);
    c.output = std::move(out);
    return c;
}

// Several entries into a folder, names in the order first given, each once.
Command Entries(std::string group, std::vector<std::string> names, std::string out,
                OverwriteMode mode = OverwriteMode::Ask) {
    Command c = Make(CommandKind::ExtractEntries, std::move(group));
    c.entryNames = std::move(names);
    c.output = std::move(out);
    c.overwrite = mode;
    return c;
}

// Every entry into a folder, with the same overwrite choice a category takes.
Command All(std::string group, std::string out, OverwriteMode mode = OverwriteMode::Ask) {
    Command c = Make(CommandKind::ExtractAll, std::move(group));
    c.output = std::move(out);
    c.overwrite = mode;
    return c;
}

// Quiet and NoProgress wrap any helper, so they combine on one case, as the convert case does.
Command Quiet(Command c) {
    c.quiet = true;
    return c;
}

Command NoProgress(Command c) {
    c.progress = false;
    return c;
}

// Art reads one entry into a folder, so it carries a name and an output as well as an overwrite
// mode.
Command Art(std::string group, std::string name, std::string out, OverwriteMode mode = OverwriteMode::Ask) {
    Command c = Make(CommandKind::Art, std::move(group));
    c.entryName = std::move(name);
    c.output = std::move(out);
    c.overwrite = mode;
    return c;
}

// Convert carries the same fields as Art and differs only in kind.
Command Convert(std::string group, std::string name, std::string out, OverwriteMode mode = OverwriteMode::Ask) {
    Command c = Art(std::move(group), std::move(name), std::move(out), mode);
    c.kind = CommandKind::Convert;
    return c;
}

// Compares field by field with EXPECT_EQ, so a mismatch names its field and the remaining fields
// are still checked. A Command field not listed here is never compared.
void ExpectSame(const Command& expected, const Command& actual) {
    EXPECT_EQ(expected.kind, actual.kind);
    EXPECT_EQ(expected.group, actual.group);
    EXPECT_EQ(expected.json, actual.json);
    EXPECT_EQ(expected.names, actual.names);
    EXPECT_EQ(expected.entryNames, actual.entryNames);
    EXPECT_EQ(expected.quiet, actual.quiet);
    EXPECT_EQ(expected.categoryRow, actual.categoryRow);
    EXPECT_EQ(expected.entryName, actual.entryName);
    EXPECT_EQ(expected.output, actual.output);
    EXPECT_EQ(expected.overwrite, actual.overwrite);
    EXPECT_EQ(expected.progress, actual.progress);
}

TEST(ParseArguments, AcceptsEveryFormOfTheCommands) {
    const std::vector<ValidCase> cases = {
        {{"--help"}, Make(CommandKind::Help)},
        {{"-h"}, Make(CommandKind::Help)},
        {{"list", "G.GRP", "--help"}, Make(CommandKind::Help)},
        {{"--version"}, Make(CommandKind::Version)},
        {{"list", "G.GRP"}, List("G.GRP", false)},
        {{"list", "--json", "G.GRP"}, List("G.GRP", true)},
        {{"list", "G.GRP", "--json"}, List("G.GRP", true)},
        {{"list", "--", "--odd.grp"}, List("--odd.grp", false)},
        {{"list", "-"}, List("-", false)},
        {{"extract", "G.GRP", "--category", "MAP", "-o", "out"}, Category("G.GRP", kMapRow, "out")},
        {{"extract", "-c", "map", "-o", "out", "G.GRP"}, Category("G.GRP", kMapRow, "out")},
        {{"extract", "G.GRP", "--category=Map Files (.MAP)", "--output=out"}, Category("G.GRP", kMapRow, "out")},
        {{"extract", "G.GRP", "-cwav", "-oout"}, Category("G.GRP", kSoundRow, "out")},
        {{"extract", "G.GRP", "-c", "misc", "-o", "d", "--overwrite", "all"},
         Category("G.GRP", kMiscellaneousRow, "d", OverwriteMode::All)},
        {{"extract", "G.GRP", "-c", "ART", "-o", "d", "--overwrite=none", "--no-progress"},
         Category("G.GRP", kArtRow, "d", OverwriteMode::None, false)},
        {{"extract", "G.GRP", "-c", "ART", "-o", "d", "--overwrite", "ask"}, Category("G.GRP", kArtRow, "d")},
        {{"extract", "G.GRP", "--entry", "E1L1.MAP", "-o", "e1l1.map"}, Entry("G.GRP", "E1L1.MAP", "e1l1.map")},
        // A value that looks like an option is still the value.
        {{"extract", "G.GRP", "-e", "-odd", "-o", "x"}, Entry("G.GRP", "-odd", "x")},
        // "-" alone as the output is standard output, in every spelling of -o.
        {{"extract", "G.GRP", "-e", "A.MAP", "-o", "-"}, Entry("G.GRP", "A.MAP", "-")},
        {{"extract", "G.GRP", "-e", "A.MAP", "-o-"}, Entry("G.GRP", "A.MAP", "-")},
        {{"extract", "G.GRP", "-e", "A.MAP", "--output=-"}, Entry("G.GRP", "A.MAP", "-")},
        {{"art", "G.GRP", "--entry", "TILES.ART", "-o", "tiles"}, Art("G.GRP", "TILES.ART", "tiles")},
        {{"art", "-e", "TILES.ART", "--output=tiles", "G.GRP", "--overwrite", "all"},
         Art("G.GRP", "TILES.ART", "tiles", OverwriteMode::All)},
        {{"art", "G.GRP", "-e", "TILES.ART", "-o", "t", "--overwrite=none"}, Art("G.GRP", "TILES.ART", "t", OverwriteMode::None)},
        {{"art", "G.GRP", "--help"}, Make(CommandKind::Help)},
        // convert: one entry; -o - is standard output, refused later for a folder result.
        {{"convert", "G.GRP", "--entry", "BONUS.PAL", "-o", "b.png"}, Convert("G.GRP", "BONUS.PAL", "b.png")},
        {{"convert", "-e", "T.ART", "-o", "t", "G.GRP", "--overwrite=all"},
         Convert("G.GRP", "T.ART", "t", OverwriteMode::All)},
        {{"convert", "G.GRP", "-e", "B.PAL", "-o-"}, Convert("G.GRP", "B.PAL", "-")},
        {{"convert", "-q", "G.GRP", "-e", "B.PAL", "-o", "b.gpl", "--no-progress"},
         NoProgress(Quiet(Convert("G.GRP", "B.PAL", "b.gpl")))},
        // Every entry into a folder, as a category's.
        {{"extract", "G.GRP", "--all", "-o", "d"}, All("G.GRP", "d")},
        {{"extract", "--all", "--overwrite=all", "-o", "d", "G.GRP"}, All("G.GRP", "d", OverwriteMode::All)},
        // --entry more than once: a folder batch, each name once, in the order given.
        {{"extract", "G.GRP", "-e", "B.MAP", "-e", "A.MAP", "-o", "d"}, Entries("G.GRP", {"B.MAP", "A.MAP"}, "d")},
        {{"extract", "G.GRP", "-eB.MAP", "--entry=A.MAP", "-e", "B.MAP", "-o", "d", "--overwrite", "none"},
         Entries("G.GRP", {"B.MAP", "A.MAP"}, "d", OverwriteMode::None)},
        {{"extract", "G.GRP", "-e", "A", "-e", "A", "-o", "d"}, Entries("G.GRP", {"A"}, "d")},
        // -q on every command, in either spelling.
        {{"list", "-q", "G.GRP"}, Quiet(List("G.GRP", false))},
        {{"extract", "G.GRP", "--quiet", "-c", "MAP", "-o", "out"}, Quiet(Category("G.GRP", kMapRow, "out"))},
        {{"extract", "G.GRP", "-q", "-e", "A.MAP", "-o", "-"}, Quiet(Entry("G.GRP", "A.MAP", "-"))},
        {{"art", "-q", "G.GRP", "-e", "T.ART", "-o", "t"}, Quiet(Art("G.GRP", "T.ART", "t"))},
        {{"art", "G.GRP", "-e", "T.ART", "-o", "t", "--no-progress"}, NoProgress(Art("G.GRP", "T.ART", "t"))},
        // The names one a line, for the completion scripts.
        {{"list", "--names", "G.GRP"}, [] {
             // names is set on top of plain List output; json stays false, since --json with
             // --names is a usage error.
             Command c = List("G.GRP", false);
             c.names = true;
             return c;
         }()},
    };
    // Every case is checked in turn against its expected Command.
    for (const auto& c : cases) {
        std::string shown;
        // Each argument is shown in brackets, so an empty argument appears as [] and the trace
        // names the failing case.
        for (const auto& a : c.args) shown += "[" + a + "]";
        SCOPED_TRACE(shown);
        const ParseResult result = ParseArguments(c.args);
        // ASSERT_TRUE leaves the whole test at the first case that does not parse, printing
        // usageError, since the next line dereferences the command.
        ASSERT_TRUE(result.command) << result.usageError;
        ExpectSame(c.expected, *result.command);
    }
}

// One refused argument list and the exact one-line message it must give.
struct ErrorCase {
    std::vector<std::string> args;
    std::string message;
};

TEST(ParseArguments, RejectsWrongFormsWithOneLineMessages) {
    const std::vector<ErrorCase> cases = {
        {{}, "missing command"},
        {{"show", "G.GRP"}, "unknown command 'show'"},
        {{"--json"}, "missing command"},
        {{"list"}, "missing group file"},
        {{"list", "A.GRP", "B.GRP"}, "unexpected argument 'B.GRP'"},
        {{"list", "--jsn", "G.GRP"}, "unknown option '--jsn'"},
        {{"list", "-x", "G.GRP"}, "unknown option '-x'"},
        {{"list", "--json=yes", "G.GRP"}, "option '--json' takes no value"},
        {{"list", "G.GRP", "-c", "MAP"}, "option '-c' does not apply to list"},
        {{"extract", "G.GRP", "--json", "-c", "MAP", "-o", "d"}, "option '--json' does not apply to extract"},
        {{"extract", "G.GRP", "-o", "d"}, "extract needs --category, --entry or --all"},
        {{"extract", "G.GRP", "-c", "MAP"}, "extract needs -o"},
        {{"extract", "G.GRP", "-c", "MAP", "-o"}, "option '-o' needs a value"},
        {{"extract", "G.GRP", "-c", "MAP", "-o", ""}, "the output path is empty"},
        {{"extract", "G.GRP", "-c", "MAP", "-e", "X", "-o", "d"}, "give only one of --category, --entry and --all"},
        {{"extract", "G.GRP", "--all", "-e", "X", "-o", "d"}, "give only one of --category, --entry and --all"},
        {{"extract", "G.GRP", "--all", "-c", "MAP", "-o", "d"}, "give only one of --category, --entry and --all"},
        {{"extract", "G.GRP", "--all"}, "extract needs -o"},
        {{"extract", "G.GRP", "--all=yes", "-o", "d"}, "option '--all' takes no value"},
        {{"extract", "G.GRP", "--all", "-o", "-"}, "-o - (standard output) applies to one --entry only"},
        {{"extract", "G.GRP", "-e", "A", "-e", "B", "-o", "-"}, "-o - (standard output) applies to one --entry only"},
        {{"extract", "G.GRP", "--all", "-o", "d", "--overwrite", "some"}, "--overwrite takes ask, all or none, not 'some'"},
        {{"list", "--all", "G.GRP"}, "option '--all' does not apply to list"},
        {{"art", "G.GRP", "--all", "-o", "d"}, "option '--all' does not apply to art"},
        {{"art", "G.GRP", "-e", "A.ART", "-e", "B.ART", "-o", "d"}, "art takes one --entry"},
        {{"convert", "G.GRP", "-e", "A.ART", "-e", "B.ART", "-o", "d"}, "convert takes one --entry"},
        {{"convert", "G.GRP", "-o", "d"}, "convert needs --entry"},
        {{"convert", "G.GRP", "-e", "A.PAL"}, "convert needs -o"},
        {{"convert", "G.GRP", "-c", "PAL", "-o", "d"}, "option '-c' does not apply to convert"},
        {{"convert", "G.GRP", "-e", "A.PAL", "-o", "d", "--overwrite", "some"},
         "--overwrite takes ask, all or none, not 'some'"},
        {{"list", "--json", "--names", "G.GRP"}, "give either --json or --names, not both"},
        {{"extract", "G.GRP", "--names", "-c", "MAP", "-o", "d"}, "option '--names' does not apply to extract"},
        {{"list", "-qx", "G.GRP"}, "unknown option '-qx'"},
        {{"extract", "G.GRP", "-c", "MAPS", "-o", "d"}, "unknown category 'MAPS'"},
        {{"extract", "G.GRP", "-c", "", "-o", "d"}, "unknown category ''"},
        {{"extract", "G.GRP", "-c", "MAP", "-o", "d", "--overwrite", "always"},
         "--overwrite takes ask, all or none, not 'always'"},
        {{"extract", "G.GRP", "-c", "MAP", "-o", "d", "--overwrite", "ALL"},
         "--overwrite takes ask, all or none, not 'ALL'"},
        {{"extract", "G.GRP", "-e", "X", "-o", "d", "--overwrite", "all"},
         "--overwrite applies to a folder (--category, --all, several --entry), not to one --entry"},
        {{"extract", "G.GRP", "-c", "MAP", "-o", "-"}, "-o - (standard output) applies to one --entry only"},
        {{"extract", "G.GRP", "-c", "MAP", "-o-", "--overwrite", "all"}, "-o - (standard output) applies to one --entry only"},
        {{"art", "G.GRP", "-o", "d"}, "art needs --entry"},
        {{"art", "G.GRP", "-e", "T.ART"}, "art needs -o"},
        {{"art", "G.GRP", "-e", "T.ART", "-o", ""}, "the output path is empty"},
        {{"art", "G.GRP", "-e", "T.ART", "-o", "-"}, "art writes into a folder, not to standard output"},
        {{"art", "G.GRP", "-c", "ART", "-o", "d"}, "option '-c' does not apply to art"},
        {{"art", "G.GRP", "-e", "T.ART", "-o", "d", "--json"}, "option '--json' does not apply to art"},
        {{"art", "G.GRP", "-e", "T.ART", "-o", "d", "--overwrite", "never"}, "--overwrite takes ask, all or none, not 'never'"},
        {{"art", "-e", "T.ART", "-o", "d"}, "missing group file"},
    };
    // Every refused form is checked in turn.
    for (const auto& c : cases) {
        std::string shown;
        // The same bracketed trace as the accepting test, so an empty list shows as nothing and an
        // empty argument as [].
        for (const auto& a : c.args) shown += "[" + a + "]";
        SCOPED_TRACE(shown);
        const ParseResult result = ParseArguments(c.args);
        // EXPECT rather than ASSERT: nothing is dereferenced here, so every wrong form is still
        // checked after one fails.
        EXPECT_FALSE(result.command);
        // The message is compared exactly, wording and quotes included, against the one line the
        // parser gave.
        EXPECT_EQ(c.message, result.usageError);
    }
}

TEST(FindCategory, KnowsLabelsAndExtensionsInAnyCase) {
    // The labels come from the live table, so this part follows any label in it.
    const auto& table = FiletypeTable();
    for (std::size_t row = 0; row < table.size(); ++row) {
        // Each label is tried as given, all upper case and all lower case.
        std::string upper(table[row].label), lower(table[row].label);
        // The cast to unsigned char keeps toupper and tolower defined for bytes above 127.
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        // FindCategory's result is compared with the row itself, so a label must lead back to its
        // own row.
        EXPECT_EQ(FindCategory(table[row].label), row);
        EXPECT_EQ(FindCategory(upper), row);
        EXPECT_EQ(FindCategory(lower), row);
    }
    // The short words: the extension with or without its dot, in any case. VOC and WAV both reach
    // row 9, and "misc" reaches row 11 in either case.
    const std::vector<std::pair<std::string, std::size_t>> names = {
        {"KVX", 0}, {"anm", 1}, {"Art", 2}, {"con", 3}, {"DAT", 4}, {"dmo", 5}, {".map", 6},
        {"MID", 7}, {"pal", 8}, {"VOC", 9}, {"wav", 9}, {"TXT", 10}, {"misc", 11}, {"MISC", 11},
    };
    for (const auto& [name, row] : names) EXPECT_EQ(FindCategory(name), row) << name;
    // Refused: empty and dot-only words, the joined key "VOCWAV", fragments, label text without
    // its extension, and a doubled dot.
    for (const char* unknown : {"", ".", "VOCWAV", "OCW", "MA", "Map Files", "Miscellaneous", "..MAP"})
        EXPECT_FALSE(FindCategory(unknown)) << unknown;
}

// list --json's "id" is a word that --category takes back to the same row.
TEST(CategoryWord, IsTheWordCategoryTakesForEachRow) {
    // The expected word for each row in table order; row 11's is lower-case "misc".
    const std::vector<std::string> expected = {"KVX", "ANM", "ART", "CON", "DAT", "DMO",
                                               "MAP", "MID", "PAL", "VOC", "TXT", "misc"};
    // Checked first, so the loop covers every row of the table and the test stops before comparing
    // rows with a table of another size.
    ASSERT_EQ(expected.size(), FiletypeTable().size());
    for (std::size_t row = 0; row < expected.size(); ++row) {
        EXPECT_EQ(expected[row], CategoryWord(row));
        // The round trip: each word leads back to its own row, so an "id" from list --json works
        // as --category.
        EXPECT_EQ(FindCategory(CategoryWord(row)), row) << CategoryWord(row);
    }
}

}  // namespace
}  // namespace quarvo::cli
