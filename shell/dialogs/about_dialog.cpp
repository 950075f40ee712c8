#include "dialogs/about_dialog.h"

#include "framework/app_settings.h"

CAboutDialog::CAboutDialog(wxWindow* parent) : CTemplateDialog(IDD_ABOUT, parent) {}

bool CAboutDialog::OnInitDialog() {
    // The contact lines carry the template's lead text followed by the
    // addresses from the program's settings.
    const auto& items = Layout().Items();
    for (size_t i = 0; i < items.size(); ++i) {
        const wxString lead = wxString::FromUTF8(items[i].tmpl->text);
        wxString address;
        if (lead == "Internet - ")
            address = ProgramWebAddress();
        else if (lead == "E-mail - ")
            address = MaintainersMailAddress();
        else
            continue;
        Layout().SetTextAt(i, lead + address);
    }
    return CTemplateDialog::OnInitDialog();
}
