#pragma once
// The options dialog: the program's three settings. Its members are the live
// settings of the run; the dialog itself never touches the settings store.

#include "framework/modal_dialog.h"

class COptionsDialog : public CModalDialog {
public:
    explicit COptionsDialog(wxWindow* parent = nullptr);

    wxString m_strDefaultDir;   // default extraction folder, as typed or picked
    int m_bUseDefaultDir = 0;   // 1: extraction starts in the default folder
    int m_bOpenLastGroup = 0;   // 1: the last group file opens at start-up

protected:
    void CreateControls(wxDialog* dialog) override;
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;

    void OnChangeDir();
    void OnUseDefaultDir();
    void OnSettingChanged();

private:
    void EnableDefaultDir();
};
