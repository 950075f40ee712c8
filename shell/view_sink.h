#pragma once
// The view's side of an extraction: the progress bar, the overwrite question
// and the warning box.

#include <wx/window.h>

#include "extraction.h"

class CProgressBar;

// The overwrite prompt's result as an answer: 6 Yes, 7 No, 1017 Yes to All;
// 2 and anything else (-1 when the prompt could not be shown) Cancel, so a
// prompt that never appeared overwrites nothing.
quarvo::OverwriteAnswer OverwriteAnswerFromResult(int result);

class CViewSink : public quarvo::ExtractionSink {
public:
    CViewSink(wxWindow* view, CProgressBar* progress) : m_view(view), m_progress(progress) {}

    // Moves the bar and repaints it at once: the copy blocks the event loop,
    // and no user input may be handled meanwhile. A value that does not move
    // the bar costs nothing.
    void SetProgress(int percent) override;
    quarvo::OverwriteAnswer AskOverwrite(const std::string& path) override;
    void ShowWarning(std::string_view text, std::string_view caption) override;

private:
    wxWindow* m_view;
    CProgressBar* m_progress;
};
