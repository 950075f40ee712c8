#include "viewers/text_viewer.h"

#include <wx/translation.h>

#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace {
enum { ID_LINE_NUMBERS = wxID_HIGHEST + 1 };
}

CTextViewerFrame::CTextViewerFrame(wxWindow* owner, ViewedEntry entry)
    : CViewerFrame(owner, entry.displayName, wxSize(800, 600)), bytes_(std::move(entry.bytes)) {
    lines_ = CountViewerLines(bytes_);
    auto* menus = new wxMenuBar;
    auto* file = new wxMenu;
    file->Append(wxID_CLOSE, _("&Close"));
    menus->Append(file, _("&File"));
    auto* view = new wxMenu;
    view->AppendCheckItem(ID_LINE_NUMBERS, _("Line &Numbers\tCtrl+L"));
    menus->Append(view, _("&View"));
    SetMenuBar(menus);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Close(); }, wxID_CLOSE);
    Bind(wxEVT_MENU, [this](wxCommandEvent& e) { ShowLineNumbers(e.IsChecked()); }, ID_LINE_NUMBERS);
    Bind(wxEVT_IDLE, &CTextViewerFrame::OnIdle, this);

    auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, GetClientSize());
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    if (entry.cut) {
        cutNote_ = new wxStaticText(panel, wxID_ANY, wxString::FromUTF8(CutTextNote(bytes_.size())));
        sizer->Add(cutNote_, wxSizerFlags().Border(wxALL, 6));
    }
    panel->SetSizer(sizer);
    panel_ = panel;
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
    if (text_) {
        panel_->GetSizer()->Replace(text_, text);
        text_->Destroy();
    } else {
        panel_->GetSizer()->Add(text, wxSizerFlags(1).Expand());
    }
    text_ = text;
    panel_->Layout();
    text_->SetFocus();
    builder_ = std::make_unique<ViewerTextBuilder>(show, lines_);
    filled_ = 0;
    // Frozen while it fills: the control takes the text without laying it
    // out or scrolling after it, and shows it from the top once thawed.
    if (!bytes_.empty()) text_->Freeze();
    FillSlice();
}

bool CTextViewerFrame::FillSlice() {
    if (Complete()) return false;
    const std::size_t count = std::min(kViewerSliceBytes, bytes_.size() - filled_);
    const std::string part = builder_->Add(std::span<const std::uint8_t>(bytes_.data() + filled_, count));
    filled_ += count;
    text_->AppendText(wxString::FromUTF8(part));
    if (Complete()) {
        // The cursor at the start, or GTK keeps the end in view.
        text_->SetInsertionPoint(0);
        if (text_->IsFrozen()) text_->Thaw();
        text_->ShowPosition(0);
    }
    return true;
}

void CTextViewerFrame::OnIdle(wxIdleEvent& event) {
    event.Skip();
    if (!text_) return;
    if (FillSlice() && !Complete()) event.RequestMore();
}
