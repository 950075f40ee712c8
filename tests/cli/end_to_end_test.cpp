// The built quarvo-cli run as a process on small groups: output, messages and
// exit status as a script sees them. Standard input is /dev/null and the
// output streams are files, so the tool sees no terminal.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <png.h>

#include <gtest/gtest.h>

#include <array>
#include <regex>
#include <set>
#include <sstream>

#include "animation_file.h"
#include "cli_fixtures.h"
#include "map_file.h"
#include "map_svg.h"
#include "sample_sounds.h"
#include "mini_json.h"
#include "quarvo_version.h"
#include "sample_animation.h"

extern char** environ;

namespace quarvo::cli {
namespace {

using testing::FixtureEntry;
using testing::GroupBytes;
using testing::JsonReader;
using testing::ReadBytes;
using testing::ArtBytes;
using testing::TempFolder;
using testing::TestTile;
using testing::WriteBytes;
namespace fs = std::filesystem;

const std::string kError001 = "Error 001 - File signature is invalid.";
const std::string kError002 = "Error 002 - Unexpected end of file during file extraction.";
const std::string kError003 = "Error 003 - Unexpected end of file during filetype extraction.";
const std::string kError004 = "Error 004 - File directory is incomplete.";

// One message line as the tool writes it: its name, the file it is about, the text.
std::string Message(const std::string& file, const std::string& text) {
    return "quarvo-cli: " + file + ": " + text + "\n";
}

// The operating system's own words for an error number.
std::string Reason(int error) { return std::strerror(error); }

// The tool's path followed by the arguments, and the argv that points into them.
std::vector<std::string> ToolWords(const std::vector<std::string>& args) {
    std::vector<std::string> words = {QUARVO_CLI_PATH};
    words.insert(words.end(), args.begin(), args.end());
    return words;
}

std::vector<char*> Argv(std::vector<std::string>& words) {
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    return argv;
}

struct ToolRun {
    int status = -1;
    std::string out, err;
};

class CliTest : public ::testing::Test {
protected:
    // Standard output goes to a file here, or to outPath when given.
    ToolRun Tool(const std::vector<std::string>& args, const std::string& outPath = {}) {
        const fs::path outFile = outPath.empty() ? temp_ / "stdout.txt" : fs::path(outPath);
        const fs::path errFile = temp_ / "stderr.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<std::string> storage = ToolWords(args);
        const std::vector<char*> argv = Argv(storage);
        pid_t pid = 0;
        ToolRun run;
        const int spawned = posix_spawn(&pid, QUARVO_CLI_PATH, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            ADD_FAILURE() << "cannot start " << QUARVO_CLI_PATH;
            return run;
        }
        int wstatus = 0;
        waitpid(pid, &wstatus, 0);
        run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
        if (outPath.empty()) run.out = ReadBytes(outFile);  // a device given may never end
        run.err = ReadBytes(errFile);
        return run;
    }

    // The entry's own bytes, as extract gives them.
    std::string EntryBytesOf(const std::string& group, const std::string& name) {
        const ToolRun r = Tool({"extract", group, "-e", name, "-o", "-"});
        EXPECT_EQ(0, r.status) << r.err;
        return r.out;
    }

    std::string Group(const std::string& name, const std::string& bytes) {
        WriteBytes(temp_ / name, bytes);
        return (temp_ / name).string();
    }
    std::string Folder(const std::string& name) {
        fs::create_directory(temp_ / name);
        return (temp_ / name).string();
    }

    TempFolder temp_;
};

std::set<std::string> FolderNames(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& item : fs::directory_iterator(folder)) names.insert(item.path().filename().string());
    return names;
}

// Lines with runs of spaces made one, so that the test checks content and
// order rather than column widths.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(std::regex_replace(line, std::regex(" +"), " "));
    return lines;
}

// Directory order: E1L2.MAP, README, E1L1.MAP, CAFÉ.VOC (byte 0xC9), ZAP.WAV,
// A.VOC. Data starts at 16 * 7 = 112.
const std::vector<FixtureEntry> kMixed = {
    {"E1L2.MAP", std::string(1500, 'm')}, {"README", std::string(10, 'r')},
    {"E1L1.MAP", std::string(2000, 'n')}, {"CAF\xC9.VOC", "vvvvv"},
    {"ZAP.WAV", "www"},                   {"A.VOC", "aaaa"},
};

TEST_F(CliTest, ListShowsCategoriesInDisplayOrderWithEntries) {
    const std::string group = Group("MIXED.GRP", GroupBytes(kMixed));
    const ToolRun r = Tool({"list", group});
    EXPECT_EQ(0, r.status);
    EXPECT_EQ("", r.err);
    const std::vector<std::string> expected = {
        group + ": 6 entries in 3 categories",
        "",
        "Map Files (.MAP): 2 files, 3,500 bytes",
        " E1L1.MAP 2,000 bytes at offset 1,622",  // sorted category
        " E1L2.MAP 1,500 bytes at offset 112",
        "",
        "Miscellaneous Files: 1 file, 10 bytes",
        " README 10 bytes at offset 1,612",
        "",
        "Sound Files (.VOC & .WAV): 3 files, 12 bytes",
        " CAF\xC3\x89.VOC 5 bytes at offset 3,622",  // directory order, name decoded
        " ZAP.WAV 3 bytes at offset 3,627",
        " A.VOC 4 bytes at offset 3,630",
    };
    EXPECT_EQ(expected, Lines(r.out)) << r.out;
}

TEST_F(CliTest, ListJsonGivesDirectoryIndexAndDisplayOrder) {
    auto entries = kMixed;
    entries.push_back({"Q\"1\x01\\.TXT", "t"});
    const std::string group = Group("MIXED.GRP", GroupBytes(entries));
    const ToolRun r = Tool({"list", "--json", group});
    ASSERT_EQ(0, r.status) << r.err;
    EXPECT_EQ("", r.err);
    const auto doc = JsonReader::Parse(r.out);
    EXPECT_EQ(group, doc["group"].String());
    EXPECT_TRUE(doc["complete"].Bool());
    EXPECT_EQ(7, doc["entry_count"].Int());

    struct Expected {
        std::string id, label;
        std::int64_t files, total;
        std::vector<std::tuple<std::int64_t, std::string, std::int64_t, std::int64_t>> entries;
    };
    const std::vector<Expected> expected = {
        {"MAP", "Map Files (.MAP)", 2, 3500, {{2, "E1L1.MAP", 2000, 1638}, {0, "E1L2.MAP", 1500, 128}}},
        {"misc", "Miscellaneous Files", 1, 10, {{1, "README", 10, 1628}}},
        {"VOC", "Sound Files (.VOC & .WAV)", 3, 12,
         {{3, "CAF\xC3\x89.VOC", 5, 3638}, {4, "ZAP.WAV", 3, 3643}, {5, "A.VOC", 4, 3646}}},
        {"TXT", "Text Files (.TXT)", 1, 1, {{6, "Q\"1\x01\\.TXT", 1, 3650}}},
    };
    const auto& categories = doc["categories"].Array();
    ASSERT_EQ(expected.size(), categories.size());
    for (std::size_t c = 0; c < expected.size(); ++c) {
        SCOPED_TRACE(expected[c].label);
        EXPECT_EQ(expected[c].id, categories[c]["id"].String());
        EXPECT_EQ(expected[c].label, categories[c]["label"].String());
        EXPECT_EQ(expected[c].files, categories[c]["files"].Int());
        EXPECT_EQ(expected[c].total, categories[c]["total_size"].Int());
        const auto& listed = categories[c]["entries"].Array();
        ASSERT_EQ(expected[c].entries.size(), listed.size());
        for (std::size_t e = 0; e < listed.size(); ++e) {
            const auto& [index, name, size, offset] = expected[c].entries[e];
            EXPECT_EQ(index, listed[e]["index"].Int());
            EXPECT_EQ(name, listed[e]["name"].String());
            EXPECT_EQ(size, listed[e]["size"].Int());
            EXPECT_EQ(offset, listed[e]["offset"].Int());
        }
    }
}

// The group's path is escaped as entry names are: in text, a line break (which
// would forge a header line), other control characters and bytes that are not
// UTF-8 as \xHH; in JSON, as any string, with U+FFFD for bytes not UTF-8.
TEST_F(CliTest, ListEscapesTheGroupsPathAsItEscapesNames) {
    const fs::path folder = Folder("a\nfake: 99 entries");
    const std::string group = (folder / "G\x7F\xC2\x85\xFF.GRP").string();
    WriteBytes(group, GroupBytes({{"N\nX\x81.MAP", "m"}}));

    const ToolRun text = Tool({"list", group});
    ASSERT_EQ(0, text.status) << text.err;
    const std::vector<std::string> expected = {
        (temp_ / "a\\x0Afake: 99 entries" / "G\\x7F\\x85\\xFF.GRP").string() + ": 1 entry in 1 category",
        "",
        "Map Files (.MAP): 1 file, 1 byte",
        " N\\x0AX\\x81.MAP 1 byte at offset 32",
    };
    EXPECT_EQ(expected, Lines(text.out)) << text.out;

    const ToolRun json = Tool({"list", "--json", group});
    ASSERT_EQ(0, json.status) << json.err;
    EXPECT_EQ(std::string::npos, json.out.find("\nfake")) << json.out;
    const auto doc = JsonReader::Parse(json.out);
    EXPECT_EQ((temp_ / "a\nfake: 99 entries" / "G\x7F\xC2\x85\xEF\xBF\xBD.GRP").string(), doc["group"].String());
    EXPECT_EQ("N\nX\xC2\x81.MAP", doc["categories"][0]["entries"][0]["name"].String());
}

