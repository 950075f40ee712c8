// The tool run in-process with a console that plays a terminal: the paths
// that a process test cannot reach without one.
#include "run.h"

#include "art_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "cli_fixtures.h"

namespace quarvo::cli {
namespace {

using testing::FixtureEntry;
using testing::GroupBytes;
using testing::ReadBytes;
using testing::ArtBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Status and both captured streams of one in-process run.
struct Outcome {
    int status;
    std::string out, err;
};

// Runs the tool with typed as the console's input, one answer per line, and with output and errors
// captured in memory; the tests here count on this console acting as a terminal.
Outcome RunOnTerminal(const std::vector<std::string>& args, const std::string& typed) {
    std::ostringstream out, err;
    std::istringstream input(typed);
    Console console{out, err, &input, true};
    const int status = RunCli(args, console);
    return {status, out.str(), err.str()};
}

// Counts overwrite prompts by their text on standard error; searching again from at + 1 moves past
// each match.
std::size_t Prompts(const std::string& err) {
    std::size_t count = 0;
    for (auto at = err.find("Replace it?"); at != std::string::npos; at = err.find("Replace it?", at + 1)) ++count;
    return count;
}

class RunOnTerminalTest : public ::testing::Test {
protected:
    // Four new entries go to an output folder that already holds B.MAP and C.MAP, so only those
    // two can prompt; A.MAP and D.MAP are written without asking.
    void SetUp() override {
        WriteBytes(group_, GroupBytes({{"A.MAP", "new-a"}, {"B.MAP", "new-b"}, {"C.MAP", "new-c"}, {"D.MAP", "new-d"}}));
        std::filesystem::create_directory(out_);
        WriteBytes(out_ / "B.MAP", "old-b");
        WriteBytes(out_ / "C.MAP", "old-c");
    }
    // --no-progress keeps the progress bar off standard error, so only prompts appear there.
    std::vector<std::string> Extract() const {
        return {"extract", group_.string(), "-c", "MAP", "-o", out_.string(), "--no-progress"};
    }

