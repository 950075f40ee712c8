#pragma once
// The About box: name, release, purpose, rights notice and contact lines.

#include "framework/template_dialog.h"

class CAboutDialog : public CTemplateDialog {
public:
    explicit CAboutDialog(wxWindow* parent = nullptr);

protected:
    bool OnInitDialog() override;
};