TEST_F(CliTest, CategoryTotalsPassThe32BitRange) {
    // Two entries of 2,000,000,000 bytes that the file does not hold: listing
    // reads no data, and both offsets stay within the 32-bit range.
    const std::string group = Group("HUGE.GRP", GroupBytes({{"SMALL.DAT", "d"},
                                                             {"ONE.DAT", "", 2'000'000'000},
                                                             {"TWO.DAT", "", 2'000'000'000}}));
    const ToolRun json = Tool({"list", "--json", group});
    ASSERT_EQ(0, json.status) << json.err;
    EXPECT_EQ(4'000'000'001, JsonReader::Parse(json.out)["categories"][0]["total_size"].Int());
    const ToolRun text = Tool({"list", group});
    EXPECT_EQ("DAT Files (.DAT): 3 files, 4,000,000,001 bytes", Lines(text.out).at(2));
}

TEST_F(CliTest, IncompleteDirectoryListsWhatWasReadThenError004) {
    // Three entries announced; the file ends inside the third.
    const std::string bytes = GroupBytes({{"B.CON", "bb"}, {"A.CON", "a"}, {"C.CON", "c"}}).substr(0, 16 + 2 * 16 + 5);
    const std::string group = Group("CUT.GRP", bytes);

    const ToolRun text = Tool({"list", group});
    EXPECT_EQ(3, text.status);
    EXPECT_EQ(Message(group, kError004), text.err);
    const std::vector<std::string> expected = {
        group + ": 2 entries in 1 category", "", "CON Files (.CON): 2 files, 3 bytes",
        " A.CON 1 byte at offset 66", " B.CON 2 bytes at offset 64"};
    EXPECT_EQ(expected, Lines(text.out));

    const ToolRun json = Tool({"list", "--json", group});
    EXPECT_EQ(3, json.status);
    EXPECT_EQ(Message(group, kError004), json.err);
    const auto doc = JsonReader::Parse(json.out);
    EXPECT_FALSE(doc["complete"].Bool());
    EXPECT_EQ(2, doc["entry_count"].Int());
    EXPECT_EQ("A.CON", doc["categories"][0]["entries"][0]["name"].String());
}

TEST_F(CliTest, WrongSignatureIsError001ForEveryCommand) {
    const std::string valid = GroupBytes({{"A.MAP", "a"}});
    const std::vector<std::pair<std::string, std::string>> files = {
        {"EMPTY.GRP", ""},
        {"SHORT.GRP", "Quillobran"},
        {"CASE.GRP", "QUILLOBRANTH" + valid.substr(12)},
        {"NUL.GRP", std::string("Quillobrant\0", 12) + valid.substr(12)},
    };
    const std::string out = Folder("out");
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        const std::string group = Group(name, bytes);
        for (const auto& args : std::vector<std::vector<std::string>>{
                 {"list", group}, {"list", "--json", group},
                 {"extract", group, "-c", "MAP", "-o", out}, {"extract", group, "-e", "A.MAP", "-o", out + "/a"}}) {
            const ToolRun r = Tool(args);
            EXPECT_EQ(1, r.status);
            EXPECT_EQ(Message(group, kError001), r.err);
            EXPECT_EQ("", r.out);
        }
    }
    EXPECT_TRUE(fs::is_empty(out));
}

TEST_F(CliTest, MissingGroupIsAFileErrorWithTheSystemsReason) {
    const std::string missing = (temp_ / "NONE.GRP").string();
    const ToolRun r = Tool({"list", missing});
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(Message(missing, "cannot read: " + Reason(ENOENT)), r.err);
}

// A group that is not a regular file is refused at once, before anything is
// read or waited for: a device, a folder, a FIFO that nobody writes to.
TEST_F(CliTest, GroupThatIsNotARegularFileIsRefusedAtOnce) {
    const fs::path fifo = temp_ / "FIFO.GRP";
    ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
    const std::string out = Folder("out");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/dev/null", "not a regular file"}, {Folder("FOLDER.GRP"), Reason(EISDIR)}, {fifo.string(), "not a regular file"}};
    for (const auto& [group, reason] : cases) {
        for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
                 {"list", group}, {"extract", group, "-c", "MAP", "-o", out}}) {
            SCOPED_TRACE(args[0] + " " + group);
            const ToolRun r = Tool(args);
            EXPECT_EQ(1, r.status);
            EXPECT_EQ(Message(group, "cannot read: " + reason), r.err);
            EXPECT_EQ("", r.out);
        }
    }
    EXPECT_TRUE(fs::is_empty(out));
}

TEST_F(CliTest, ExtractEntryTakesTheFirstOfThatNameAndReplacesTheFile) {
    const std::string group = Group("G.GRP", GroupBytes({{"OTHER.DAT", "zz"},
                                                         {"DUP.DAT", "first"},
                                                         {"DUP.DAT", "second"},
                                                         {"CAF\xC9.TXT", "coffee"}}));
    const fs::path target = temp_ / "dup.dat";
    WriteBytes(target, std::string(100, 'o'));  // longer than the entry: must be cut
    ToolRun r = Tool({"extract", group, "--entry", "DUP.DAT", "-o", target.string()});
    EXPECT_EQ(0, r.status);
    EXPECT_EQ("", r.err);
    EXPECT_EQ("first", ReadBytes(target));

    // The name matches as list shows it, decoded.
    r = Tool({"extract", group, "-e", "CAF\xC3\x89.TXT", "-o", (temp_ / "cafe.txt").string()});
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_EQ("coffee", ReadBytes(temp_ / "cafe.txt"));

    // The raw 8-bit name is not what list shows: no match. The message shows
    // a byte that is not UTF-8 as \xHH.
    const std::vector<std::pair<std::string, std::string>> unknown = {
        {"dup.dat", "dup.dat"}, {"DUP", "DUP"}, {"DUP.DAT ", "DUP.DAT "}, {"CAF\xC9.TXT", "CAF\\xC9.TXT"}};
    for (const auto& [name, shown] : unknown) {
        r = Tool({"extract", group, "-e", name, "-o", (temp_ / "x").string()});
        EXPECT_EQ(1, r.status);
        EXPECT_EQ(Message(group, "no entry named " + shown), r.err);
        EXPECT_FALSE(fs::exists(temp_ / "x"));
    }
}

// An earlier entry whose raw bytes spell the UTF-8 form of NAME is another
// name ("\xC3\xA9" shows as two letters): the entry that list shows as NAME wins.
TEST_F(CliTest, ExtractEntryMatchesTheNameAsListShowsIt) {
    const std::string group = Group("G.GRP", GroupBytes({{"\xC3\xA9.MAP", "two letters"}, {"\xE9.MAP", "one letter"}}));
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"\xC3\xA9.MAP", "one letter"},           // e acute, as list shows the second entry
        {"\xC3\x83\xC2\xA9.MAP", "two letters"},  // A tilde and the copyright sign: the first
    };
    const ToolRun listed = Tool({"list", group});
    for (const auto& [name, data] : cases) {
        SCOPED_TRACE(data);
        EXPECT_NE(std::string::npos, listed.out.find(" " + name + " ")) << listed.out;
        const fs::path target = temp_ / "entry.out";
        fs::remove(target);
        const ToolRun r = Tool({"extract", group, "--entry", name, "-o", target.string()});
        EXPECT_EQ(0, r.status) << r.err;
        EXPECT_EQ(data, ReadBytes(target));
    }
}

TEST_F(CliTest, ExtractCategoryFollowsTheOverwriteMode) {
    const std::string group = Group("G.GRP", GroupBytes({{"B.MAP", "new-b"}, {"A.MAP", "new-a"}, {"X.CON", "x"}}));
    struct Case {
        std::vector<std::string> options;
        std::string a;  // A.MAP existed beforehand with "old"
    };
    const std::vector<Case> cases = {
        {{"--overwrite", "none"}, "old"},
        {{"--overwrite", "all"}, "new-a"},
        {{"--overwrite", "ask"}, "old"},  // no terminal: No
        {{}, "old"},                      // ask is the default
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string out = Folder("out" + std::to_string(i));
        WriteBytes(fs::path(out) / "A.MAP", "old");
        std::vector<std::string> args = {"extract", group, "--category", "map", "-o", out};
        args.insert(args.end(), cases[i].options.begin(), cases[i].options.end());
        const ToolRun r = Tool(args);
        SCOPED_TRACE(i);
        EXPECT_EQ(0, r.status);
        EXPECT_EQ("", r.err);  // no progress without a terminal
        EXPECT_EQ(cases[i].a, ReadBytes(fs::path(out) / "A.MAP"));
        EXPECT_EQ("new-b", ReadBytes(fs::path(out) / "B.MAP"));
        EXPECT_FALSE(fs::exists(fs::path(out) / "X.CON"));
    }
}

// A symbolic link in the folder with an entry's name exists, also when it
// leads nowhere, and is never written through: kept, or replaced by a file.
TEST_F(CliTest, ExtractCategoryNeverWritesThroughALinkInTheFolder) {
    const std::string group = Group("G.GRP", GroupBytes({{"A.MAP", "new-a"}}));
    const struct {
        const char* mode;
        bool targetExists;
    } cases[] = {{"none", false}, {"all", false}, {"none", true}, {"all", true}};
    const fs::path elsewhere = temp_ / "elsewhere";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + (c.targetExists ? ", link to a file" : ", dangling link"));
        fs::remove(elsewhere);
        if (c.targetExists) WriteBytes(elsewhere, "outside");
        const fs::path out = Folder(std::string("out-") + c.mode + (c.targetExists ? "-file" : "-none"));
        fs::create_symlink("../elsewhere", out / "A.MAP");
        const ToolRun r = Tool({"extract", group, "--category", "MAP", "-o", out.string(), "--overwrite", c.mode});
        EXPECT_EQ(0, r.status) << r.err;
        EXPECT_EQ("", r.err);
        if (c.targetExists) EXPECT_EQ("outside", ReadBytes(elsewhere));
        else EXPECT_FALSE(fs::exists(fs::symlink_status(elsewhere)));
        if (std::string(c.mode) == "all") {
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(out / "A.MAP")));
            EXPECT_EQ("new-a", ReadBytes(out / "A.MAP"));
        } else {
            EXPECT_TRUE(fs::is_symlink(fs::symlink_status(out / "A.MAP")));
        }
    }
}

TEST_F(CliTest, CategoryWithoutEntriesIsReportedWithStatus0) {
    const std::string group = Group("G.GRP", GroupBytes({{"A.MAP", "a"}}));
    const std::string out = Folder("out");
    const ToolRun r = Tool({"extract", group, "-c", "voc", "-o", out});
    EXPECT_EQ(0, r.status);
    EXPECT_EQ(Message(group, "no entries of Sound Files (.VOC & .WAV)"), r.err);
    EXPECT_TRUE(fs::is_empty(out));
}

TEST_F(CliTest, ShortReadIsDamageWithError002Or003) {
    // The second map claims 40,000 bytes; the file holds 20,000 of them:
    // one whole chunk is kept.
    const std::string group =
        Group("G.GRP", GroupBytes({{"A.MAP", "aaa"}, {"B.MAP", std::string(20000, 'b'), 40000}}));
    const std::string out = Folder("out");
    ToolRun r = Tool({"extract", group, "-c", "MAP", "-o", out});
    EXPECT_EQ(3, r.status);
    EXPECT_EQ(Message(group, kError003), r.err);
    EXPECT_EQ("aaa", ReadBytes(fs::path(out) / "A.MAP"));
    EXPECT_EQ(std::string(16384, 'b'), ReadBytes(fs::path(out) / "B.MAP"));

    r = Tool({"extract", group, "-e", "B.MAP", "-o", (temp_ / "b.map").string()});
    EXPECT_EQ(3, r.status);
    EXPECT_EQ(Message(group, kError002), r.err);
}

// A write failure names the output and gives the system's reason; an output
// folder that is missing or not a folder is named itself, before any entry.
TEST_F(CliTest, OutputFailuresNameTheFileAndTheSystemsReason) {
    const std::string group = Group("G.GRP", GroupBytes({{"A.MAP", "a"}, {"T.ART", ArtBytes(0, {{1, 1, {1}}})}}));
    const std::string missing = (temp_ / "missing").string();
    const std::string file = Group("FILE", "not a folder");
    const std::string folder = Folder("folder");
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const std::vector<Case> cases = {
        // One --entry names a file: its folder is not made.
        {{"extract", group, "-e", "A.MAP", "-o", missing + "/a.map"},
         Message(missing, "cannot write into this folder: " + Reason(ENOENT))},
        // A batch's folder is made when missing, but not in place of a file.
        {{"extract", group, "-c", "MAP", "-o", file}, Message(file, "cannot write into this folder: " + Reason(ENOTDIR))},
        {{"extract", group, "--all", "-o", file}, Message(file, "cannot write into this folder: " + Reason(ENOTDIR))},
        {{"extract", group, "-e", "A.MAP", "-e", "T.ART", "-o", file},
         Message(file, "cannot write into this folder: " + Reason(ENOTDIR))},
        {{"art", group, "-e", "T.ART", "-o", file}, Message(file, "cannot write into this folder: " + Reason(ENOTDIR))},
        {{"extract", group, "--all", "-o", file + "/sub"}, Message(file + "/sub", "cannot create this folder: " + Reason(ENOTDIR))},
        // -o names the file for --entry: a folder there is said to be one.
        {{"extract", group, "-e", "A.MAP", "-o", folder},
         Message(folder, "is a folder: with --entry, -o names the file to write, such as " + folder + "/A.MAP")},
        {{"extract", group, "-e", "A.MAP", "-o", "/dev/full"}, Message("/dev/full", "cannot write: " + Reason(ENOSPC))},
        // The group is held open for reading: it is never written over.
        {{"extract", group, "-e", "A.MAP", "-o", group}, Message(group, "cannot write: it is the group file being read")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[2] + " -o " + c.args.back());
        const ToolRun r = Tool(c.args);
        EXPECT_EQ(1, r.status);
        EXPECT_EQ(c.err, r.err);
    }
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_EQ("not a folder", ReadBytes(file));
}