    TempFolder temp_;
    std::filesystem::path group_ = temp_ / "G.GRP";
    std::filesystem::path out_ = temp_ / "out";
};

TEST_F(RunOnTerminalTest, CancelStopsTheBatchWithStatus4) {
    const Outcome r = RunOnTerminal(Extract(), "c\n");
    EXPECT_EQ(4, r.status);
    EXPECT_EQ(1u, Prompts(r.err));
    EXPECT_EQ("new-a", ReadBytes(out_ / "A.MAP"));
    EXPECT_EQ("old-b", ReadBytes(out_ / "B.MAP"));
    EXPECT_EQ("old-c", ReadBytes(out_ / "C.MAP"));
    EXPECT_FALSE(std::filesystem::exists(out_ / "D.MAP"));
}

// One answer of a also covers C.MAP, so only one prompt appears.
TEST_F(RunOnTerminalTest, YesToAllAsksOnceAndReplacesTheRest) {
    const Outcome r = RunOnTerminal(Extract(), "a\n");
    EXPECT_EQ(0, r.status);
    EXPECT_EQ(1u, Prompts(r.err));
    for (const char* name : {"A.MAP", "B.MAP", "C.MAP", "D.MAP"})
        EXPECT_EQ("new-" + std::string(1, static_cast<char>(std::tolower(name[0]))), ReadBytes(out_ / name));
}

// n keeps B.MAP and y replaces C.MAP, each asked about separately.
TEST_F(RunOnTerminalTest, AnswersApplyToOneFileEach) {
    const Outcome r = RunOnTerminal(Extract(), "n\ny\n");
    EXPECT_EQ(0, r.status);
    EXPECT_EQ(2u, Prompts(r.err));
    EXPECT_EQ("old-b", ReadBytes(out_ / "B.MAP"));
    EXPECT_EQ("new-c", ReadBytes(out_ / "C.MAP"));
}

TEST(RunOnTerminal, ProgressBarFollowsTheBatchAndEndsItsLine) {
    TempFolder temp;
    // 40,000 bytes in one entry: chunks end at 40, 81 and 100 percent.
    WriteBytes(temp / "G.GRP", GroupBytes({{"BIG.DAT", std::string(40000, 'x')}, {"EMPTY.DAT", ""}}));
    std::filesystem::create_directory(temp / "out");
    const Outcome r = RunOnTerminal({"extract", (temp / "G.GRP").string(), "-c", "dat", "-o", (temp / "out").string()}, "");
    EXPECT_EQ(0, r.status);
    std::vector<std::string> shown;
    // Each redraw begins with a carriage return, and the percent field is read at a fixed offset
    // of 44 after it; exactly three redraws means EMPTY.DAT adds none of its own.
    for (auto at = r.err.find('\r'); at != std::string::npos; at = r.err.find('\r', at + 1))
        shown.push_back(r.err.substr(at + 44, 4));
    EXPECT_EQ((std::vector<std::string>{" 40%", " 81%", "100%"}), shown) << r.err;
    // The last redraw is closed with a newline.
    EXPECT_EQ('\n', r.err.back());

    // Files from the first run now exist; --overwrite all avoids prompts with nothing typed, and
    // --no-progress leaves standard error empty.
    const Outcome quiet = RunOnTerminal({"extract", (temp / "G.GRP").string(), "-c", "dat", "-o",
                                         (temp / "out").string(), "--overwrite", "all", "--no-progress"}, "");
    EXPECT_EQ(0, quiet.status);
    EXPECT_EQ("", quiet.err);
}

// With the entry on standard output, a terminal on standard error shows no
// progress bar: only the entry's bytes are written anywhere.
TEST(RunOnTerminal, StandardOutputExtractionShowsNoProgress) {
    TempFolder temp;
    const std::string data(40000, 'x');
    WriteBytes(temp / "G.GRP", GroupBytes({{"BIG.DAT", data}}));
    const Outcome r = RunOnTerminal({"extract", (temp / "G.GRP").string(), "-e", "BIG.DAT", "-o", "-"}, "");
    EXPECT_EQ(0, r.status);
    EXPECT_EQ("", r.err);
    // Compared with EXPECT_TRUE so that a failure prints the size rather than 40,000 bytes.
    EXPECT_TRUE(r.out == data) << r.out.size();
}

// Existing pictures are asked about on a terminal as a category's files are:
// each answer counts for its own picture, cancel ends with status 4.
TEST(RunOnTerminal, ArtAsksBeforeReplacingAPicture) {
    TempFolder temp;
    const std::vector<testing::TestTile> tiles = {{1, 1, {1}}, {1, 1, {2}}, {1, 1, {3}}};
    WriteBytes(temp / "G.GRP", GroupBytes({{"T.ART", ArtBytes(0, tiles)}}));
    const struct {
        std::string typed;
        int status;
        std::size_t prompts;
        std::vector<bool> replaced;  // 0000.png and 0002.png existed; 0001.png is always new
    } cases[] = {
        {"n\ny\n", 0, 2, {false, true}},
        {"a\n", 0, 1, {true, true}},
        {"c\n", 4, 1, {false, false}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        // A fresh folder per case, so one case's pictures never affect the next.
        const auto out = temp / ("out" + std::to_string(i));
        std::filesystem::create_directory(out);
        WriteBytes(out / "0000.png", "old");
        WriteBytes(out / "0002.png", "old");
        const Outcome r = RunOnTerminal({"art", (temp / "G.GRP").string(), "-e", "T.ART", "-o", out.string()}, cases[i].typed);
        EXPECT_EQ(cases[i].status, r.status) << r.err;
        EXPECT_EQ(cases[i].prompts, Prompts(r.err)) << r.err;
        EXPECT_EQ(cases[i].replaced[0], ReadBytes(out / "0000.png") != "old");
        EXPECT_EQ(cases[i].replaced[1], ReadBytes(out / "0002.png") != "old");
        // 0001.png is written only when the run is not cancelled, since cancelling at the 0000.png
        // prompt stops before it.
        EXPECT_EQ(cases[i].status == 0, std::filesystem::exists(out / "0001.png"));
    }
}

TEST(TileFileName, FourDigitsAtLeastAndTheSignKept) {
    // Zero padding fills to four digits after the sign, so -1 gives -0001.png; the minimum is
    // written as -2147483647 - 1 because 2147483648 does not fit in an int.
    const std::vector<std::pair<std::int32_t, std::string>> cases = {
        {0, "0000.png"},     {7, "0007.png"},        {9999, "9999.png"},
        {10000, "10000.png"}, {-1, "-0001.png"},     {-12345, "-12345.png"},
        {2147483647, "2147483647.png"}, {-2147483647 - 1, "-2147483648.png"},
    };
    for (const auto& [number, name] : cases) EXPECT_EQ(name, TileFileName(number)) << number;
}

}  // namespace
}  // namespace quarvo::cli
