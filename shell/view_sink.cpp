#include "view_sink.h"

#include <algorithm>

#include "error_boxes.h"
#include "dialogs/overwrite_dialog.h"
#include "progress_bar.h"
#include "resource.h"

quarvo::OverwriteAnswer OverwriteAnswerFromResult(int result) {
    switch (result) {
    case IDYES: return quarvo::OverwriteAnswer::Yes;
    case IDNO: return quarvo::OverwriteAnswer::No;
    case IDC_YES_TO_ALL: return quarvo::OverwriteAnswer::YesToAll;
    default: return quarvo::OverwriteAnswer::Cancel;
    }
}

void CViewSink::SetProgress(int percent) {
    const int shown = std::clamp(percent, 0, m_progress->GetRange());
    if (shown == m_progress->GetValue()) return;
    m_progress->SetValue(shown);
    m_progress->Update();  // drawn now: the copy holds the event loop
}

quarvo::OverwriteAnswer CViewSink::AskOverwrite(const std::string& path) {
    COverwriteDialog dialog;
    dialog.m_strFilePath = wxString::FromUTF8(path);
    return OverwriteAnswerFromResult(dialog.DoModal());
}

void CViewSink::ShowWarning(std::string_view text, std::string_view caption) {
    ShowWarningBox(m_view, text, caption);
}
