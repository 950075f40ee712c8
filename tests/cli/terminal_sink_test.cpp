// The tool's sink: answers by --overwrite mode, terminal questions, progress bar.
#include "terminal_sink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <sstream>

#include "console.h"

namespace quarvo::cli {
namespace {

// With no terminal input (nullptr), Ask falls back to No. All answers YesToAll and None answers
// No. Each mode is asked twice to show the answer holds for later files, and no prompt is ever
// written.
TEST(TerminalSink, AnswersWithoutAskingWhenTheModeSaysSoOrNoTerminal) {
    struct Case {
        OverwriteMode mode;
        OverwriteAnswer answer;
    };
    for (const Case c : {Case{OverwriteMode::All, OverwriteAnswer::YesToAll},
                         Case{OverwriteMode::None, OverwriteAnswer::No},
                         Case{OverwriteMode::Ask, OverwriteAnswer::No}}) {
        std::ostringstream err;
        // Arguments as used here: the mode, the stream for messages and prompts, the terminal
        // input (nullptr for none), and whether a progress bar is drawn.
        TerminalSink sink(c.mode, err, nullptr, false);
        EXPECT_EQ(c.answer, sink.AskOverwrite("out/E1L1.MAP"));
        EXPECT_EQ(c.answer, sink.AskOverwrite("out/E1L2.MAP"));
        EXPECT_EQ("", err.str());
    }
    // A terminal does not matter unless the mode is ask.
    std::istringstream typed("y\n");
    std::ostringstream err;
    // The input would say yes, but None answers No without prompting or reading it.
    TerminalSink sink(OverwriteMode::None, err, &typed, false);
    EXPECT_EQ(OverwriteAnswer::No, sink.AskOverwrite("out/E1L1.MAP"));
    EXPECT_EQ("", err.str());
}

// The cases show that answers match whole words or first letters, in any case, with surrounding
// spaces and a trailing CR ignored. An unknown or empty line brings the question again, and end of
// input answers Cancel. For "x\n": x is rejected, the prompt is repeated, then input ends, giving
// Cancel after 2 prompts.
TEST(TerminalSink, ReadsTheAnswerFromTheTerminal) {
    struct Case {
        std::string typed;
        OverwriteAnswer answer;
        int prompts;
    };
    const std::vector<Case> cases = {
        {"y\n", OverwriteAnswer::Yes, 1},
        {"YES\n", OverwriteAnswer::Yes, 1},
        {"a\n", OverwriteAnswer::YesToAll, 1},
        {" all \n", OverwriteAnswer::YesToAll, 1},
        {"n\n", OverwriteAnswer::No, 1},
        {"No\r\n", OverwriteAnswer::No, 1},
        {"c\n", OverwriteAnswer::Cancel, 1},
        {"cancel\n", OverwriteAnswer::Cancel, 1},
        {"maybe\n\nyes\n", OverwriteAnswer::Yes, 3},  // asked again until the answer is one of the four
        {"", OverwriteAnswer::Cancel, 1},              // end of input stops the batch
        {"x\n", OverwriteAnswer::Cancel, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        std::istringstream typed(c.typed);
        std::ostringstream err;
        TerminalSink sink(OverwriteMode::Ask, err, &typed, false);
        EXPECT_EQ(c.answer, sink.AskOverwrite("out/E1L1.MAP"));
        const std::string prompt = "quarvo-cli: out/E1L1.MAP exists. Replace it? [y]es, yes to [a]ll, [n]o, [c]ancel: ";
        std::size_t count = 0;
        // Counts occurrences of the prompt by searching again from one past each match. The prompt
        // cannot overlap itself, so each occurrence is one question.
        for (auto at = err.str().find(prompt); at != std::string::npos; at = err.str().find(prompt, at + 1)) ++count;
        EXPECT_EQ(static_cast<std::size_t>(c.prompts), count);
    }
}

// A line starting with '\r' is drawn only when the percent differs from the last one drawn. The
// sequence 0,0,1,1,1,50,50,100 gives four draws: 0, 1, 50 and 100. The bar has 40 cells and 1%
// fills less than one, so the first line with a '#' is the 50% one: 20 '#' and 20 '-', with the
// number right-aligned in three columns, 48 characters in all.
TEST(TerminalSink, RedrawsTheBarOnlyWhenThePercentChanges) {
    std::ostringstream err;
    {
        // The sink is destroyed before the text is read. The final '\n' after 100% appears then;
        // tests that read while the sink lives see no newline.
        TerminalSink sink(OverwriteMode::Ask, err, nullptr, true);
        for (int p : {0, 0, 1, 1, 1, 50, 50, 100}) sink.SetProgress(p);
    }
    const std::string text = err.str();
    EXPECT_EQ(4, std::count(text.begin(), text.end(), '\r'));
    EXPECT_EQ("\r[" + std::string(20, '#') + std::string(20, '-') + "]  50%", text.substr(text.find("\r[#"), 48));
    EXPECT_EQ("\r[" + std::string(40, '#') + "] 100%\n", text.substr(text.rfind('\r')));
}

// A damaged directory's negative sizes give percentages outside 0-100: the
// bar and the number shown stay within them.
TEST(TerminalSink, PercentShownIsHeldWithin0To100) {
    struct Case {
        int percent;
        std::string shown;
    };
    // Values are held to 0..100 before drawing. 1638 shows a full bar at 100%, while -5 and the
    // int minimum show an empty bar at 0%.
    for (const Case& c : {Case{1638, "\r[" + std::string(40, '#') + "] 100%"},
                          Case{-5, "\r[" + std::string(40, '-') + "]   0%"},
                          Case{std::numeric_limits<int>::min(), "\r[" + std::string(40, '-') + "]   0%"}}) {
        SCOPED_TRACE(c.percent);
        std::ostringstream err;
        TerminalSink sink(OverwriteMode::Ask, err, nullptr, true);
        sink.SetProgress(c.percent);
        EXPECT_EQ(c.shown, err.str());
    }
    // Held values that look the same are drawn once.
    std::ostringstream err;
    TerminalSink sink(OverwriteMode::Ask, err, nullptr, true);
    // The comparison uses the held value. 250 and 1638 both become 100, the same as the value
    // already drawn, so they are not drawn again.
    for (int p : {100, 250, 1638}) sink.SetProgress(p);
    EXPECT_EQ("\r[" + std::string(40, '#') + "] 100%", err.str());
}

// With progress off, SetProgress draws nothing and destroying the sink adds no closing newline.
TEST(TerminalSink, ShowsNoBarWhenProgressIsOff) {
    std::ostringstream err;
    {
        TerminalSink sink(OverwriteMode::Ask, err, nullptr, false);
        for (int p : {0, 40, 100}) sink.SetProgress(p);
    }
    EXPECT_EQ("", err.str());
}

// A warning is about the group: the tool's name, the group, the first paragraph.
TEST(TerminalSink, WarningStartsItsOwnLineAndNamesTheGroup) {
    // The group name holds a '\n', shown as \x0A. A warning while the bar is up first ends the
    // bar's line with '\n', so the warning starts a line of its own. Only the first paragraph of
    // the message text is printed; the caption does not appear in this output.
    std::ostringstream err;
    TerminalSink sink(OverwriteMode::Ask, err, nullptr, true, "in/G\n.GRP");
    sink.SetProgress(40);
    sink.ShowWarning(kError003Text, kShortReadCaption);
    sink.EndProgressLine();  // nothing more: the bar is already ended
    const std::string text = err.str();
    EXPECT_EQ("40%\nquarvo-cli: in/G\\x0A.GRP: Error 003 - Unexpected end of file during filetype extraction.\n",
              text.substr(text.find("40%")));
}

// The question names the path with its control characters shown, not sent.
TEST(TerminalSink, QuestionShowsControlCharactersOfThePath) {
    std::istringstream typed("n\n");
    std::ostringstream err;
    TerminalSink sink(OverwriteMode::Ask, err, &typed, false);
    // ESC, a newline, and the C1 control U+009B (UTF-8 bytes C2 9B) are all shown escaped. The C1
    // control is shown by its code point, \x9B, not by its two bytes.
    EXPECT_EQ(OverwriteAnswer::No, sink.AskOverwrite("out/A\x1B[2J\nB\xC2\x9B.MAP"));
    EXPECT_EQ("quarvo-cli: out/A\\x1B[2J\\x0AB\\x9B.MAP exists. Replace it? [y]es, yes to [a]ll, [n]o, [c]ancel: ",
              err.str());
}

struct PrintableCase {
    const char* label;
    std::string text, shown;
};

class PrintableTest : public ::testing::TestWithParam<PrintableCase> {};

// Each row compares Printable's result with the expected text. The label names the generated test.
TEST_P(PrintableTest, Shown) { EXPECT_EQ(GetParam().shown, Printable(GetParam().text)); }

// The table shows the following. C0 controls, DEL, and C1 controls U+0080..U+009F are written as
// \x and the code point in hex. Valid UTF-8 letters, the no-break space (C2 A0) and the euro sign
// are kept. Each byte outside valid UTF-8 is written as \x and that byte: a lone lead byte, stray
// continuation bytes, FF, a cut three-byte sequence, and the overlong C0 AF.
INSTANTIATE_TEST_SUITE_P(
    Table, PrintableTest,
    ::testing::Values(PrintableCase{"Plain", "out/E1L1.MAP", "out/E1L1.MAP"},
                      PrintableCase{"LineBreaks", "a\nb\r\n", "a\\x0Ab\\x0D\\x0A"},
                      PrintableCase{"TabAndEscape", "\t\x1B", "\\x09\\x1B"},
                      PrintableCase{"Delete", "x\x7F", "x\\x7F"},
                      PrintableCase{"C1Controls", "\xC2\x80\xC2\x9F", "\\x80\\x9F"},
                      PrintableCase{"LettersKept", "CAF\xC3\x89 \xC2\xA0\xE2\x82\xAC", "CAF\xC3\x89 \xC2\xA0\xE2\x82\xAC"},
                      // Bytes that are not UTF-8 could be taken for C1 controls by a terminal.
                      PrintableCase{"LoneLeadByte", "\xC2", "\\xC2"},
                      PrintableCase{"StrayBytes", "a\x9B\xFFz\xE2\x82", "a\\x9B\\xFFz\\xE2\\x82"},
                      PrintableCase{"Overlong", "\xC0\xAF", "\\xC0\\xAF"}),
    [](const auto& info) { return std::string(info.param.label); });

// MessageLine keeps the text before the first blank line, so "one\n\ntwo\nthree" gives "one". A
// single '\n' inside that paragraph is escaped as \x0A, not joined with a space.
TEST(MessageLine, FirstParagraphOnOneLine) {
    EXPECT_EQ("Error 003 - Unexpected end of file during filetype extraction.", MessageLine(kError003Text));
    EXPECT_EQ("Access to /tmp/a\\x0Ab was denied.", MessageLine("Access to /tmp/a\nb was denied."));
    EXPECT_EQ("one", MessageLine("one\n\ntwo\nthree"));
}

}  // namespace
}  // namespace quarvo::cli
