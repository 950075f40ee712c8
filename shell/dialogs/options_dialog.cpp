#include "dialogs/options_dialog.h"

#include "dialogs/folder_picker.h"

COptionsDialog::COptionsDialog(wxWindow* parent) : CTemplateDialog(IDD_OPTIONS, parent) {
    OnControl(wxEVT_BUTTON, IDC_CHANGE_DIR, &COptionsDialog::OnChangeDir);
    OnControl(wxEVT_CHECKBOX, IDC_USE_DEFAULT_DIR, &COptionsDialog::OnUseDefaultDir);
    OnControl(wxEVT_TEXT, IDC_DEFAULT_DIR, &COptionsDialog::OnSettingChanged);
    OnControl(wxEVT_CHECKBOX, IDC_OPEN_LAST, &COptionsDialog::OnSettingChanged);
}

void COptionsDialog::DoDataExchange(DataExchange& dx) {
    dx.Text(IDC_DEFAULT_DIR, m_strDefaultDir);
    dx.Check(IDC_USE_DEFAULT_DIR, m_bUseDefaultDir);
    dx.Check(IDC_OPEN_LAST, m_bOpenLastGroup);
}

bool COptionsDialog::OnInitDialog() {
    CTemplateDialog::OnInitDialog();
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
    picker.m_strPrompt = "Select the folder to which all extracted files will be sent:";
    picker.m_strCaption = "Default Extraction Folder";
    // Owned by this dialog, which stays the window the picker belongs to.
    if (picker.Browse(Window()) == 1) {
        m_strDefaultDir = picker.m_strPath;
        UpdateData(false);
    }
}
