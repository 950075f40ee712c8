#include "viewers/text_viewer.h"

#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "viewers/viewer_text.h"

namespace {
enum { ID_LINE_NUMBERS = wxID_HIGHEST + 1 };
}

CTextViewerFrame::CTextViewerFrame(wxWindow* owner, ViewedEntry entry)
    : CViewerFrame(owner, entry.displayName, wxSize(800, 600)),
      text_utf8_(ViewerTextFromBytes(entry.bytes)) {
    auto* menus = new wxMenuBar;
    auto* file = new wxMenu;
    file->Append(wxID_CLOSE, "&Close");
    menus->Append(file, "&File");
    auto* view = new wxMenu;
    view->AppendCheckItem(ID_LINE_NUMBERS, "Line &Numbers\tCtrl+L");
    menus->Append(view, "&View");
    SetMenuBar(menus);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Close(); }, wxID_CLOSE);
    Bind(wxEVT_MENU, [this](wxCommandEvent& e) { ShowLineNumbers(e.IsChecked()); }, ID_LINE_NUMBERS);

    auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, GetClientSize());
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    if (entry.cut) {
        cutNote_ = new wxStaticText(panel, wxID_ANY, wxString::FromUTF8(CutTextNote(entry.bytes.size())));
        sizer->Add(cutNote_, wxSizerFlags().Border(wxALL, 6));
    }
    panel->SetSizer(sizer);
    panel_ = panel;
    // The bytes are no longer needed once decoded.
    entry.bytes = {};
    ShowLineNumbers(false);
}

void CTextViewerFrame::ShowLineNumbers(bool show) {
    numbered_ = show;
    if (wxMenuBar* menus = GetMenuBar()) menus->Check(ID_LINE_NUMBERS, show);
    // A new control for each form of the text: GTK keeps the old scroll
    // offset over a new value and brings the top back only partly, while a
    // new control starts at the first line.
    auto* text = new wxTextCtrl(panel_, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(400, 300),
                                wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP | wxHSCROLL);
    text->SetFont(wxFontInfo(GetFont().GetPointSize()).Family(wxFONTFAMILY_TELETYPE));
    text->ChangeValue(wxString::FromUTF8(show ? NumberViewerLines(text_utf8_) : text_utf8_));
    // The cursor at the start, or GTK keeps the end in view as it sizes the
    // control.
    text->SetInsertionPoint(0);
    if (text_) {
        panel_->GetSizer()->Replace(text_, text);
        text_->Destroy();
    } else {
        panel_->GetSizer()->Add(text, wxSizerFlags(1).Expand());
    }
    text_ = text;
    panel_->Layout();
    text_->SetFocus();
}
