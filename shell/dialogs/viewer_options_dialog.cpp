#include "dialogs/viewer_options_dialog.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <cstdint>

#include "filetype_catalogue.h"
#include "resource.h"

CViewerOptionsDialog::CViewerOptionsDialog(wxWindow* parent)
    : CTemplateDialog(IDD_VIEWER_OPTIONS, parent) {
    OnControl(wxEVT_LISTBOX, IDC_FILETYPE_LIST, &CViewerOptionsDialog::OnSelectFiletype);
    OnControl(wxEVT_TEXT, IDC_VIEWER_PATH, &CViewerOptionsDialog::OnViewerEdited);
    OnControl(wxEVT_BUTTON, IDC_CHANGE_VIEWER, &CViewerOptionsDialog::OnChangeViewer);
}

void CViewerOptionsDialog::DoDataExchange(DataExchange& dx) {
    dx.Check(IDC_DBLCLICK_OPENS, m_bDoubleClickOpens);
}

bool CViewerOptionsDialog::OnInitDialog() {
    m_edits = m_strViewers;
    if (auto* list = dynamic_cast<wxListBox*>(Control(IDC_FILETYPE_LIST))) {
        // The list sorts the labels itself; each item keeps its row.
        const auto& table = quarvo::FiletypeTable();
        for (std::size_t row = 0; row < table.size(); ++row) {
            const int at = list->Append(wxString::FromUTF8(table[row].label.data(), table[row].label.size()));
            list->SetClientData(static_cast<unsigned>(at), reinterpret_cast<void*>(row + 1));
        }
        if (list->GetCount() > 0) list->SetSelection(0);
    }
    CTemplateDialog::OnInitDialog();
    ShowSelectedViewer();
    return true;
}

int CViewerOptionsDialog::SelectedRow() const {
    auto* list = dynamic_cast<wxListBox*>(Control(IDC_FILETYPE_LIST));
    if (!list) return -1;
    const int at = list->GetSelection();
    if (at == wxNOT_FOUND) return -1;
    return static_cast<int>(reinterpret_cast<std::uintptr_t>(list->GetClientData(static_cast<unsigned>(at)))) - 1;
}

void CViewerOptionsDialog::ShowSelectedViewer() {
    auto* field = dynamic_cast<wxTextCtrl*>(Control(IDC_VIEWER_PATH));
    if (!field) return;
    const int row = SelectedRow();
    // Filling the field is no edit: the change it raises is not taken.
    wxString value = row >= 0 ? m_edits[static_cast<std::size_t>(row)] : wxString();
    field->ChangeValue(value);
    field->Enable(row >= 0);
    if (wxWindow* change = Control(IDC_CHANGE_VIEWER)) change->Enable(row >= 0);
}

void CViewerOptionsDialog::OnSelectFiletype() { ShowSelectedViewer(); }

void CViewerOptionsDialog::OnViewerEdited() {
    const int row = SelectedRow();
    auto* field = dynamic_cast<wxTextCtrl*>(Control(IDC_VIEWER_PATH));
    if (row >= 0 && field) m_edits[static_cast<std::size_t>(row)] = field->GetValue();
}

void CViewerOptionsDialog::OnChangeViewer() {
    auto* field = dynamic_cast<wxTextCtrl*>(Control(IDC_VIEWER_PATH));
    if (SelectedRow() < 0 || !field) return;
    wxString folder, file;
    const wxString current = field->GetValue();
    if (!current.empty() && !IsBuiltInViewer(current)) {
        const wxFileName name(current);
        if (name.IsAbsolute()) {
            folder = name.GetPath();
            file = name.GetFullName();
        }
    }
#ifdef __WINDOWS__
    const wxString wildcard = "Programs (*.exe)|*.exe";
#else
    const wxString wildcard = "All Files (*)|*";
#endif
    wxFileDialog dialog(Window(), "Select Viewer", folder, file, wildcard,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) return;
    field->SetValue(dialog.GetPath());  // raises the change, which keeps it
}

void CViewerOptionsDialog::OnOK() {
    if (!UpdateData(true)) return;
    m_strViewers = m_edits;
    EndDialog(IDOK);
}
