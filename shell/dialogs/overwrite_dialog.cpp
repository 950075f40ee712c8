#include "dialogs/overwrite_dialog.h"

#include <wx/display.h>
#include <wx/stattext.h>

COverwriteDialog::COverwriteDialog(wxWindow* parent) : CTemplateDialog(IDD_OVERWRITE, parent) {
    OnControl(wxEVT_BUTTON, IDYES, &COverwriteDialog::OnYes);
    OnControl(wxEVT_BUTTON, IDNO, &COverwriteDialog::OnNo);
    OnControl(wxEVT_BUTTON, IDC_YES_TO_ALL, &COverwriteDialog::OnYesToAll);
}

void COverwriteDialog::DoDataExchange(DataExchange& dx) {
    dx.Text(IDC_OVERWRITE_PATH, m_strFilePath);
}

bool COverwriteDialog::OnInitDialog() {
    const bool result = CTemplateDialog::OnInitDialog();
    // The whole path is shown: the dialog widens for it, up to most of the
    // screen; beyond that the path goes on over further lines.
    wxWindow* field = Control(IDC_OVERWRITE_PATH);
    if (field) {
        const int display = wxDisplay(wxDisplay::GetFromWindow(Window()) == wxNOT_FOUND
                                          ? 0u
                                          : unsigned(wxDisplay::GetFromWindow(Window())))
                                .GetClientArea()
                                .width;
        const int maxWidth = std::max(200, display * 3 / 4);
        const wxString broken = BreakPathToWidth(m_strFilePath, maxWidth, [field](const wxString& s) {
            return field->GetTextExtent(s).x;
        });
        Layout().SetText(IDC_OVERWRITE_PATH, m_strNote.empty() ? broken : broken + "\n\n" + m_strNote);
    }
    return result;
}

void COverwriteDialog::OnYes() { EndDialog(IDYES); }
void COverwriteDialog::OnNo() { EndDialog(IDNO); }
void COverwriteDialog::OnYesToAll() { EndDialog(IDC_YES_TO_ALL); }

wxString BreakPathToWidth(const wxString& path, int maxWidth,
                          const std::function<int(const wxString&)>& measure) {
    if (measure(path) <= maxWidth) return path;
    wxString out, line;
    auto flush = [&] {
        if (!out.empty()) out += '\n';
        out += line;
        line.clear();
    };
    size_t start = 0;
    while (start < path.length()) {
        // The next piece ends just after a separator, or at the end.
        size_t end = path.find_first_of("/\\", start);
        end = end == wxString::npos ? path.length() : end + 1;
        const wxString piece = path.Mid(start, end - start);
        start = end;
        if (measure(line + piece) <= maxWidth) {
            line += piece;
            continue;
        }
        if (!line.empty()) flush();
        for (wxUniChar ch : piece) {
            if (!line.empty() && measure(line + ch) > maxWidth) flush();
            line += ch;
        }
    }
    if (!line.empty()) flush();
    return out;
}
