#include "dialogs/options_dialog.h"

#include <wx/translation.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include "dialogs/folder_picker.h"
#include "framework/resource_ids.h"
#include "resource.h"

COptionsDialog::COptionsDialog(wxWindow* parent) : CModalDialog(_("Quarvo - Options"), false, parent) {
    OnControl(wxEVT_BUTTON, IDC_CHANGE_DIR, &COptionsDialog::OnChangeDir);
    OnControl(wxEVT_CHECKBOX, IDC_USE_DEFAULT_DIR, &COptionsDialog::OnUseDefaultDir);
    OnControl(wxEVT_TEXT, IDC_DEFAULT_DIR, &COptionsDialog::OnSettingChanged);
    OnControl(wxEVT_CHECKBOX, IDC_OPEN_LAST, &COptionsDialog::OnSettingChanged);
}

// Two group boxes one above the other: the start-up check box; the folder
// check box over the folder field with "Change..." to its right. OK and
// Cancel at the bottom right, in the platform's order. Tab order: OK,
// Cancel, then the boxes' controls from the top.
void COptionsDialog::CreateControls(wxDialog* dialog) {
    auto* ok = new wxButton(dialog, WxId(IDOK), _("OK"));
    ok->SetDefault();
    auto* cancel = new wxButton(dialog, WxId(IDCANCEL), _("Cancel"));

    auto* general = new wxStaticBoxSizer(wxVERTICAL, dialog, _("General Program Settings"));
    general->Add(new wxCheckBox(general->GetStaticBox(), WxId(IDC_OPEN_LAST),
                                _("&Open last group file on program launch")),
                 wxSizerFlags().Border());

    auto* extraction = new wxStaticBoxSizer(wxVERTICAL, dialog, _("Extraction Settings"));
    wxStaticBox* box = extraction->GetStaticBox();
    extraction->Add(new wxCheckBox(box, WxId(IDC_USE_DEFAULT_DIR), _("&Start browsing in a default directory")),
                    wxSizerFlags().Border());
    auto* folder = new wxBoxSizer(wxHORIZONTAL);
    auto* field = new wxTextCtrl(box, WxId(IDC_DEFAULT_DIR), wxString());
    // Room for a usual folder path before the field scrolls.
    field->SetMinSize(wxSize(field->GetTextExtent(wxString('x', 32)).x, -1));
    folder->Add(field, wxSizerFlags(1).CentreVertical());
    folder->Add(new wxButton(box, WxId(IDC_CHANGE_DIR), _("Change...")), wxSizerFlags().Border(wxLEFT).CentreVertical());
    extraction->Add(folder, wxSizerFlags().Expand().Border());

    wxStdDialogButtonSizer* buttons = OkCancelButtonRow(ok, cancel);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(general, wxSizerFlags().Expand().DoubleBorder(wxLEFT | wxRIGHT | wxTOP));
    top->Add(extraction, wxSizerFlags().Expand().DoubleBorder(wxLEFT | wxRIGHT | wxTOP));
    top->Add(buttons, wxSizerFlags().Expand().DoubleBorder());
    dialog->SetSizer(top);
}

void COptionsDialog::DoDataExchange(DataExchange& dx) {
    dx.Text(IDC_DEFAULT_DIR, m_strDefaultDir);
    dx.Check(IDC_USE_DEFAULT_DIR, m_bUseDefaultDir);
    dx.Check(IDC_OPEN_LAST, m_bOpenLastGroup);
}

bool COptionsDialog::OnInitDialog() {
    CModalDialog::OnInitDialog();
    EnableDefaultDir();
    return true;
}

void COptionsDialog::EnableDefaultDir() {
    const bool on = m_bUseDefaultDir == 1;
    if (wxWindow* field = Control(IDC_DEFAULT_DIR)) field->Enable(on);
    if (wxWindow* button = Control(IDC_CHANGE_DIR)) button->Enable(on);
}

void COptionsDialog::OnUseDefaultDir() {
    UpdateData(true);
    EnableDefaultDir();
}

void COptionsDialog::OnSettingChanged() { UpdateData(true); }

void COptionsDialog::OnChangeDir() {
    CFolderPicker picker;
    picker.m_strInitialFolder = m_strDefaultDir;
    picker.m_strPrompt = _("Select the folder to which all extracted files will be sent:");
    picker.m_strCaption = _("Default Extraction Folder");
    // Owned by this dialog, which stays the window the picker belongs to.
    if (picker.Browse(Window()) == 1) {
        m_strDefaultDir = picker.m_strPath;
        UpdateData(false);
    }
}