// An entry that starts before the file, or past its end, has no bytes there:
// the same verdict whether it is extracted alone, to standard output, with its
// category, or turned into pictures.
TEST_F(CliTest, ExtractAndArtGiveOneVerdictPerEntry) {
    const std::string art = ArtBytes(0, {{1, 1, {1}}});
    const FixtureEntry palette = {"PALETTE.DAT", std::string(768, '\0')};
    // NEG.DAT's negative size puts the entries after it before the file's start.
    const std::string before = Group("BEFORE.GRP", GroupBytes({palette, {"NEG.DAT", "", -50000}, {"A.ART", art}}));
    // The directory claims bytes the file does not hold at all.
    const std::string past =
        Group("PAST.GRP", GroupBytes({palette, {"A.ART", "", static_cast<std::int32_t>(art.size())}}));
    for (const std::string& group : {before, past}) {
        SCOPED_TRACE(group);
        const fs::path single = temp_ / ("a-" + fs::path(group).stem().string());
        const fs::path category = Folder("category-" + fs::path(group).stem().string());
        const fs::path tiles = Folder("tiles-" + fs::path(group).stem().string());
        const struct {
            std::vector<std::string> args;
            std::string err;
        } cases[] = {
            {{"extract", group, "-e", "A.ART", "-o", single.string()}, Message(group, kError002)},
            {{"extract", group, "-e", "A.ART", "-o", "-"}, Message(group, kError002)},
            {{"extract", group, "-c", "ART", "-o", category.string()}, Message(group, kError003)},
            {{"art", group, "-e", "A.ART", "-o", tiles.string()}, Message(group, kError002)},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.args[0] + " " + c.args[2]);
            const ToolRun r = Tool(c.args);
            EXPECT_EQ(3, r.status);
            EXPECT_EQ(c.err, r.err);
            EXPECT_EQ("", r.out);
        }
        // As for any entry that runs past the end: the output is there, empty.
        EXPECT_EQ("", ReadBytes(single));
        EXPECT_EQ("", ReadBytes(category / "A.ART"));
        EXPECT_TRUE(fs::is_empty(tiles));
    }

    // An empty entry holds nothing to read, wherever it claims to start.
    const std::string empty = Group("EMPTY.GRP", GroupBytes({{"NEG.DAT", "", -50000}, {"E.MAP", ""}, {"F.MAP", ""}}));
    const std::string out = Folder("maps");
    const ToolRun r = Tool({"extract", empty, "-c", "MAP", "-o", out});
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_EQ("", r.err);
    EXPECT_EQ((std::vector<std::string>{"", ""}), (std::vector<std::string>{ReadBytes(fs::path(out) / "E.MAP"),
                                                                          ReadBytes(fs::path(out) / "F.MAP")}));
}

