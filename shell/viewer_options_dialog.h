#pragma once
// The file viewer settings page. Only its layout exists: the command that
// would show it is always disabled, and it has no data or handlers.

#include "dialog_template.h"

class CViewerOptionsDialog : public CTemplateDialog {
public:
    explicit CViewerOptionsDialog(wxWindow* parent = nullptr)
        : CTemplateDialog(IDD_VIEWER_OPTIONS, parent) {}
};
