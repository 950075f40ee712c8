// The shell completion scripts run in the shells themselves on the built tool:
// bash's function called with COMP_WORDS and COMP_CWORD set, zsh's completion
// system driven on a pseudo-terminal (complete.zsh) when zsh is installed.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "arguments.h"
#include "cli_fixtures.h"
#include "filetype_catalogue.h"

extern char** environ;

namespace quarvo::cli {
namespace {

using testing::FixtureEntry;
using testing::GroupBytes;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;
namespace fs = std::filesystem;

// Runs argv with standard output on a pipe; its lines, or nothing when the
// program fails.
std::vector<std::string> OutputLines(std::vector<std::string> argv, int* status = nullptr) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; spawned == 0 && (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    int wstatus = -1;
    if (spawned == 0) ::waitpid(pid, &wstatus, 0);
    if (status) *status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// What bash's completion function offers for the words, the last one being
// completed.
std::vector<std::string> BashReplies(const std::vector<std::string>& words) {
    std::vector<std::string> argv = {
        "/bin/bash", "--norc", "--noprofile", "-c",
        "source \"$1\" || exit 9; shift; COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1)); _quarvo_cli;"
        " printf '%s\\n' \"${COMPREPLY[@]}\"",
        "bash", QUARVO_COMPLETION_DIR "/quarvo-cli.bash"};
    argv.insert(argv.end(), words.begin(), words.end());
    int status = -1;
    std::vector<std::string> replies = OutputLines(argv, &status);
    EXPECT_EQ(0, status);
    replies.erase(std::remove(replies.begin(), replies.end(), std::string()), replies.end());
    return replies;
}

// The category words --category takes, from the table it reads them from:
// each extension, and misc.
std::vector<std::string> CategoryWords() {
    std::vector<std::string> words;
    for (std::size_t row = 0; row < FiletypeTable().size(); ++row) {
        const std::string_view list = FiletypeTable()[row].extensions;
        for (std::size_t at = 0; at + 3 <= list.size(); at += 3) words.emplace_back(list.substr(at, 3));
    }
    words.emplace_back(CategoryWord(kMiscellaneousRow));
    return words;
}

class CompletionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Directory order; list shows the art file first, sounds, then text.
        WriteBytes(temp_ / "G.GRP", GroupBytes({{"MY FILE.TXT", "x"},
                                                {"CAF\xC9.VOC", "v"},
                                                {"TILES.ART", "a"},
                                                {"TILES.ART", "b"},
                                                {"TALL.ART", "t"}}));
        group_ = (temp_ / "G.GRP").string();
        fs::create_directory(temp_ / "folder");
        WriteBytes(temp_ / "file", "f");
    }
    TempFolder temp_;
    std::string group_;
};

struct Case {
    std::vector<std::string> words;  // after the tool's path; the last is completed
    std::vector<std::string> replies;
};

TEST_F(CompletionTest, BashOffersCommandsOptionsCategoriesAndTheGroupsEntries) {
    const std::string in = temp_.Path().string() + "/";
    const std::vector<Case> cases = {
        {{""}, {"list", "extract", "art", "convert", "--help", "--version"}},
        {{"co"}, {"convert"}},
        {{"convert", group_, "--"}, {"--help", "--version", "--quiet", "--entry", "--output", "--overwrite", "--no-progress",
                                           "--soundfont"}},
        {{"convert", group_, "-e", "C"}, {"CAF\xC3\x89.VOC"}},
        {{"convert", group_, "-e", "TALL.ART", "-o", in + "f"}, {in + "file", in + "folder"}},
        {{"ex"}, {"extract"}},
        {{"list", group_, "--j"}, {"--json"}},
        {{"art", group_, "--"}, {"--help", "--version", "--quiet", "--entry", "--output", "--overwrite", "--no-progress"}},
        {{"extract", group_, "--a"}, {"--all"}},
        // The entries in list order, each once, quoted for the shell.
        {{"extract", group_, "-e", ""}, {"TALL.ART", "TILES.ART", "CAF\xC3\x89.VOC", "MY\\ FILE.TXT"}},
        {{"extract", "-e", "TILES.ART", group_, "--entry", "T"}, {"TALL.ART", "TILES.ART"}},
        {{"extract", group_, "-e", "MY\\ F"}, {"MY\\ FILE.TXT"}},
        {{"extract", group_, "-e", "'MY F"}, {"MY\\ FILE.TXT"}},
        {{"extract", "--", group_, "-e", "C"}, {"CAF\xC3\x89.VOC"}},
        {{"art", "-o", in + "folder", group_, "-e", "TI"}, {"TILES.ART"}},
        // No group yet, or none that can be read: no names.
        {{"extract", "-e", ""}, {}},
        {{"extract", in + "missing.grp", "-e", ""}, {}},
        // Category words in any letter case.
        {{"extract", group_, "-c", "m"}, {"MAP", "MID", "misc"}},
        {{"extract", group_, "--category", "Vo"}, {"VOC"}},
        {{"extract", group_, "--overwrite", ""}, {"ask", "all", "none"}},
        {{"extract", group_, "--overwrite", "=", "a"}, {"ask", "all"}},
        {{"art", group_, "-e", "TALL.ART", "--overwrite", "="}, {"ask", "all", "none"}},
        // The group, and -o: a folder for a batch, a file for one entry.
        {{"list", in + "G"}, {in + "G.GRP"}},
        {{"extract", group_, "--all", "-o", in + "f"}, {in + "folder"}},
        {{"art", group_, "-e", "TALL.ART", "-o", in + "f"}, {in + "folder"}},
        {{"extract", group_, "-e", "TALL.ART", "-o", in + "f"}, {in + "file", in + "folder"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> words = {QUARVO_CLI_PATH};
        words.insert(words.end(), c.words.begin(), c.words.end());
        std::string shown;
        for (const auto& w : c.words) shown += "[" + w + "]";
        SCOPED_TRACE(shown);
        std::vector<std::string> replies = BashReplies(words);
        std::vector<std::string> expected = c.replies;
        if (c.words.size() > 1 && c.words[c.words.size() - 2] == "-o") {  // the file system's order is its own
            std::sort(replies.begin(), replies.end());
            std::sort(expected.begin(), expected.end());
        }
        EXPECT_EQ(expected, replies);
    }
}

// Every word the scripts offer for --category is one it takes, and every
// category has its words offered.
TEST_F(CompletionTest, CategoryWordsAreTheOnesCategoryTakes) {
    const std::vector<std::string> offered = BashReplies({QUARVO_CLI_PATH, "extract", group_, "-c", ""});
    EXPECT_EQ(CategoryWords(), offered);
    std::set<std::size_t> rows;
    for (const std::string& word : offered) {
        const auto row = FindCategory(word);
        ASSERT_TRUE(row) << word;
        rows.insert(*row);
    }
    EXPECT_EQ(FiletypeTable().size(), rows.size());
}

// zsh's completion system itself, typed on a terminal: the matches offered.
std::vector<std::string> ZshMatches(const fs::path& scratch, const std::string& line) {
    const std::string output = (scratch / "zsh-matches.txt").string();
    int status = -1;
    OutputLines({QUARVO_ZSH_PATH, "-f", QUARVO_ZSH_DRIVER, QUARVO_COMPLETION_DIR, output, line}, &status);
    EXPECT_EQ(0, status) << "zsh did not complete " << line;
    std::vector<std::string> matches;
    std::istringstream in(ReadBytes(output));
    for (std::string match; std::getline(in, match);)
        if (match != "<done>") matches.push_back(match);
    return matches;
}

TEST_F(CompletionTest, ZshOffersCommandsOptionsCategoriesAndTheGroupsEntries) {
    if (std::string(QUARVO_ZSH_PATH).empty()) GTEST_SKIP() << "zsh is not installed";
    const std::string tool = std::string(QUARVO_CLI_PATH) + " ";
    const std::vector<Case> cases = {
        {{""}, {"list", "extract", "art", "convert"}},
        {{"convert " + group_ + " --entry T"}, {"TALL.ART", "TILES.ART"}},
        {{"extract " + group_ + " -e "}, {"TALL.ART", "TILES.ART", "CAF\xC3\x89.VOC", "MY\\ FILE.TXT"}},
        {{"art -e T"}, {}},  // no group yet
        {{"art " + group_ + " --entry T"}, {"TALL.ART", "TILES.ART"}},
        {{"extract " + group_ + " -c "}, CategoryWords()},
        {{"extract " + group_ + " --overwrite="}, {"ask", "all", "none"}},
        {{"extract " + group_ + " --a"}, {"--all"}},
        {{"list " + group_ + " --j"}, {"--json"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words[0]);
        EXPECT_EQ(c.replies, ZshMatches(temp_.Path(), tool + c.words[0]));
    }
    // The options of extract, each once whatever the order zsh gives them in.
    std::vector<std::string> options = ZshMatches(temp_.Path(), tool + "extract " + group_ + " --");
    std::sort(options.begin(), options.end());
    EXPECT_EQ((std::vector<std::string>{"--all", "--category", "--entry", "--help", "--no-progress", "--output",
                                        "--overwrite", "--quiet", "--version"}),
              options);
}

}  // namespace
}  // namespace quarvo::cli