TEST_F(CliTest, IncompleteDirectoryStillExtractsWithStatus3) {
    // C.MAP's offset would pass 2,147,483,647: the directory ends before it,
    // while the data of A.MAP is all there.
    const std::string group = Group("BIG.GRP", GroupBytes({{"A.MAP", "aa"},
                                                           {"BIG.DAT", "", 2'147'483'647},
                                                           {"C.MAP", "c"}}));
    const std::string out = Folder("out");
    const ToolRun r = Tool({"extract", group, "-c", "MAP", "-o", out});
    EXPECT_EQ(3, r.status);
    EXPECT_EQ(Message(group, kError004), r.err);
    EXPECT_EQ("aa", ReadBytes(fs::path(out) / "A.MAP"));
    EXPECT_FALSE(fs::exists(fs::path(out) / "C.MAP"));
}

// Every entry passed over is named with its reason, the rest are written, and
// the run ends with a summary and status 1; --overwrite none alone is no failure.
TEST_F(CliTest, EntriesPassedOverAreNamedWithStatus1) {
    const std::string group = Group("G.GRP", GroupBytes({{"A.MAP", "a"},
                                                         {"../EVIL.MAP", "evil"},
                                                         {"SUB\\B.MAP", "b"},
                                                         {"Z.MAP", "z"},
                                                         {"", "empty"},
                                                         {"..", "up"},
                                                         {"README", "r"}}));
    const std::string out = Folder("out");
    WriteBytes(fs::path(out) / "A.MAP", "old");
    ToolRun r = Tool({"extract", group, "-c", "MAP", "-o", out, "--overwrite", "none"});
    EXPECT_EQ(1, r.status);
    EXPECT_EQ("quarvo-cli: ../EVIL.MAP: passed over: it holds \"/\", which would put the file outside the folder\n"
              "quarvo-cli: SUB\\B.MAP: passed over: it holds \"\\\", which would put the file outside the folder\n"
              "quarvo-cli: 2 of 4 entries of Map Files (.MAP) passed over, not written.\n",
              r.err);
    EXPECT_EQ("old", ReadBytes(fs::path(out) / "A.MAP"));
    EXPECT_EQ("z", ReadBytes(fs::path(out) / "Z.MAP"));
    EXPECT_FALSE(fs::exists(temp_ / "EVIL.MAP"));

    r = Tool({"extract", group, "-c", "misc", "-o", out});
    EXPECT_EQ(1, r.status);
    EXPECT_EQ("quarvo-cli: \"\": passed over: the name is empty\n"
              "quarvo-cli: ..: passed over: the name stands for a folder, not a file\n"
              "quarvo-cli: 2 of 3 entries of Miscellaneous Files passed over, not written.\n",
              r.err);
    EXPECT_EQ("r", ReadBytes(fs::path(out) / "README"));

    // Only the user's answers left entries unwritten: status 0.
    r = Tool({"extract", Group("OK.GRP", GroupBytes({{"A.MAP", "a"}, {"Z.MAP", "z"}})), "-c", "MAP", "-o", out,
              "--overwrite", "none"});
    EXPECT_EQ(0, r.status);
    EXPECT_EQ("", r.err);
}

// --all: every entry in the order list shows (categories in display order,
// not directory order), by a category's rules: names passed over in that
// order with a summary and status 1, --overwrite, the folder made with its
// parents.
TEST_F(CliTest, ExtractAllWritesEveryEntryByTheRulesOfACategory) {
    const std::string group = Group("G.GRP", GroupBytes({{"../T.TXT", "t0"},
                                                         {"B.TXT", "b"},
                                                         {"..", "up"},
                                                         {"README", "r"},
                                                         {"../M.MAP", "m0"},
                                                         {"A.MAP", "a"},
                                                         {"D.MAP", "first"},
                                                         {"D.MAP", "second"}}));
    const fs::path out = temp_ / "new" / "deeper";
    ToolRun r = Tool({"extract", group, "--all", "-o", out.string()});
    EXPECT_EQ(1, r.status);
    EXPECT_EQ("quarvo-cli: ../M.MAP: passed over: it holds \"/\", which would put the file outside the folder\n"
              "quarvo-cli: ..: passed over: the name stands for a folder, not a file\n"
              "quarvo-cli: ../T.TXT: passed over: it holds \"/\", which would put the file outside the folder\n"
              "quarvo-cli: 3 of 8 entries passed over, not written.\n",
              r.err);
    EXPECT_EQ((std::set<std::string>{"A.MAP", "D.MAP", "README", "B.TXT"}), FolderNames(out));
    EXPECT_EQ("a", ReadBytes(out / "A.MAP"));
    EXPECT_EQ("r", ReadBytes(out / "README"));
    EXPECT_EQ("b", ReadBytes(out / "B.TXT"));
    // Without a terminal, ask keeps the file: the first D.MAP stays.
    EXPECT_EQ("first", ReadBytes(out / "D.MAP"));

    WriteBytes(out / "A.MAP", "old");
    const std::string clean = Group("OK.GRP", GroupBytes({{"A.MAP", "new"}, {"Z.VOC", "z"}}));
    r = Tool({"extract", clean, "--all", "-o", out.string(), "--overwrite", "none"});
    EXPECT_EQ(0, r.status);
    EXPECT_EQ("", r.err);
    EXPECT_EQ("old", ReadBytes(out / "A.MAP"));
    EXPECT_EQ("z", ReadBytes(out / "Z.VOC"));
    r = Tool({"extract", clean, "--all", "-o", out.string(), "--overwrite", "all"});
    EXPECT_EQ(0, r.status);
    EXPECT_EQ("new", ReadBytes(out / "A.MAP"));

    // A group without entries writes nothing, and makes no folder.
    r = Tool({"extract", Group("EMPTY.GRP", GroupBytes({})), "--all", "-o", (temp_ / "none").string()});
    EXPECT_EQ(0, r.status);
    EXPECT_EQ(Message((temp_ / "EMPTY.GRP").string(), "no entries"), r.err);
    EXPECT_FALSE(fs::exists(temp_ / "none"));

    // A short read in the batch is Error 003 and status 3, as for a category.
    const std::string cut = Group("CUT.GRP", GroupBytes({{"A.MAP", "aaa"}, {"B.TXT", std::string(100, 'b'), 400}}));
    r = Tool({"extract", cut, "--all", "-o", (temp_ / "cut").string()});
    EXPECT_EQ(3, r.status);
    EXPECT_EQ(Message(cut, kError003), r.err);
    EXPECT_EQ("aaa", ReadBytes(temp_ / "cut" / "A.MAP"));
}

// --entry more than once: each found as one --entry finds it (the first of
// that name), in the order given, into the folder; a name given twice once; a
// missing name is reported and the rest written, status 1.
TEST_F(CliTest, SeveralEntriesGoIntoTheFolderInTheOrderGiven) {
    const std::string group =
        Group("G.GRP", GroupBytes({{"A.MAP", "first"}, {"A.MAP", "second"}, {"B.TXT", "b"}, {"C.VOC", "c"}}));
    const fs::path out = temp_ / "picked";
    ToolRun r = Tool({"extract", group, "-e", "C.VOC", "-e", "A.MAP", "-e", "C.VOC", "-o", out.string()});
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_EQ("", r.err);
    EXPECT_EQ((std::set<std::string>{"A.MAP", "C.VOC"}), FolderNames(out));
    EXPECT_EQ("first", ReadBytes(out / "A.MAP"));
    EXPECT_EQ("c", ReadBytes(out / "C.VOC"));

    WriteBytes(out / "A.MAP", "old");
    r = Tool({"extract", group, "-e", "NOPE", "-e", "B.TXT", "-e", "A.MAP", "-e", "GONE", "-o", out.string(),
              "--overwrite", "all"});
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(Message(group, "no entry named NOPE") + Message(group, "no entry named GONE"), r.err);
    EXPECT_EQ("b", ReadBytes(out / "B.TXT"));
    EXPECT_EQ("first", ReadBytes(out / "A.MAP"));

    // None found: nothing written, no folder made.
    r = Tool({"extract", group, "-e", "X", "-e", "Y", "-o", (temp_ / "empty").string()});
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(Message(group, "no entry named X") + Message(group, "no entry named Y"), r.err);
    EXPECT_FALSE(fs::exists(temp_ / "empty"));

    // A name that cannot be a file in the folder is passed over, as in a category.
    const std::string evil = Group("EVIL.GRP", GroupBytes({{"../E.MAP", "e"}, {"OK.MAP", "ok"}}));
    r = Tool({"extract", evil, "-e", "../E.MAP", "-e", "OK.MAP", "-o", out.string()});
    EXPECT_EQ(1, r.status);
    EXPECT_EQ("quarvo-cli: ../E.MAP: passed over: it holds \"/\", which would put the file outside the folder\n"
              "quarvo-cli: 1 of 2 entries passed over, not written.\n",
              r.err);
    EXPECT_EQ("ok", ReadBytes(out / "OK.MAP"));
    EXPECT_FALSE(fs::exists(temp_ / "E.MAP"));
}

// A batch's folder, and art's, is made with its parents when missing.
TEST_F(CliTest, MissingOutputFolderOfABatchIsMade) {
    const std::string group = Group("G.GRP", GroupBytes({{"A.MAP", "a"}, {"T.ART", ArtBytes(0, {{1, 1, {1}}})}}));
    struct Case {
        std::vector<std::string> args;
        std::string file;  // written into the folder
    };
    const std::vector<Case> cases = {
        {{"extract", group, "-c", "MAP", "-o"}, "A.MAP"},
        {{"extract", group, "--all", "-o"}, "T.ART"},
        {{"extract", group, "-e", "A.MAP", "-e", "T.ART", "-o"}, "A.MAP"},
        {{"art", group, "-e", "T.ART", "-q", "-o"}, "0000.png"},
    };
    int n = 0;
    for (auto c : cases) {
        const fs::path folder = temp_ / ("made" + std::to_string(n++)) / "a" / "b";
        c.args.push_back(folder.string() + "/");  // a trailing separator too
        SCOPED_TRACE(c.args[0] + " " + c.args[2]);
        const ToolRun r = Tool(c.args);
        EXPECT_EQ(0, r.status);
        EXPECT_EQ("", r.err);
        EXPECT_TRUE(fs::is_regular_file(folder / c.file));
    }
}

// -q leaves out what is not an error: notices, summaries; errors stay, and
// so do the entries passed over, which make status 1.
TEST_F(CliTest, QuietPrintsNothingButErrors) {
    const std::string group = Group("G.GRP", GroupBytes({{"A.MAP", "a"}, {"../E.MAP", "e"}, {"T.ART", ArtBytes(0, {{1, 1, {1}}})}}));
    const std::string cut = Group("CUT.GRP", GroupBytes({{"A.MAP", "aa"}, {"BIG.DAT", "", 2'147'483'647}, {"C.MAP", "c"}}));
    const std::string passedOver =
        "quarvo-cli: ../E.MAP: passed over: it holds \"/\", which would put the file outside the folder\n";
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;  // with -q
        bool quieter = true;  // without -q there is more
    };
    const std::vector<Case> cases = {
        {{"extract", group, "-c", "VOC", "-o"}, 0, ""},  // no entries of a category: a notice
        {{"art", group, "-e", "T.ART", "-o"}, 0, ""},    // no palette: a notice
        {{"extract", group, "-c", "MAP", "-o"}, 1, passedOver},  // no summary
        {{"extract", group, "-e", "A.MAP", "-e", "NOPE", "-o"}, 1, Message(group, "no entry named NOPE"), false},
        {{"extract", cut, "--all", "-o"}, 3, Message(cut, kError004) + Message(cut, kError003), false},
        {{"list", cut, "--json"}, 3, Message(cut, kError004), false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[2]);
        // Each run into a folder of its own, which nothing has been written to.
        const auto run = [&](bool quiet) {
            std::vector<std::string> args = c.args;
            if (args.back() == "-o") args.push_back((temp_ / ("out" + std::to_string(n++))).string());
            if (quiet) args.push_back("-q");
            return Tool(args);
        };
        const ToolRun loud = run(false);
        EXPECT_EQ(c.status, loud.status);
        if (c.quieter) EXPECT_NE(c.err, loud.err);
        else EXPECT_EQ(c.err, loud.err);
        const ToolRun quiet = run(true);
        EXPECT_EQ(c.status, quiet.status);
        EXPECT_EQ(c.err, quiet.err);
        EXPECT_EQ(loud.out, quiet.out);
    }
}

TEST_F(CliTest, UsageErrorsExitWith2AndPointToHelp) {
    const std::string group = Group("G.GRP", GroupBytes({{"A.MAP", "a"}}));
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"list"},
        {"list", "--bogus", group},
        {"extract", group, "-c", "MAP", "-o"},
        {"extract", group, "-c", "NOPE", "-o", "out"},
        {"extract", group, "-c", "MAP", "-o", "out", "--overwrite", "sometimes"},
        {"/list", group},
    };
    for (const auto& args : cases) {
        const ToolRun r = Tool(args);
        EXPECT_EQ(2, r.status);
        EXPECT_EQ("", r.out);
        // One message, one line.
        EXPECT_TRUE(std::regex_match(r.err, std::regex("quarvo-cli: [^\n]+ \\(see 'quarvo-cli --help'\\)\n"))) << r.err;
    }
}

// A name or a path that holds a line break still gives one line per message.
TEST_F(CliTest, MessagesStayOneLineWhateverTheyName) {
    const std::string group = Group("G.GRP", GroupBytes({{"A\x1B[2J.MAP", "a"}, {"B.MAP", "b"}}));
    ToolRun r = Tool({"extract", group, "-e", "NO\nSUCH.MAP", "-o", (temp_ / "x").string()});
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(Message(group, "no entry named NO\\x0ASUCH.MAP"), r.err);

    const std::string missing = (temp_ / "new\nfolder").string();
    r = Tool({"extract", group, "-e", "B.MAP", "-o", missing + "/b.map"});
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(Message((temp_ / "new\\x0Afolder").string(), "cannot write into this folder: " + Reason(ENOENT)), r.err);

    // Bytes that are not UTF-8 are shown as \xHH too.
    const std::string odd = Folder("odd\xFF\xC3");
    r = Tool({"extract", group, "-e", "B.MAP", "-o", odd});
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(0u, r.err.find("quarvo-cli: " + (temp_ / "odd\\xFF\\xC3").string() + ": is a folder:")) << r.err;

    r = Tool({"extract", group, "-c", "NO\nSUCH", "-o", (temp_ / "out").string()});
    EXPECT_EQ(2, r.status);
    EXPECT_EQ("quarvo-cli: unknown category 'NO\\x0ASUCH' (see 'quarvo-cli --help')\n", r.err);
}

// ---------------------------------------------------------------- standard output

struct PipeRun {
    int status = -1;
    std::string out, err;
};

// Runs the tool with standard output on a pipe, read here to its end or until
// closeAfter bytes have come; with readerGone the reading end is closed before
// the tool starts. SIGPIPE is left at its default in the tool whatever this
// process does with it.
PipeRun ToolIntoPipe(const fs::path& folder, const std::vector<std::string>& args, bool readerGone,
                     std::size_t closeAfter = std::string::npos) {
    PipeRun run;
    int fds[2];
    if (::pipe(fds) != 0) {
        ADD_FAILURE() << "no pipe";
        return run;
    }
    const fs::path errFile = folder / "pipe-stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    if (readerGone) ::close(fds[0]);
    std::vector<std::string> storage = ToolWords(args);
    const std::vector<char*> argv = Argv(storage);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, QUARVO_CLI_PATH, &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(fds[1]);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << QUARVO_CLI_PATH;
        if (!readerGone) ::close(fds[0]);
        return run;
    }
    if (!readerGone) {
        char buffer[4096];
        for (ssize_t n; run.out.size() < closeAfter && (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
            run.out.append(buffer, static_cast<std::size_t>(n));
        ::close(fds[0]);
    }
    int wstatus = 0;
    ::waitpid(pid, &wstatus, 0);
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    run.err = ReadBytes(errFile);
    return run;
}

// Every byte value, more than a pipe holds at once and not a whole number of chunks.
std::string AllByteValues(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
    return bytes;
}

TEST_F(CliTest, ExtractEntryToStandardOutputGivesExactlyItsBytes) {
    const std::string data = AllByteValues(100'003);
    const std::string group = Group("G.GRP", GroupBytes({{"A.MAP", "aa"}, {"BIG.DAT", data}, {"EMPTY.DAT", ""}}));
    for (const std::string& output : {std::string("-o"), std::string("--output=-")}) {
        SCOPED_TRACE(output);
        std::vector<std::string> args = {"extract", group, "-e", "BIG.DAT", output};
        if (output == "-o") args.push_back("-");
        const PipeRun r = ToolIntoPipe(temp_.Path(), args, false);
        EXPECT_EQ(0, r.status) << r.err;
        EXPECT_EQ("", r.err);
        EXPECT_TRUE(r.out == data) << r.out.size() << " bytes";
    }
    const PipeRun empty = ToolIntoPipe(temp_.Path(), {"extract", group, "-e", "EMPTY.DAT", "-o", "-"}, false);
    EXPECT_EQ(0, empty.status);
    EXPECT_EQ("", empty.out);
    EXPECT_EQ("", empty.err);
    // Nothing named "-" appears where the tool was told to write.
    EXPECT_FALSE(fs::exists("-"));
}

// The same errors and statuses as extracting to a file, and nothing else on
// standard output.
TEST_F(CliTest, ExtractEntryToStandardOutputFailsAsToAFile) {
    const std::string group =
        Group("G.GRP", GroupBytes({{"A.MAP", "aaa"}, {"B.MAP", std::string(20000, 'b'), 40000}}));
    ToolRun r = Tool({"extract", group, "-e", "B.MAP", "-o", "-"});
    EXPECT_EQ(3, r.status);
    EXPECT_EQ(Message(group, kError002), r.err);
    EXPECT_EQ(std::string(16384, 'b'), r.out);  // whole chunks only, as in the file

    r = Tool({"extract", group, "-e", "C.MAP", "-o", "-"});
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(Message(group, "no entry named C.MAP"), r.err);
    EXPECT_EQ("", r.out);

    const std::string bad = Group("BAD.GRP", "Quillobran");
    r = Tool({"extract", bad, "-e", "A.MAP", "-o", "-"});
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(Message(bad, kError001), r.err);
    EXPECT_EQ("", r.out);

    // An incomplete directory: the entry read in full still comes out, status 3.
    const std::string cut = Group("CUT.GRP", GroupBytes({{"A.MAP", "aa"}, {"BIG.DAT", "", 2'147'483'647}, {"C.MAP", "c"}}));
    r = Tool({"extract", cut, "-e", "A.MAP", "-o", "-"});
    EXPECT_EQ(3, r.status);
    EXPECT_EQ(Message(cut, kError004), r.err);
    EXPECT_EQ("aa", r.out);

    r = Tool({"extract", group, "-c", "MAP", "-o", "-"});
    EXPECT_EQ(2, r.status);
    EXPECT_EQ("quarvo-cli: -o - (standard output) applies to one --entry only (see 'quarvo-cli --help')\n", r.err);
}

// A reader that goes away (quarvo-cli list big.grp | head -2) ends the tool
// quietly with 141, the status a shell gives cat or sort in its place; an
// incomplete directory's message, due after the listing, is not written either.
TEST_F(CliTest, AClosedPipeEndsTheToolQuietlyWith141) {
    std::vector<FixtureEntry> many;
    for (int i = 0; i < 20001; ++i) many.push_back({"E" + std::to_string(i) + ".MAP", "m"});
    // The file ends inside the last directory entry: 20,000 entries listed, then Error 004.
    const std::string group = Group("MANY.GRP", GroupBytes(many).substr(0, 16 + 16 * 20000 + 8));
    const std::string big = Group("BIG.GRP", GroupBytes({{"BIG.DAT", AllByteValues(1'000'000)}}));
    const struct {
        std::vector<std::string> args;
        bool readerGone;
        std::size_t closeAfter;
    } cases[] = {
        {{"list", group}, false, 100},
        {{"list", "--json", group}, false, 100},
        {{"list", group}, true, 0},
        {{"extract", big, "-e", "BIG.DAT", "-o", "-"}, false, 100'000},
        {{"extract", big, "-e", "BIG.DAT", "-o", "-"}, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1] + (c.readerGone ? ", reader gone" : ", reader leaves"));
        const PipeRun r = ToolIntoPipe(temp_.Path(), c.args, c.readerGone, c.closeAfter);
        EXPECT_EQ(141, r.status);
        EXPECT_EQ("", r.err);
    }
}

// Any other failure of standard output is an error with the system's reason.
TEST_F(CliTest, AFullStandardOutputIsAWriteErrorWithTheSystemsReason) {
    const std::string group = Group("G.GRP", GroupBytes({{"A.MAP", "a"}}));
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"list", group}, {"list", "--json", group}, {"extract", group, "-e", "A.MAP", "-o", "-"}, {"--help"}}) {
        SCOPED_TRACE(args[0]);
        const ToolRun r = Tool(args, "/dev/full");
        EXPECT_EQ(1, r.status);
        EXPECT_EQ(Message("standard output", "cannot write: " + Reason(ENOSPC)), r.err);
    }
}

// ---------------------------------------------------------------- art

// A palette whose every index has its own colour, components 0-63.
std::string PaletteBytes() {
    std::string bytes;
    for (int i = 0; i < 256; ++i) {
        bytes += static_cast<char>(i % 64);
        bytes += static_cast<char>((i / 4) % 64);
        bytes += static_cast<char>(63 - i % 64);
    }
    return bytes;
}

std::array<std::uint8_t, 4> ExpectedPixel(std::uint8_t index, bool grey) {
    if (index == 255) return {0, 0, 0, 0};
    if (grey) return {index, index, index, 255};
    const auto scale = [](int v) { return static_cast<std::uint8_t>(v * 255 / 63); };
    return {scale(index % 64), scale((index / 4) % 64), scale(63 - index % 64), 255};
}

struct DecodedPng {
    bool ok = false;
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

DecodedPng ReadPng(const fs::path& path) {
    DecodedPng decoded;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return decoded;
    image.format = PNG_FORMAT_RGBA;
    decoded.width = static_cast<int>(image.width);
    decoded.height = static_cast<int>(image.height);
    decoded.rgba.resize(PNG_IMAGE_SIZE(image));
    decoded.ok = png_image_finish_read(&image, nullptr, decoded.rgba.data(), 0, nullptr) != 0;
    return decoded;
}

// The tile's picture holds its pixels in the palette's colours, index 255 clear.
void ExpectTilePicture(const fs::path& path, const TestTile& tile, bool grey) {
    SCOPED_TRACE(path.filename().string());
    const DecodedPng png = ReadPng(path);
    ASSERT_TRUE(png.ok);
    ASSERT_EQ(tile.width, png.width);
    ASSERT_EQ(tile.height, png.height);
    for (std::size_t i = 0; i < tile.rowMajor.size(); ++i) {
        const auto expected = ExpectedPixel(tile.rowMajor[i], grey);
        const std::array<std::uint8_t, 4> got = {png.rgba[4 * i], png.rgba[4 * i + 1], png.rgba[4 * i + 2], png.rgba[4 * i + 3]};
        EXPECT_EQ(expected, got) << "pixel " << i << ", index " << int(tile.rowMajor[i]);
    }
}

// 3x2 and 2x3 tiles: not square, so that a column-order mix-up shows.
const TestTile kWide = {3, 2, {0, 1, 2, 255, 17, 254}};
const TestTile kTall = {2, 3, {63, 64, 255, 128, 200, 5}};
const TestTile kEmpty = {0, 4, {}};

TEST_F(CliTest, ArtWritesEachTileAsAPngInThePalettesColours) {
    // The palette is found in any letter case; tile numbers start at 7.
    const std::string group = Group("G.GRP", GroupBytes({{"A.MAP", "a"},
                                                         {"TILES.ART", ArtBytes(7, {kWide, kEmpty, kTall})},
                                                         {"palette.dat", PaletteBytes()}}));
    const std::string out = Folder("tiles");
    const ToolRun r = Tool({"art", group, "--entry", "TILES.ART", "-o", out});
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_EQ("", r.err);
    EXPECT_EQ("", r.out);
    // Tile 8 has no pixels: no picture.
    EXPECT_EQ((std::set<std::string>{"0007.png", "0009.png"}), FolderNames(out));
    ExpectTilePicture(fs::path(out) / "0007.png", kWide, false);
    ExpectTilePicture(fs::path(out) / "0009.png", kTall, false);
}

TEST_F(CliTest, ArtWithoutAPaletteDrawsInGreyAndSaysSo) {
    const std::string group = Group("G.GRP", GroupBytes({{"TILES.ART", ArtBytes(0, {kWide, kTall})},
                                                         {"PALETTE.DAT", PaletteBytes().substr(0, 767)}}));
    const std::string out = Folder("tiles");
    const ToolRun r = Tool({"art", group, "-e", "TILES.ART", "-o", out});
    EXPECT_EQ(0, r.status);
    EXPECT_EQ(Message(group, "no palette (PALETTE.DAT): the tiles are drawn in shades of grey"), r.err);
    EXPECT_EQ((std::set<std::string>{"0000.png", "0001.png"}), FolderNames(out));
    ExpectTilePicture(fs::path(out) / "0000.png", kWide, true);
    ExpectTilePicture(fs::path(out) / "0001.png", kTall, true);
}

// The palette rules the manual gives, through the tool: components scaled by
// v * 255 / 63 truncated, above 63 as 63; bytes past 768 unused; the first
// PALETTE.DAT in directory order only, in any letter case, and none (grey, i
// as (i, i, i)) when that one is short; index 255 clear whatever its colour.
TEST_F(CliTest, ArtFollowsTheDocumentedPaletteRules) {
    std::string palette(800, '\0');
    const auto set = [&](int index, int r, int g, int b) {
        palette[3 * index] = static_cast<char>(r);
        palette[3 * index + 1] = static_cast<char>(g);
        palette[3 * index + 2] = static_cast<char>(b);
    };
    set(1, 64, 200, 255);  // above 63: full intensity
    set(2, 32, 1, 62);     // 129.5, 4.05 and 250.95: truncated
    set(3, 63, 0, 21);
    set(255, 10, 20, 30);  // never shown
    std::string other(768, '\x3F');
    const TestTile tile = {4, 1, {1, 2, 3, 255}};
    using Pixels = std::vector<std::array<std::uint8_t, 4>>;
    const Pixels coloured = {{255, 255, 255, 255}, {129, 4, 250, 255}, {255, 0, 85, 255}, {0, 0, 0, 0}};
    const Pixels grey = {{1, 1, 1, 255}, {2, 2, 2, 255}, {3, 3, 3, 255}, {0, 0, 0, 0}};
    const struct {
        const char* label;
        std::vector<FixtureEntry> palettes;
        Pixels pixels;
        bool greyNote;
    } cases[] = {
        {"first of two, any case", {{"Palette.dat", palette}, {"PALETTE.DAT", other}}, coloured, false},
        {"first short, second whole", {{"palette.dat", palette.substr(0, 767)}, {"PALETTE.DAT", other}}, grey, true},
        {"none", {{"PALETTE.PAL", other}}, grey, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<FixtureEntry> entries = c.palettes;
        entries.push_back({"T.ART", ArtBytes(0, {tile})});
        const std::string group = Group("P.GRP", GroupBytes(entries));
        const std::string out = Folder(std::string("palette-") + c.label);
        const ToolRun r = Tool({"art", group, "-e", "T.ART", "-o", out});
        EXPECT_EQ(0, r.status);
        EXPECT_EQ(c.greyNote ? Message(group, "no palette (PALETTE.DAT): the tiles are drawn in shades of grey") : "",
                  r.err);
        const DecodedPng png = ReadPng(fs::path(out) / "0000.png");
        ASSERT_TRUE(png.ok);
        Pixels got;
        for (std::size_t i = 0; i + 3 < png.rgba.size(); i += 4)
            got.push_back({png.rgba[i], png.rgba[i + 1], png.rgba[i + 2], png.rgba[i + 3]});
        EXPECT_EQ(c.pixels, got);
    }
}

// A damaged file gives the tiles read before the damage, then says what is
// wrong, with status 3. A version other than 1 is a layout the tool does not
// know: no picture is drawn from it.
TEST_F(CliTest, DamagedArtWritesWhatCouldBeReadWithStatus3) {
    const std::string whole = ArtBytes(0, {kWide, kTall});
    std::string version2 = whole;
    version2[0] = 2;
    struct Case {
        std::string name, bytes;
        std::set<std::string> written;
        std::string err;
    };
    const std::vector<Case> cases = {
        {"CUT.ART", whole.substr(0, whole.size() - 1), {"0000.png"},
         "CUT.ART is a damaged art file: a tile's pixels run past the end of the file"},
        {"SHORT.ART", whole.substr(0, 10), {}, "SHORT.ART is a damaged art file: the header is cut short"},
        {"HUGE.ART", whole.substr(0, 12) + std::string("\xFF\xFF\xFF\x7F", 4) + whole.substr(16), {},
         "HUGE.ART is a damaged art file: the tile range does not fit the file"},
        {"V2.ART", version2, {}, "V2.ART is a damaged art file: the version is not 1 (it says 2); no tile written"},
    };
    std::vector<FixtureEntry> entries = {{"PALETTE.DAT", PaletteBytes()}};
    for (const auto& c : cases) entries.push_back({c.name, c.bytes});
    // The group itself ends inside the last entry's data.
    entries.push_back({"END.ART", whole.substr(0, whole.size() - 1), static_cast<std::int32_t>(whole.size())});
    const std::string group = Group("G.GRP", GroupBytes(entries));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string out = Folder("out-" + c.name);
        const ToolRun r = Tool({"art", group, "-e", c.name, "-o", out});
        EXPECT_EQ(3, r.status);
        EXPECT_EQ(Message(group, c.err), r.err);
        EXPECT_EQ(c.written, FolderNames(out));
    }
    // The group ends inside the entry: the entry's verdict, as extract gives it.
    const std::string out = Folder("out-end");
    const ToolRun r = Tool({"art", group, "-e", "END.ART", "-o", out});
    EXPECT_EQ(3, r.status);
    EXPECT_EQ(Message(group, kError002), r.err);
    EXPECT_EQ((std::set<std::string>{"0000.png"}), FolderNames(out));
    ExpectTilePicture(fs::path(out) / "0000.png", kWide, false);
}

TEST_F(CliTest, ArtRefusesWhatIsNotAnArtEntry) {
    const std::string group = Group("G.GRP", GroupBytes({{"TILES.ART", ArtBytes(0, {kWide})},
                                                         {"PALETTE.DAT", PaletteBytes()},
                                                         {"LOOKS.MAP", ArtBytes(0, {kWide})},
                                                         {"lower.art", ArtBytes(0, {kWide})}}));
    const std::string out = Folder("out");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"NONE.ART", Message(group, "no entry named NONE.ART")},
        {"LOOKS.MAP", Message(group, "LOOKS.MAP is not an art file: art converts entries of Art Files (.ART)")},
        // The category goes by the name's letters as they are, as the tree files it.
        {"lower.art", Message(group, "lower.art is not an art file: art converts entries of Art Files (.ART)")},
    };
    for (const auto& [name, err] : cases) {
        SCOPED_TRACE(name);
        const ToolRun r = Tool({"art", group, "-e", name, "-o", out});
        EXPECT_EQ(1, r.status);
        EXPECT_EQ(err, r.err);
    }
    EXPECT_TRUE(fs::is_empty(out));


    const ToolRun usage = Tool({"art", group, "-e", "TILES.ART", "-o", "-"});
    EXPECT_EQ(2, usage.status);
    EXPECT_EQ("quarvo-cli: art writes into a folder, not to standard output (see 'quarvo-cli --help')\n", usage.err);
}

// Pictures follow --overwrite as a category's files do, and never go through
// a link in the folder.
TEST_F(CliTest, ArtFollowsTheOverwriteModeAndNeverWritesThroughALink) {
    const std::string group = Group("G.GRP", GroupBytes({{"TILES.ART", ArtBytes(0, {kWide, kTall})}}));
    const fs::path elsewhere = temp_ / "elsewhere";
    const struct {
        std::vector<std::string> options;
        bool replaced;
    } cases[] = {{{}, false}, {{"--overwrite", "none"}, false}, {{"--overwrite", "ask"}, false}, {{"--overwrite", "all"}, true}};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        WriteBytes(elsewhere, "outside");
        const fs::path out = Folder("out" + std::to_string(i));
        WriteBytes(out / "0000.png", "old");
        fs::create_symlink("../elsewhere", out / "0001.png");
        std::vector<std::string> args = {"art", group, "-e", "TILES.ART", "-o", out.string()};
        args.insert(args.end(), cases[i].options.begin(), cases[i].options.end());
        const ToolRun r = Tool(args);
        EXPECT_EQ(0, r.status) << r.err;
        EXPECT_EQ("outside", ReadBytes(elsewhere));
        if (cases[i].replaced) {
            ExpectTilePicture(out / "0000.png", kWide, true);
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(out / "0001.png")));
            ExpectTilePicture(out / "0001.png", kTall, true);
        } else {
            EXPECT_EQ("old", ReadBytes(out / "0000.png"));
            EXPECT_TRUE(fs::is_symlink(fs::symlink_status(out / "0001.png")));
        }
    }
}

// ---------------------------------------------------------------- convert

// The colour of palette index i in a picture of 16 by 16 swatches of 16 pixels.
std::array<std::uint8_t, 4> SwatchPixel(const DecodedPng& png, int index, int dx, int dy) {
    const int x = index % 16 * 16 + dx, y = index / 16 * 16 + dy;
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(png.width) + static_cast<std::size_t>(x)) * 4;
    return {png.rgba[at], png.rgba[at + 1], png.rgba[at + 2], png.rgba[at + 3]};
}

