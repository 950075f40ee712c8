#include "dialogs/about_dialog.h"

#include <wx/translation.h>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "framework/app_settings.h"
#include "framework/resource_ids.h"
#include "framework/resources.h"
#include "quarvo_version.h"
#include "resource.h"

CAboutDialog::CAboutDialog(wxWindow* parent) : CModalDialog(_("About Quarvo"), true, parent) {}

namespace {

// A static text with '&' shown as typed, wrapped to `width` pixels when
// positive.
wxStaticText* Text(wxWindow* parent, const wxString& text, int width = 0) {
    auto* label = new wxStaticText(parent, wxID_ANY, wxString());
    label->SetLabelText(text);
    if (width > 0) label->Wrap(width);
    return label;
}

}  // namespace

// The sunken program icon left of a column: the release line, the purpose
// (two lines), the rights notice (two lines), an empty line and the box
// "Contact Information" with the web line, the mail line and the comments.
// "OK", the only tab stop, centred at the bottom.
void CAboutDialog::CreateControls(wxDialog* dialog) {
    // The column is as wide as about fifty average characters, so the
    // purpose takes two lines in any font.
    const int column = dialog->GetCharWidth() * 52;
    auto* icon = new wxStaticBitmap(dialog, wxID_ANY, LoadIconResource(IDR_MAINFRAME).GetIcon(wxSize(32, 32)),
                                    wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN);
    auto* release = Text(dialog, wxString::Format(_("Quarvo - Release %s"), QUARVO_VERSION));
    auto* ok = new wxButton(dialog, WxId(IDOK), _("OK"));
    ok->SetDefault();
    auto* purpose = Text(dialog,
                         _("A viewer and editor for the GRP file format, used by 3D Realms in Duke Nukem 3D "
                           "and Shadow Warrior."),
                         column);
    auto* rights = Text(dialog, _("Copyright (C) 2025 the Quarvo team.\nAll rights reserved."));
    auto* contact = new wxStaticBoxSizer(wxVERTICAL, dialog, _("Contact Information"));
    wxStaticBox* box = contact->GetStaticBox();
    const wxSizerFlags inBox = wxSizerFlags().Border(wxLEFT | wxRIGHT | wxBOTTOM);
    contact->Add(Text(box, wxString::Format(_("Internet - %s"), ProgramWebAddress())), inBox);
    contact->Add(Text(box, wxString::Format(_("E-mail - %s"), MaintainersMailAddress())), inBox);
    const int boxInner = column - 4 * wxSizerFlags::GetDefaultBorder();
    contact->Add(Text(box,
                      _("Any comments, questions, or suggestions related to this program should be sent "
                        "to the e-mail address above."),
                      boxInner),
                 inBox);
    auto* blank = Text(dialog, wxString());

    auto* text = new wxBoxSizer(wxVERTICAL);
    text->Add(release);
    text->Add(purpose, wxSizerFlags().Border(wxTOP));
    text->Add(rights, wxSizerFlags().DoubleBorder(wxTOP));
    text->Add(blank, wxSizerFlags().Border(wxTOP));
    text->Add(contact, wxSizerFlags().Expand().Border(wxTOP));

    auto* body = new wxBoxSizer(wxHORIZONTAL);
    body->Add(icon);
    body->Add(text, wxSizerFlags(1).DoubleBorder(wxLEFT));

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(body, wxSizerFlags().Expand().DoubleBorder(wxLEFT | wxRIGHT | wxTOP));
    top->Add(ok, wxSizerFlags().CentreHorizontal().DoubleBorder());
    dialog->SetSizer(top);
}
