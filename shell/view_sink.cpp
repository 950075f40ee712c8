/*
 * Connects an extraction to the view. The two overwrite prompts run as modal COverwriteDialogs
 * whose results are mapped to answers. Entries passed over are gathered between BeginBatch and
 * EndBatch into one warning built by PassedOverText.
 */
#include "view_sink.h"

#include <algorithm>

#include "error_boxes.h"
#include "dialogs/overwrite_dialog.h"
#include "progress_bar.h"
#include "format.h"
#include "resource.h"
#include "translation.h"

std::string PassedOverText(const std::vector<PassedOverEntry>& entries) {
    // The plural form follows the count, which is also put into the text.
    std::string text = TrPlural("This entry was not extracted:", "These %s entries were not extracted:", entries.size(),
                                std::to_string(entries.size())) +
                       "\n";
    // With 25 entries, 20 lines are listed and then "... and 5 more."
    const std::size_t shown = std::min(entries.size(), kPassedOverLines);
    for (std::size_t i = 0; i < shown; ++i) {
        const PassedOverEntry& entry = entries[i];
        text += "\n";
        // Raw names are converted from Windows-1252 for display; an empty one gets a placeholder
        // so its line is not just the reason.
        text += entry.rawName.empty() ? Tr("(an empty name)") : quarvo::Windows1252ToUtf8(entry.rawName);
        text += ": " + quarvo::NameProblemText(entry.why) + ".";
    }
    if (entries.size() > shown) text += "\n" + TrFormat("... and %s more.", std::to_string(entries.size() - shown));
    text += "\n\n" + Tr("The other entries were extracted as usual.");
    return text;
}

quarvo::OverwriteAnswer OverwriteAnswerFromResult(int result) {
    switch (result) {
    case IDYES: return quarvo::OverwriteAnswer::Yes;
    case IDNO: return quarvo::OverwriteAnswer::No;
    case IDC_YES_TO_ALL: return quarvo::OverwriteAnswer::YesToAll;
    default: return quarvo::OverwriteAnswer::Cancel;
    }
}

void CViewSink::SetProgress(int percent) {
    // Clamped into the bar's range: with a range of 100, 120 shows as 100 and -5 as 0.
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

quarvo::OverwriteAnswer CViewSink::AskOverwriteOwnOutput(const std::string& path) {
    COverwriteDialog dialog;
    dialog.m_strFilePath = wxString::FromUTF8(path);
    dialog.m_strNote = wxGetTranslation(kOwnOutputNote);
    return OverwriteAnswerFromResult(dialog.DoModal());
}

void CViewSink::PassOver(std::string_view rawName, const quarvo::NameCheck& why) {
    m_passedOver.push_back({std::string(rawName), why});
}

void CViewSink::EndBatch() {
    if (m_passedOver.empty()) return;
    const std::string text = PassedOverText(m_passedOver);
    // Emptied before the modal box is shown, so a second EndBatch shows nothing.
    m_passedOver.clear();
    ShowWarningBox(m_view, text, kPassedOverCaption);
}

void CViewSink::ShowWarning(std::string_view text, std::string_view caption) {
    ShowWarningBox(m_view, text, caption);
}