// The picture starts with the palette's 256 swatches, each filled with its
// colour scaled from 0-63, opaque (255 too: a palette has no clear index).
void ExpectSwatches(const fs::path& path, const std::string& paletteBytes) {
    SCOPED_TRACE(path.filename().string());
    const DecodedPng png = ReadPng(path);
    ASSERT_TRUE(png.ok);
    ASSERT_EQ(256, png.width);
    ASSERT_GE(png.height, 256);
    const auto scale = [&](int at) { return static_cast<std::uint8_t>(std::min(63, int(std::uint8_t(paletteBytes[std::size_t(at)]))) * 255 / 63); };
    for (int i = 0; i < 256; ++i) {
        const std::array<std::uint8_t, 4> expected = {scale(3 * i), scale(3 * i + 1), scale(3 * i + 2), 255};
        EXPECT_EQ(expected, SwatchPixel(png, i, 0, 0)) << "index " << i;
        EXPECT_EQ(expected, SwatchPixel(png, i, 15, 15)) << "index " << i;
    }
}

// A GIMP palette: header, then "R G B<tab>Index N" for each colour.
void ExpectGimpPalette(const std::string& text, const std::string& name, const std::string& paletteBytes) {
    const std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(4u + 256u, lines.size());
    EXPECT_EQ("GIMP Palette", lines[0]);
    EXPECT_EQ("Name: " + name, lines[1]);
    EXPECT_EQ("Columns: 16", lines[2]);
    EXPECT_EQ("#", lines[3]);
    for (int i = 0; i < 256; ++i) {
        std::string expected;
        for (int c = 0; c < 3; ++c) {
            const int v = std::min(63, int(std::uint8_t(paletteBytes[std::size_t(3 * i + c)]))) * 255 / 63;
            expected += (c ? " " : "") + std::to_string(v);
        }
        // Columns are padded to three places: one space after Lines() joins runs.
        EXPECT_EQ(std::regex_replace(expected, std::regex("^ +"), "") + "\tIndex " + std::to_string(i),
                  std::regex_replace(lines[std::size_t(4 + i)], std::regex("^ +"), ""));
    }
}

