// The tool's sink: answers by --overwrite mode, terminal questions, progress bar.
#include "terminal_sink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace quarvo::cli {
namespace {

TEST(TerminalSink, AnswersWithoutAskingWhenTheModeSaysSoOrNoTerminal) {
    struct Case {
        OverwriteMode mode;
        OverwriteAnswer answer;
    };
    for (const Case c : {Case{OverwriteMode::All, OverwriteAnswer::YesToAll},
                         Case{OverwriteMode::None, OverwriteAnswer::No},
                         Case{OverwriteMode::Ask, OverwriteAnswer::No}}) {
        std::ostringstream err;
        TerminalSink sink(c.mode, err, nullptr, false);
        EXPECT_EQ(c.answer, sink.AskOverwrite("out/E1L1.MAP"));
        EXPECT_EQ(c.answer, sink.AskOverwrite("out/E1L2.MAP"));
        EXPECT_EQ("", err.str());
    }
    // A terminal does not matter unless the mode is ask.
    std::istringstream typed("y\n");
    std::ostringstream err;
    TerminalSink sink(OverwriteMode::None, err, &typed, false);
    EXPECT_EQ(OverwriteAnswer::No, sink.AskOverwrite("out/E1L1.MAP"));
    EXPECT_EQ("", err.str());
}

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
        const std::string prompt = "out/E1L1.MAP exists. Replace it? [y]es, yes to [a]ll, [n]o, [c]ancel: ";
        std::size_t count = 0;
        for (auto at = err.str().find(prompt); at != std::string::npos; at = err.str().find(prompt, at + 1)) ++count;
        EXPECT_EQ(static_cast<std::size_t>(c.prompts), count);
    }
}

TEST(TerminalSink, RedrawsTheBarOnlyWhenThePercentChanges) {
    std::ostringstream err;
    {
        TerminalSink sink(OverwriteMode::Ask, err, nullptr, true);
        for (int p : {0, 0, 1, 1, 1, 50, 50, 100}) sink.SetProgress(p);
    }
    const std::string text = err.str();
    EXPECT_EQ(4, std::count(text.begin(), text.end(), '\r'));
    EXPECT_EQ("\r[" + std::string(20, '#') + std::string(20, '-') + "]  50%", text.substr(text.find("\r[#"), 48));
    EXPECT_EQ("\r[" + std::string(40, '#') + "] 100%\n", text.substr(text.rfind('\r')));
}

TEST(TerminalSink, ShowsNoBarWhenProgressIsOff) {
    std::ostringstream err;
    {
        TerminalSink sink(OverwriteMode::Ask, err, nullptr, false);
        for (int p : {0, 40, 100}) sink.SetProgress(p);
    }
    EXPECT_EQ("", err.str());
}

TEST(TerminalSink, WarningStartsItsOwnLineAndShowsTheFirstParagraph) {
    std::ostringstream err;
    TerminalSink sink(OverwriteMode::Ask, err, nullptr, true);
    sink.SetProgress(40);
    sink.ShowWarning(kError003Text, kShortReadCaption);
    sink.EndProgressLine();  // nothing more: the bar is already ended
    const std::string text = err.str();
    EXPECT_EQ("40%\nError 003 - Unexpected end of file during filetype extraction.\n", text.substr(text.find("40%")));
}

}  // namespace
}  // namespace quarvo::cli
