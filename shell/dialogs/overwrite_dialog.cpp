#include "dialogs/overwrite_dialog.h"

#include <wx/translation.h>

#include <wx/button.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "framework/resource_ids.h"
#include "framework/resources.h"
#include "resource.h"

COverwriteDialog::COverwriteDialog(wxWindow* parent)
    : CModalDialog(_("Overwrite Existing File?"), true, parent) {
    OnControl(wxEVT_BUTTON, IDYES, &COverwriteDialog::OnYes);
    OnControl(wxEVT_BUTTON, IDNO, &COverwriteDialog::OnNo);
    OnControl(wxEVT_BUTTON, IDC_YES_TO_ALL, &COverwriteDialog::OnYesToAll);
}

// The warning triangle left of the two lines of the question, the path
// centred under them across the dialog, and one row of buttons under it:
// Yes, Yes to All, No at the left, Cancel at the right. Tab order: Cancel,
// Yes, No, Yes to All; "&No" is the default button.
void COverwriteDialog::CreateControls(wxDialog* dialog) {
    auto* cancel = new wxButton(dialog, WxId(IDCANCEL), _("&Cancel"));
    auto* yes = new wxButton(dialog, WxId(IDYES), _("&Yes"));
    auto* no = new wxButton(dialog, WxId(IDNO), _("&No"));
    no->SetDefault();
    auto* yesToAll = new wxButton(dialog, WxId(IDC_YES_TO_ALL), _("Yes to &All"));
    auto* exists = new wxStaticText(dialog, wxID_ANY, _("The following file already exists."));
    auto* question = new wxStaticText(dialog, wxID_ANY, _("Do you want to overwrite this file?"));
    auto* path = new wxStaticText(dialog, WxId(IDC_OVERWRITE_PATH), wxString(), wxDefaultPosition,
                                  wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    auto* icon = new wxStaticBitmap(dialog, wxID_ANY,
                                    LoadIconResource(IDI_WARNING_TRIANGLE).GetIcon(wxSize(32, 32)));

    auto* lines = new wxBoxSizer(wxVERTICAL);
    lines->Add(exists);
    lines->Add(question);
    auto* head = new wxBoxSizer(wxHORIZONTAL);
    head->Add(icon, wxSizerFlags().CentreVertical());
    head->Add(lines, wxSizerFlags().CentreVertical().DoubleBorder(wxLEFT));

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(yes);
    row->Add(yesToAll, wxSizerFlags().Border(wxLEFT));
    row->Add(no, wxSizerFlags().Border(wxLEFT));
    row->AddStretchSpacer();
    row->Add(cancel, wxSizerFlags().DoubleBorder(wxLEFT));

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(head, wxSizerFlags().DoubleBorder(wxLEFT | wxRIGHT | wxTOP));
    top->Add(path, wxSizerFlags().Expand().DoubleBorder(wxLEFT | wxRIGHT | wxTOP));
    top->Add(row, wxSizerFlags().Expand().DoubleBorder());
    dialog->SetSizer(top);
}

void COverwriteDialog::DoDataExchange(DataExchange& dx) {
    dx.Text(IDC_OVERWRITE_PATH, m_strFilePath);
}

bool COverwriteDialog::OnInitDialog() {
    const bool result = CModalDialog::OnInitDialog();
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
        static_cast<wxStaticText*>(field)->SetLabelText(m_strNote.empty() ? broken
                                                                           : broken + "\n\n" + m_strNote);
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