const std::string kSampleGroup = QUARVO_SAMPLE_GROUP;

// Every conversion of the sample group: by the entry's type, to a file, a
// GIMP palette, standard output or a folder.
TEST_F(CliTest, ConvertTurnsEachTypeIntoItsFile) {
    const std::string pal = EntryBytesOf(kSampleGroup, "BONUS.PAL");
    const std::string groupPalette = EntryBytesOf(kSampleGroup, "PALETTE.DAT");
    ASSERT_EQ(768u, pal.size());
    ASSERT_GE(groupPalette.size(), 768u);

    // PAL and PALETTE.DAT: swatches, or a GIMP palette for .gpl in any case.
    ToolRun r = Tool({"convert", kSampleGroup, "--entry", "BONUS.PAL", "-o", (temp_ / "bonus.png").string()});
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_EQ("", r.err);
    ExpectSwatches(temp_ / "bonus.png", pal);
    r = Tool({"convert", kSampleGroup, "-e", "PALETTE.DAT", "-o", (temp_ / "palette.png").string()});
    EXPECT_EQ(0, r.status) << r.err;
    ExpectSwatches(temp_ / "palette.png", groupPalette);
    r = Tool({"convert", kSampleGroup, "-e", "palette.dat", "-o", (temp_ / "palette.gpl").string()});
    EXPECT_EQ(1, r.status) << "names are matched as list shows them";
    r = Tool({"convert", kSampleGroup, "-e", "PALETTE.DAT", "-o", (temp_ / "palette.gpl").string()});
    EXPECT_EQ(0, r.status) << r.err;
    ExpectGimpPalette(ReadBytes(temp_ / "palette.gpl"), "PALETTE.DAT", groupPalette);
    r = Tool({"convert", kSampleGroup, "-e", "BONUS.PAL", "-o", (temp_ / "bonus.GPL").string()});
    EXPECT_EQ(0, r.status) << r.err;
    ExpectGimpPalette(ReadBytes(temp_ / "bonus.GPL"), "BONUS.PAL", pal);

    // -o -: the same bytes as the file, on standard output, nothing else said.
    r = Tool({"convert", kSampleGroup, "-e", "BONUS.PAL", "-o", "-"});
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_EQ("", r.err);
    EXPECT_EQ(ReadBytes(temp_ / "bonus.png"), r.out);

    // A file in the way is replaced, as extract --entry replaces it.
    WriteBytes(temp_ / "old.gpl", "old");
    r = Tool({"convert", kSampleGroup, "-e", "BONUS.PAL", "-o", (temp_ / "old.gpl").string()});
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_EQ(ReadBytes(temp_ / "bonus.GPL"), ReadBytes(temp_ / "old.gpl"));

    // ART: the tiles into a folder, exactly as art writes them.
    r = Tool({"convert", kSampleGroup, "-e", "TILES000.ART", "-o", (temp_ / "convert").string()});
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_EQ("", r.err);
    r = Tool({"art", kSampleGroup, "-e", "TILES000.ART", "-o", (temp_ / "art").string()});
    EXPECT_EQ(0, r.status) << r.err;
    const std::set<std::string> tiles = FolderNames(temp_ / "art");
    EXPECT_EQ((std::set<std::string>{"0000.png", "0001.png", "0002.png", "0004.png", "0005.png"}), tiles);
    EXPECT_EQ(tiles, FolderNames(temp_ / "convert"));
    for (const std::string& name : tiles) EXPECT_EQ(ReadBytes(temp_ / "art" / name), ReadBytes(temp_ / "convert" / name)) << name;
}

// MAP: the SVG picture of the map as read; other versions write nothing,
// damaged maps what could be read; both end with status 3.
TEST_F(CliTest, ConvertDrawsMapsAsSvg) {
    const std::string map = EntryBytesOf(kSampleGroup, "E1L1.MAP");
    ToolRun r = Tool({"convert", kSampleGroup, "-e", "E1L1.MAP", "-o", (temp_ / "e1l1.svg").string()});
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_EQ("", r.err);
    const std::string svg = ReadBytes(temp_ / "e1l1.svg");
    EXPECT_EQ(quarvo::MapToSvg(quarvo::ReadMapFile(std::span(reinterpret_cast<const std::uint8_t*>(map.data()), map.size()))), svg);
    EXPECT_NE(std::string::npos, svg.find("viewBox=\"-409.6 -409.6 9011.2 4915.2\""));
    r = Tool({"convert", kSampleGroup, "-e", "E1L1.MAP", "-o", "-"});
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_EQ(svg, r.out);

    std::string nine = map, cut = map.substr(0, map.size() - 50);
    nine[0] = 9;
    const std::string group = Group("M.GRP", GroupBytes({{"NINE.MAP", nine}, {"CUT.MAP", cut}}));
    r = Tool({"convert", group, "-e", "NINE.MAP", "-o", (temp_ / "nine.svg").string()});
    EXPECT_EQ(3, r.status);
    EXPECT_EQ(Message(group, "NINE.MAP: map version 9 is not supported: nothing written"), r.err);
    EXPECT_FALSE(fs::exists(temp_ / "nine.svg"));
    r = Tool({"convert", group, "-e", "CUT.MAP", "-o", (temp_ / "cut.svg").string()});
    EXPECT_EQ(3, r.status);
    EXPECT_EQ(Message(group, "CUT.MAP is damaged: the sprites end after 3 of 5"), r.err);
    EXPECT_NE(std::string::npos, ReadBytes(temp_ / "cut.svg").find("</svg>"));
}

// The colour that palette index `index` of the 0-63 palette bytes shows as.
std::array<std::uint8_t, 4> PaletteColour(const std::string& palette, std::size_t index) {
    const auto scale = [&](std::size_t at) { return static_cast<std::uint8_t>(std::min(63, int(std::uint8_t(palette[at]))) * 255 / 63); };
    return {scale(3 * index), scale(3 * index + 1), scale(3 * index + 2), 255};
}

std::array<std::uint8_t, 4> PixelAt(const DecodedPng& png, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(png.width) + static_cast<std::size_t>(x)) * 4;
    return {png.rgba[at], png.rgba[at + 1], png.rgba[at + 2], png.rgba[at + 3]};
}

// PALETTE.DAT's tables and LOOKUP.DAT as one picture each: every table entry
// in the colour of the index it holds, sections parted by 8 clear rows.
TEST_F(CliTest, ConvertDrawsPaletteTablesEntryByEntry) {
    const std::string dat = EntryBytesOf(kSampleGroup, "PALETTE.DAT");
    ASSERT_GT(dat.size(), 770u);
    const int shades = std::uint8_t(dat[768]) | std::uint8_t(dat[769]) << 8;
    const std::size_t blendAt = 770 + std::size_t(shades) * 256;
    ASSERT_GE(dat.size(), blendAt + 65536);

    ToolRun r = Tool({"convert", kSampleGroup, "-e", "PALETTE.DAT", "-o", (temp_ / "tables.png").string()});
    EXPECT_EQ(0, r.status) << r.err;
    const DecodedPng tables = ReadPng(temp_ / "tables.png");
    ASSERT_TRUE(tables.ok);
    const int shadeTop = 256 + 8, blendTop = shadeTop + 4 * shades + 8;
    ASSERT_EQ(256, tables.width);
    ASSERT_EQ(blendTop + 256, tables.height);
    EXPECT_EQ((std::array<std::uint8_t, 4>{0, 0, 0, 0}), PixelAt(tables, 100, 256 + 3));  // a gap
    for (int k = 0; k < shades; k += 7)
        for (int i = 0; i < 256; i += 3) {
            const auto expected = PaletteColour(dat, std::uint8_t(dat[770 + std::size_t(k) * 256 + std::size_t(i)]));
            ASSERT_EQ(expected, PixelAt(tables, i, shadeTop + 4 * k)) << k << "," << i;
            ASSERT_EQ(expected, PixelAt(tables, i, shadeTop + 4 * k + 3)) << k << "," << i;
        }
    for (int s = 0; s < 256; s += 11)
        for (int d = 0; d < 256; ++d)
            ASSERT_EQ(PaletteColour(dat, std::uint8_t(dat[blendAt + std::size_t(s) * 256 + std::size_t(d)])),
                      PixelAt(tables, d, blendTop + s))
                << s << "," << d;

    const std::string lookup = EntryBytesOf(kSampleGroup, "LOOKUP.DAT");
    ASSERT_FALSE(lookup.empty());
    const int remaps = std::uint8_t(lookup[0]);
    const std::size_t palettesAt = 1 + std::size_t(remaps) * 257;
    ASSERT_EQ(palettesAt + 5 * 768, lookup.size());
    r = Tool({"convert", kSampleGroup, "-e", "LOOKUP.DAT", "-o", "-"});
    EXPECT_EQ(0, r.status) << r.err;
    WriteBytes(temp_ / "lookup.png", r.out);
    const DecodedPng sheet = ReadPng(temp_ / "lookup.png");
    ASSERT_TRUE(sheet.ok);
    const int palettesTop = 8 * remaps + 8;
    ASSERT_EQ(palettesTop + 5 * 16 + 4 * 8, sheet.height);
    for (int m = 0; m < remaps; ++m)
        for (int i = 0; i < 256; ++i)
            ASSERT_EQ(PaletteColour(dat, std::uint8_t(lookup[1 + std::size_t(m) * 257 + 1 + std::size_t(i)])),
                      PixelAt(sheet, i, 8 * m + 5))
                << m << "," << i;
    for (int p = 0; p < 5; ++p) {
        const std::string palette = lookup.substr(palettesAt + std::size_t(p) * 768, 768);
        for (int i = 0; i < 256; ++i)
            ASSERT_EQ(PaletteColour(palette, std::size_t(i)), PixelAt(sheet, i, palettesTop + p * 24 + 15)) << p << "," << i;
    }
}

