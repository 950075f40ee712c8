#pragma once
// The extraction sink of the tool: a progress bar on standard error while it
// is a terminal, overwrite answers by --overwrite, warnings as message lines.

#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "arguments.h"
#include "extraction.h"

namespace quarvo::cli {

class TerminalSink final : public ExtractionSink {
public:
    // questions: where answers to "ask" are read, null when there is no
    // terminal (every question is then answered No). warningsAbout: the file
    // that warnings name, the group being read.
    TerminalSink(OverwriteMode mode, std::ostream& err, std::istream* questions, bool showProgress,
                 std::string warningsAbout = {})
        : mode_(mode), err_(err), questions_(questions), showProgress_(showProgress),
          warningsAbout_(std::move(warningsAbout)) {}
    TerminalSink(const TerminalSink&) = delete;
    TerminalSink& operator=(const TerminalSink&) = delete;
    ~TerminalSink() override { EndProgressLine(); }

    void SetProgress(int percent) override;
    OverwriteAnswer AskOverwrite(const std::string& path) override;
    OverwriteAnswer AskOverwriteOwnOutput(const std::string& path) override;
    void ShowWarning(std::string_view text, std::string_view caption) override;
    // One line on standard error: the entry and why it is not written.
    void PassOver(std::string_view rawName, const NameCheck& why) override;

    // The entries passed over so far.
    std::size_t PassedOverCount() const { return passedOver_; }

    // Moves past the progress bar, if one is shown, so that the next output
    // starts on a line of its own.
    void EndProgressLine();

private:
    OverwriteAnswer Answer(const std::string& path, std::string_view note);
    OverwriteAnswer AskOnTerminal(const std::string& path, std::string_view note);

    OverwriteMode mode_;
    std::ostream& err_;
    std::istream* questions_;
    bool showProgress_;
    std::string warningsAbout_;
    int shownPercent_ = -1;  // -1: no bar on the current line
    std::size_t passedOver_ = 0;
};

}  // namespace quarvo::cli
