/*
 * Implements the tool's extraction sink. Progress goes to the error stream as one bar line that is
 * redrawn in place. An overwrite question is settled by the overwrite mode, or else read as a
 * typed word from the question stream. Passed-over entries and warnings become message lines. Each
 * method that writes a message first calls EndProgressLine, so a bar that SetProgress left
 * mid-line is ended before the text; shownPercent_ records whether a bar is on the current line.
 */
#include "terminal_sink.h"

#include "translation.h"

#include <algorithm>

#include "console.h"
#include "format.h"
#include "name_order.h"

namespace quarvo::cli {
namespace {

constexpr int kBarWidth = 40;

// Trims spaces, tabs and carriage returns, so a line such as " Yes\r" typed on Windows still
// matches. It then folds ASCII case with FoldAsciiCase before the answer is compared with
// lower-case words. An all-blank line gives an empty word.
std::string Trimmed(const std::string& line) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = line.find_last_not_of(" \t\r");
    std::string word = line.substr(first, last - first + 1);
    for (char& c : word) c = quarvo::FoldAsciiCase(c);
    return word;
}

}  // namespace

void TerminalSink::SetProgress(int percent) {
    // A damaged directory (negative sizes) can give a total below what is
    // written, or none at all: bar and number are held within 0-100.
    percent = std::clamp(percent, 0, 100);
    // Writes only when the percentage differs from the one on screen, so repeated calls with the
    // same value write nothing.
    if (!showProgress_ || percent == shownPercent_) return;
    shownPercent_ = percent;
    // For example, 37% fills 37 * 40 / 100 = 14 of the 40 cells with '#' and the other 26 with
    // '-'. The leading '\r' draws over the previous bar.
    const int filled = percent * kBarWidth / 100;
    std::string line = "\r[";
    line.append(static_cast<std::size_t>(filled), '#');
    line.append(static_cast<std::size_t>(kBarWidth - filled), '-');
    line += "] ";
    const std::string number = std::to_string(percent);
    // Pads the number to three characters so every bar line has the same width: "  7%", " 42%",
    // "100%".
    line.append(number.size() < 3 ? 3 - number.size() : 0, ' ');
    line += number;
    line += '%';
    err_ << line;
    err_.flush();
}

void TerminalSink::EndProgressLine() {
    // A value of -1 means no bar is on the line, so a second call, or a call when no progress was
    // shown, writes no empty line.
    if (shownPercent_ < 0) return;
    err_ << '\n';
    err_.flush();
    shownPercent_ = -1;
}

OverwriteAnswer TerminalSink::AskOverwrite(const std::string& path) { return Answer(path, {}); }

OverwriteAnswer TerminalSink::AskOverwriteOwnOutput(const std::string& path) {
    return Answer(path, Tr(" (this extraction wrote it, from another entry)"));
}

OverwriteAnswer TerminalSink::Answer(const std::string& path, std::string_view note) {
    switch (mode_) {
    case OverwriteMode::All: return OverwriteAnswer::YesToAll;
    case OverwriteMode::None: return OverwriteAnswer::No;
    case OverwriteMode::Ask: break;
    }
    // In Ask mode with no question stream, the answer is No and no question is written.
    if (!questions_) return OverwriteAnswer::No;
    return AskOnTerminal(path, note);
}

OverwriteAnswer TerminalSink::AskOnTerminal(const std::string& path, std::string_view note) {
    EndProgressLine();
    for (;;) {
        // The answers are the words typed, in any language: [y]es, [a]ll, [n]o, [c]ancel.
        err_ << std::string(kMessagePrefix) + TrFormat("%s exists%s. Replace it?", Printable(path), std::string(note)) +
                    " [y]es, yes to [a]ll, [n]o, [c]ancel: ";  // one write: the question whole
        err_.flush();
        std::string line;
        // A failed read, whether end of input or an error, cancels the extraction.
        if (!std::getline(*questions_, line)) {
            err_ << '\n';
            return OverwriteAnswer::Cancel;  // end of input: stop rather than guess
        }
        // Any other word, including an empty line, falls through and the question is asked again.
        const std::string word = Trimmed(line);
        if (word == "y" || word == "yes") return OverwriteAnswer::Yes;
        if (word == "a" || word == "all") return OverwriteAnswer::YesToAll;
        if (word == "n" || word == "no") return OverwriteAnswer::No;
        if (word == "c" || word == "cancel") return OverwriteAnswer::Cancel;
    }
}

void TerminalSink::PassOver(std::string_view rawName, const NameCheck& why) {
    EndProgressLine();
    ++passedOver_;
    // An empty raw name is shown as "" so the line still names something. Other names are
    // converted from Windows-1252 to UTF-8 before being made printable.
    const std::string name = rawName.empty() ? std::string("\"\"") : Printable(Windows1252ToUtf8(rawName));
    err_ << kMessagePrefix << name << ": " << TrFormat("passed over: %s", Printable(NameProblemText(why))) << '\n';
    err_.flush();
}

void TerminalSink::ShowWarning(std::string_view text, std::string_view /*caption*/) {
    EndProgressLine();
    err_ << MessageAbout(warningsAbout_, text) << '\n';
    err_.flush();
}

}  // namespace quarvo::cli