// ---------------------------------------------------------------- convert: sounds and music

// The chunk of a RIFF file with the tag, or empty.
std::string RiffChunk(const std::string& wav, const std::string& tag) {
    for (std::size_t at = 12; at + 8 <= wav.size();) {
        const std::uint32_t size = std::uint8_t(wav[at + 4]) | std::uint8_t(wav[at + 5]) << 8 |
                                   std::uint8_t(wav[at + 6]) << 16 | std::uint32_t(std::uint8_t(wav[at + 7])) << 24;
        if (wav.compare(at, 4, tag) == 0) return wav.substr(at + 8, size);
        at += 8 + size + (size & 1);
    }
    return {};
}

int Le16(const std::string& b, std::size_t at) { return std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8; }
int Le32(const std::string& b, std::size_t at) { return Le16(b, at) | Le16(b, at + 2) << 16; }

// Sounds become WAV files holding their samples unchanged, in their own
// width; music a WAV file rendered as long as its notes, not silent; a
// SoundFont that does not load writes nothing.
TEST_F(CliTest, ConvertSoundsAndMusicToWav) {
    for (const sample::SampleSound& sound : sample::SampleSounds()) {
        SCOPED_TRACE(sound.name);
        const fs::path out = temp_ / (sound.name + ".wav");
        const ToolRun r = Tool({"convert", kSampleGroup, "-e", sound.name, "-o", out.string()});
        EXPECT_EQ(0, r.status) << r.err;
        EXPECT_EQ("", r.err);
        const std::string wav = ReadBytes(out);
        ASSERT_EQ("RIFF", wav.substr(0, 4));
        ASSERT_EQ("WAVE", wav.substr(8, 4));
        const std::string format = RiffChunk(wav, "fmt ");
        ASSERT_GE(format.size(), 16u);
        EXPECT_EQ(1, Le16(format, 0));  // integer PCM
        EXPECT_EQ(sound.channels, Le16(format, 2));
        EXPECT_EQ(sound.rate, Le32(format, 4));
        EXPECT_EQ(sound.bits, Le16(format, 14));
        std::string samples;
        for (int v : sound.samples)
            for (int i = 0; i < sound.bits / 8; ++i) samples += static_cast<char>(v >> (8 * i));
        EXPECT_EQ(samples, RiffChunk(wav, "data"));
    }

    for (const sample::SampleMusic& music : sample::SampleMusicFiles()) {
        SCOPED_TRACE(music.name);
        const ToolRun r = Tool({"convert", kSampleGroup, "-e", music.name, "-o", "-"});
        EXPECT_EQ(0, r.status) << r.err;
        const std::string format = RiffChunk(r.out, "fmt ");
        ASSERT_GE(format.size(), 16u);
        EXPECT_EQ(2, Le16(format, 2));
        EXPECT_EQ(44100, Le32(format, 4));
        EXPECT_EQ(16, Le16(format, 14));
        const std::string data = RiffChunk(r.out, "data");
        const double seconds = static_cast<double>(data.size() / 4) / 44100;
        EXPECT_GE(seconds, music.seconds);
        EXPECT_LE(seconds, music.seconds + 3.0 + 1e-3);
        int loud = 0;
        for (std::size_t at = 0; at + 1 < data.size(); at += 2)
            loud += std::abs(static_cast<std::int16_t>(Le16(data, at))) > 300;
        EXPECT_GT(loud, 44100) << "more than half a second of stereo samples heard";
    }

    const fs::path none = temp_ / "none.wav";
    ToolRun r = Tool({"convert", kSampleGroup, "-e", "GRABBAG.MID", "--soundfont", "/nowhere/x.sf2", "-o", none.string()});
    EXPECT_EQ(3, r.status);
    EXPECT_EQ(Message(kSampleGroup, "GRABBAG.MID: The SoundFont /nowhere/x.sf2 could not be loaded. Nothing written."),
              r.err);
    EXPECT_FALSE(fs::exists(none));
    r = Tool({"convert", kSampleGroup, "-e", "PISTOL.VOC", "--soundfont", "", "-o", none.string()});
    EXPECT_EQ(2, r.status) << r.err;
    r = Tool({"extract", kSampleGroup, "-e", "PISTOL.VOC", "--soundfont", "x.sf2", "-o", none.string()});
    EXPECT_EQ(2, r.status) << "--soundfont is for convert only";
}

// What convert cannot do is said plainly, with the status of each case, and
// nothing is written.
TEST_F(CliTest, ConvertRefusesWhatItCannotMake) {
    const std::string group = Group("G.GRP", GroupBytes({{"SHORT.PAL", std::string(767, '\x01')},
                                                         {"E1L1.MAP", "map"},
                                                         {"TABLES.DAT", std::string(800, '\0')},
                                                         {"TILES.ART", ArtBytes(0, {kWide})},
                                                         {"LOOKUP.DAT", ""},
                                                         {"PALETTE.DAT", std::string(770, '\x03') + std::string(300, '\0')},
                                                         // Last: the group ends inside it.
                                                         {"CUT.PAL", std::string(10, '\x02'), 768}}));
    const std::string folder = Folder("out");
    const std::string file = (temp_ / "out" / "x.png").string();
    const std::string types = "PALETTE.DAT, LOOKUP.DAT, ART, PAL";
    const struct {
        std::string entry, output;
        int status;
        std::string err;
    } cases[] = {
        {"NONE.PAL", file, 1, Message(group, "no entry named NONE.PAL")},
        {"E1L1.MAP", file, 3, Message(group, "E1L1.MAP: the file is too short to be a map: nothing written")},
        {"TABLES.DAT", file, 1, Message(group, "TABLES.DAT has no conversion: convert takes ")},
        {"TILES.ART", "-", 1,
         Message(group, "TILES.ART converts to several files: -o names a folder, not standard output")},
        {"SHORT.PAL", folder, 1, Message(folder, "is a folder: SHORT.PAL converts to one file, which -o names")},
        {"SHORT.PAL", (temp_ / "none" / "x.png").string(), 1, ""},
        {"SHORT.PAL", file, 3, Message(group, "SHORT.PAL holds 767 bytes, fewer than the 768 of a palette: nothing written")},
        {"CUT.PAL", file, 3, Message(group, kError002)},
        {"LOOKUP.DAT", file, 3, Message(group, "LOOKUP.DAT is damaged: it is empty; nothing written")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry + " -o " + c.output);
        const ToolRun r = Tool({"convert", group, "-e", c.entry, "-o", c.output});
        EXPECT_EQ(c.status, r.status);
        // The list of types grows with the conversions: its start is checked.
        if (!c.err.empty()) {
            EXPECT_EQ(c.err.substr(0, c.err.size() - 1), r.err.substr(0, c.err.size() - 1));
        }
        if (c.err.find("convert takes") != std::string::npos) {
            EXPECT_NE(std::string::npos, r.err.find(types));
        }
        EXPECT_FALSE(r.err.empty());
        EXPECT_TRUE(fs::is_empty(folder));
    }
    // Damaged tables: what was read is drawn, then the damage is told.
    const ToolRun r = Tool({"convert", group, "-e", "PALETTE.DAT", "-o", file});
    EXPECT_EQ(3, r.status);
    EXPECT_EQ(Message(group, "PALETTE.DAT is damaged: it ends inside its shade tables"), r.err);
    const DecodedPng png = ReadPng(file);
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(256 + 8 + 4, png.height);  // the palette and the one shade table read
}

// ---------------------------------------------------------------- on a terminal

struct TerminalRun {
    int status = -1;
    std::string screen;  // what the terminal received: the tool's standard error and the echo of what was typed
    std::string out;
};

// Runs the tool with standard error on a pseudo-terminal, and standard input
// on it too when inputIsTerminal (else /dev/null), standard output in a file.
// Each time one more overwrite question has appeared, the next answer is typed.
TerminalRun ToolOnTerminal(const std::filesystem::path& folder, const std::vector<std::string>& args,
                           bool inputIsTerminal, const std::vector<std::string>& answers) {
    TerminalRun run;
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        ADD_FAILURE() << "no pseudo-terminal";
        return run;
    }
    // Held open here as well, so that the terminal keeps what the tool wrote
    // until it is read, after the tool has ended too.
    const int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    const fs::path outFile = folder / "terminal-stdout.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (inputIsTerminal) posix_spawn_file_actions_adddup2(&actions, slave, 0);
    else posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, slave, 2);
    posix_spawn_file_actions_addclose(&actions, master);
    posix_spawn_file_actions_addclose(&actions, slave);
    std::vector<std::string> storage = ToolWords(args);
    const std::vector<char*> argv = Argv(storage);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, QUARVO_CLI_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << QUARVO_CLI_PATH;
        ::close(slave);
        ::close(master);
        return run;
    }

    const auto readAvailable = [&](int timeoutMs) {
        pollfd p{master, POLLIN, 0};
        while (::poll(&p, 1, timeoutMs) > 0 && (p.revents & POLLIN)) {
            char buffer[4096];
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n <= 0) break;
            run.screen.append(buffer, static_cast<std::size_t>(n));
            timeoutMs = 0;
        }
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::size_t typed = 0;
    int wstatus = 0;
    for (;;) {
        readAvailable(50);
        std::size_t questions = 0;
        for (auto at = run.screen.find("Replace it?"); at != std::string::npos; at = run.screen.find("Replace it?", at + 1))
            ++questions;
        if (questions > typed && typed < answers.size()) {
            const std::string line = answers[typed++] + "\n";
            if (::write(master, line.data(), line.size()) != static_cast<ssize_t>(line.size())) ADD_FAILURE() << "cannot type";
        }
        if (::waitpid(pid, &wstatus, WNOHANG) == pid) break;
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &wstatus, 0);
            ADD_FAILURE() << "the tool did not end; the terminal shows:\n" << run.screen;
            break;
        }
    }
    readAvailable(0);
    ::close(slave);
    ::close(master);
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    run.out = ReadBytes(outFile);
    return run;
}

class TerminalTest : public CliTest {
protected:
    void SetUp() override {
        // 40,000 + 5 bytes of maps: A's chunks end at 40, 81 and 99 percent.
        group_ = Group("G.GRP", GroupBytes({{"A.MAP", std::string(40000, 'a')}, {"B.MAP", "new-b"}}));
        out_ = Folder("out");
        WriteBytes(fs::path(out_) / "B.MAP", "old-b");
    }
    std::vector<std::string> Extract() const { return {"extract", group_, "-c", "MAP", "-o", out_}; }
    static std::size_t Count(const std::string& text, const std::string& what) {
        std::size_t count = 0;
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
        return count;
    }

    std::string group_, out_;
};

TEST_F(TerminalTest, ProgressBarAndQuestionOnTheTerminal) {
    const TerminalRun r = ToolOnTerminal(temp_.Path(), Extract(), true, {"n"});
    EXPECT_EQ(0, r.status) << r.screen;
    EXPECT_EQ("", r.out);
    EXPECT_NE(std::string::npos, r.screen.find("\r[" + std::string(16, '#'))) << r.screen;
    for (const char* percent : {"]  40%", "]  81%", "]  99%"}) EXPECT_EQ(1u, Count(r.screen, percent)) << percent << r.screen;
    EXPECT_EQ(0u, Count(r.screen, "100%")) << r.screen;  // B, answered No, holds data
    EXPECT_EQ(1u, Count(r.screen, "quarvo-cli: " + out_ + "/B.MAP exists. Replace it? [y]es, yes to [a]ll, [n]o, [c]ancel: "))
        << r.screen;
    EXPECT_EQ(std::string(40000, 'a'), ReadBytes(fs::path(out_) / "A.MAP"));
    EXPECT_EQ("old-b", ReadBytes(fs::path(out_) / "B.MAP"));
}

