#pragma once
// The view's side of an extraction: the progress bar, the overwrite question
// and the warning box.

#include <wx/window.h>

#include <string>
#include <vector>

#include "extraction.h"

#include <wx/translation.h>

class CProgressBar;

// The overwrite prompt's result as an answer: 6 Yes, 7 No, 1017 Yes to All;
// 2 and anything else (-1 when the prompt could not be shown) Cancel, so a
// prompt that never appeared overwrites nothing.
quarvo::OverwriteAnswer OverwriteAnswerFromResult(int result);

// An entry a batch did not write, and why.
struct PassedOverEntry {
    std::string rawName;  // Windows-1252
    quarvo::NameCheck why;
};

// The one message that lists what a batch passed over: a line per entry (the
// first kPassedOverLines of them, then how many more), the name and the reason.
inline constexpr std::size_t kPassedOverLines = 20;
std::string PassedOverText(const std::vector<PassedOverEntry>& entries);
inline constexpr std::string_view kPassedOverCaption = wxTRANSLATE("Entries Not Extracted");

class CViewSink : public quarvo::ExtractionSink {
public:
    CViewSink(wxWindow* view, CProgressBar* progress) : m_view(view), m_progress(progress) {}

    // Moves the bar and repaints it at once: the copy blocks the event loop,
    // and no user input may be handled meanwhile. A value that does not move
    // the bar costs nothing.
    void SetProgress(int percent) override;
    quarvo::OverwriteAnswer AskOverwrite(const std::string& path) override;
    // The prompt, with a line saying that this extraction wrote the file.
    quarvo::OverwriteAnswer AskOverwriteOwnOutput(const std::string& path) override;
    void ShowWarning(std::string_view text, std::string_view caption) override;
    // Kept for the message at the end of the batch, so that the batch runs on.
    void PassOver(std::string_view rawName, const quarvo::NameCheck& why) override;

    // Starts a batch: nothing passed over yet.
    void BeginBatch() { m_passedOver.clear(); }
    // Ends a batch: shows the one message about the entries passed over, if any.
    void EndBatch();

private:
    wxWindow* m_view;
    CProgressBar* m_progress;
    std::vector<PassedOverEntry> m_passedOver;
};
