#pragma once
// The About box: name, release, purpose, rights notice and contact lines.

#include "framework/modal_dialog.h"

class CAboutDialog : public CModalDialog {
public:
    explicit CAboutDialog(wxWindow* parent = nullptr);

protected:
    void CreateControls(wxDialog* dialog) override;
};