// Two entries of one file name: the question about the second says that this
// extraction wrote the file.
TEST_F(TerminalTest, QuestionAboutTheExtractionsOwnFileSaysSo) {
    const std::string group = Group("DUP.GRP", GroupBytes({{"D.MAP", "first"}, {"D.MAP", "second"}}));
    const std::string out = Folder("dup");
    const TerminalRun r = ToolOnTerminal(temp_.Path(), {"extract", group, "-c", "MAP", "-o", out}, true, {"n"});
    EXPECT_EQ(0, r.status) << r.screen;
    EXPECT_EQ(1u, Count(r.screen, out + "/D.MAP exists (this extraction wrote it, from another entry). Replace it? "))
        << r.screen;
    EXPECT_EQ("first", ReadBytes(fs::path(out) / "D.MAP"));
}

TEST_F(TerminalTest, CancelTypedOnTheTerminalGivesStatus4) {
    const TerminalRun r = ToolOnTerminal(temp_.Path(), Extract(), true, {"c"});
    EXPECT_EQ(4, r.status) << r.screen;
    EXPECT_EQ("old-b", ReadBytes(fs::path(out_) / "B.MAP"));
}

// Progress needs only standard error on a terminal; a question needs standard
// input on one: without it, ask answers No.
TEST_F(TerminalTest, WithoutATerminalForInputAskAnswersNo) {
    const TerminalRun r = ToolOnTerminal(temp_.Path(), Extract(), false, {});
    EXPECT_EQ(0, r.status) << r.screen;
    EXPECT_EQ(0u, Count(r.screen, "Replace it?")) << r.screen;
    EXPECT_EQ(1u, Count(r.screen, "]  99%")) << r.screen;
    EXPECT_EQ(std::string(40000, 'a'), ReadBytes(fs::path(out_) / "A.MAP"));
    EXPECT_EQ("old-b", ReadBytes(fs::path(out_) / "B.MAP"));
}

// Standard input on a terminal with an answer typed ahead, standard error in
// a file: nobody would see a question, so ask asks none and keeps the file.
TEST_F(TerminalTest, WithStandardErrorRedirectedAskAsksNothing) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(0, ::grantpt(master));
    ASSERT_EQ(0, ::unlockpt(master));
    const int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
    const std::string typed = "y\n";
    ASSERT_EQ(static_cast<ssize_t>(typed.size()), ::write(master, typed.data(), typed.size()));

    const fs::path outFile = temp_ / "stdout.txt", errFile = temp_ / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, slave, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addclose(&actions, master);
    posix_spawn_file_actions_addclose(&actions, slave);
    std::vector<std::string> storage = ToolWords(Extract());
    const std::vector<char*> argv = Argv(storage);
    pid_t pid = 0;
    ASSERT_EQ(0, posix_spawn(&pid, QUARVO_CLI_PATH, &actions, nullptr, argv.data(), environ));
    posix_spawn_file_actions_destroy(&actions);
    int wstatus = 0;
    ASSERT_EQ(pid, ::waitpid(pid, &wstatus, 0));
    ::close(slave);
    ::close(master);

    EXPECT_TRUE(WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 0);
    EXPECT_EQ("", ReadBytes(errFile));  // no question, and no bar off the terminal
    EXPECT_EQ("old-b", ReadBytes(fs::path(out_) / "B.MAP"));
    EXPECT_EQ(std::string(40000, 'a'), ReadBytes(fs::path(out_) / "A.MAP"));
}

// art shows the bar by the pixels written, on a terminal only, as extract
// does; --no-progress and -q show none, for either command.
TEST_F(TerminalTest, ArtShowsTheProgressBarAndQuietShowsNone) {
    // 6 pixels, none, then 18: the bar reaches 25% and 100%.
    const std::string group =
        Group("ART.GRP", GroupBytes({{"T.ART", ArtBytes(0, {kWide, kEmpty, {3, 6, std::vector<std::uint8_t>(18, 9)}})},
                                     {"PALETTE.DAT", PaletteBytes()}}));
    const std::vector<std::string> art = {"art", group, "-e", "T.ART", "-o", (temp_ / "tiles").string()};
    TerminalRun r = ToolOnTerminal(temp_.Path(), art, true, {});
    EXPECT_EQ(0, r.status) << r.screen;
    EXPECT_EQ(1u, Count(r.screen, "\r[" + std::string(10, '#') + std::string(30, '-') + "]  25%")) << r.screen;
    EXPECT_EQ(1u, Count(r.screen, "\r[" + std::string(40, '#') + "] 100%")) << r.screen;
    EXPECT_TRUE(fs::exists(temp_ / "tiles" / "0002.png"));

    for (const char* off : {"--no-progress", "-q"}) {
        std::vector<std::string> args = art;
        args.push_back("--overwrite=all");
        args.push_back(off);
        r = ToolOnTerminal(temp_.Path(), args, true, {});
        EXPECT_EQ(0, r.status) << r.screen;
        EXPECT_EQ("", r.screen) << off;
    }
    std::vector<std::string> quiet = Extract();
    quiet.push_back("-q");
    r = ToolOnTerminal(temp_.Path(), quiet, false, {});
    EXPECT_EQ(0, r.status) << r.screen;
    EXPECT_EQ("", r.screen);
    EXPECT_EQ(std::string(40000, 'a'), ReadBytes(fs::path(out_) / "A.MAP"));
}

TEST_F(CliTest, HelpAndVersion) {
    ToolRun r = Tool({"--version"});
    EXPECT_EQ(0, r.status);
    EXPECT_EQ(std::string("quarvo-cli ") + QUARVO_VERSION + "\n", r.out);  // the build's version
    r = Tool({"--help"});
    EXPECT_EQ(0, r.status);
    for (const char* documented : {"--json", "--category", "--entry", "--overwrite", "--no-progress", "--version",
                                   "--all", "--quiet", "\"id\"",
                                   "Exit status", "-o -", "quarvo-cli art", "NNNN.png", "141",
                                   "quarvo-cli convert", ".gpl", "GIMP"})
        EXPECT_NE(std::string::npos, r.out.find(documented)) << documented;
}

// An animation becomes its frames, 0001.png on, each the generator's picture
// in the animation's own colours; the loop-back record makes no file. A cut
// animation gives the frames it holds, then says so, with status 3.
TEST_F(CliTest, ConvertWritesAnAnimationsFrames) {
    const sample::SampleAnimation made = sample::MakeSampleAnimation();
    ASSERT_EQ(EntryBytesOf(kSampleGroup, "LOGO.ANM"), std::string(made.file.begin(), made.file.end()));
    const fs::path out = temp_ / "frames";
    ToolRun r = Tool({"convert", kSampleGroup, "-e", "LOGO.ANM", "-o", out.string()});
    EXPECT_EQ(0, r.status) << r.err;
    std::set<std::string> expected;
    for (std::size_t i = 0; i < made.frames.size(); ++i) expected.insert(AnimationFrameFileName(std::int64_t(i)));
    EXPECT_EQ(expected, FolderNames(out));
    for (std::size_t i = 0; i < made.frames.size(); ++i) {
        SCOPED_TRACE(i);
        const DecodedPng png = ReadPng(out / AnimationFrameFileName(std::int64_t(i)));
        ASSERT_TRUE(png.ok);
        ASSERT_EQ(320, png.width);
        ASSERT_EQ(200, png.height);
        std::vector<std::uint8_t> want;
        for (const std::uint8_t index : made.frames[i]) {
            const auto& c = made.palette[index];
            want.insert(want.end(), {c[0], c[1], c[2], 255});
        }
        EXPECT_TRUE(png.rgba == want);
    }

    // The raw first frame cut off: the first frame is part of a picture, the
    // rest follows from it, and the damage is told after.
    std::string cut(made.file.begin(), made.file.end() - 40000);
    const std::string group = Group("CUT.GRP", GroupBytes({{"CUT.ANM", cut}, {"NOT.ANM", "RIFF...."}}));
    r = Tool({"convert", group, "-e", "CUT.ANM", "-o", (temp_ / "cut").string()});
    EXPECT_EQ(3, r.status);
    EXPECT_EQ(expected, FolderNames(temp_ / "cut"));
    EXPECT_EQ(Message(group, "CUT.ANM is a damaged animation: a raw picture holds fewer than 64,000 pixels (record 0), "
                             "and 3 more problems"),
              r.err);
    r = Tool({"convert", group, "-e", "NOT.ANM", "-o", (temp_ / "not").string()});
    EXPECT_EQ(3, r.status);
    EXPECT_TRUE(fs::is_empty(temp_ / "not"));
    EXPECT_NE(std::string::npos, r.err.find("NOT.ANM is not an animation that can be read")) << r.err;
}

// The tool speaks the user's language: LANGUAGE, or LANG when LANGUAGE is
// unset (the locale need not be installed); with neither, English as always.
TEST_F(CliTest, MessagesAndListingAreInTheUsersLanguage) {
    const std::string group = Group("MIXED.GRP", GroupBytes(kMixed));
    struct Case {
        const char* language;  // nullptr: unset
        const char* lang;
        std::string firstLine, mapLine, usageError, missingEntry, unreadMap;
    };
    const Case cases[] = {
        {"de", "C.UTF-8", group + ": 6 Einträge in 3 Kategorien", "Kartendateien (.MAP): 2 Dateien, 3,500 Bytes",
         "quarvo-cli: unbekannter Befehl 'frob' (siehe 'quarvo-cli --help')\n",
         "quarvo-cli: " + group + ": kein Eintrag namens NONE.MAP\n",
         "quarvo-cli: " + group + ": E1L1.MAP: Kartenversion 1852730990 wird nicht unterstützt: nichts geschrieben\n"},
        {nullptr, "de_DE.UTF-8", group + ": 6 Einträge in 3 Kategorien", "Kartendateien (.MAP): 2 Dateien, 3,500 Bytes",
         "quarvo-cli: unbekannter Befehl 'frob' (siehe 'quarvo-cli --help')\n",
         "quarvo-cli: " + group + ": kein Eintrag namens NONE.MAP\n",
         "quarvo-cli: " + group + ": E1L1.MAP: Kartenversion 1852730990 wird nicht unterstützt: nichts geschrieben\n"},
        {nullptr, "C.UTF-8", group + ": 6 entries in 3 categories", "Map Files (.MAP): 2 files, 3,500 bytes",
         "quarvo-cli: unknown command 'frob' (see 'quarvo-cli --help')\n",
         "quarvo-cli: " + group + ": no entry named NONE.MAP\n",
         "quarvo-cli: " + group + ": E1L1.MAP: map version 1852730990 is not supported: nothing written\n"},
    };
    const std::string saved[] = {std::getenv("LANGUAGE") ? std::getenv("LANGUAGE") : "",
                                 std::getenv("LANG") ? std::getenv("LANG") : ""};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language ? c.language : "-") + " " + c.lang);
        if (c.language) ::setenv("LANGUAGE", c.language, 1);
        else ::unsetenv("LANGUAGE");
        ::setenv("LANG", c.lang, 1);
        ::unsetenv("LC_ALL");
        ::unsetenv("LC_MESSAGES");

        const ToolRun list = Tool({"list", group});
        EXPECT_EQ(0, list.status);
        const std::vector<std::string> lines = Lines(list.out);
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(c.firstLine, lines[0]);
        EXPECT_EQ(c.mapLine, lines[2]);
        const ToolRun usage = Tool({"frob"});
        EXPECT_EQ(2, usage.status);
        EXPECT_EQ(c.usageError, usage.err);
        const ToolRun missing = Tool({"extract", group, "--entry", "NONE.MAP", "-o", Folder("out") + "/x"});
        EXPECT_EQ(1, missing.status);
        EXPECT_EQ(c.missingEntry, missing.err);
        // A text the reader puts together ("nnnn" read as the version).
        const ToolRun map = Tool({"convert", group, "--entry", "E1L1.MAP", "-o", Folder("out") + "/x.svg"});
        EXPECT_EQ(3, map.status);
        EXPECT_EQ(c.unreadMap, map.err);
    }
    if (saved[0].empty()) ::unsetenv("LANGUAGE");
    else ::setenv("LANGUAGE", saved[0].c_str(), 1);
    if (saved[1].empty()) ::unsetenv("LANG");
    else ::setenv("LANG", saved[1].c_str(), 1);
}

}  // namespace
}  // namespace quarvo::cli
