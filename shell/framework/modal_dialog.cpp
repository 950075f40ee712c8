/*
 * Runs a dialog whose window exists only during DoModal. DoModal makes a wxDialog and has the
 * subclass build the controls. It binds Escape, the close box, OK, Cancel and the handlers queued
 * by OnControl, fills the controls, fits the window and runs the modal loop. Control and
 * UpdateData work only while window_ is set. inExchange_, set during UpdateData, silences the
 * button and control handlers that filling the controls would trigger.
 */
#include "framework/modal_dialog.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <memory>

#include "framework/resource_ids.h"
#include "resource.h"

namespace {

// The first window in tab order, depth first, that takes the focus from the
// keyboard.
wxWindow* FirstTabStop(wxWindow* parent) {
    for (wxWindow* child : parent->GetChildren()) {
        // Top-level children are separate windows such as owned dialogs, not part of this dialog's
        // tab order.
        if (child->IsTopLevel()) continue;
        if (child->CanAcceptFocusFromKeyboard()) return child;
        if (wxWindow* inner = FirstTabStop(child)) return inner;
    }
    return nullptr;
}

}  // namespace

CModalDialog::CModalDialog(const wxString& caption, bool closeBox, wxWindow* parent)
    : caption_(caption), closeBox_(closeBox), parent_(parent) {}

CModalDialog::~CModalDialog() = default;

int CModalDialog::DoModal() {
    // A nested DoModal on the same object fails instead of replacing window_.
    if (window_) return kResultFailed;
    wxWindow* owner = parent_ ? parent_ : (wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    long style = wxCAPTION;
    if (closeBox_) style |= wxSYSTEM_MENU | wxCLOSE_BOX;
    // The unique_ptr deletes the window on every return, including a failed Create.
    auto dialog = std::make_unique<wxDialog>();
    if (!dialog->Create(owner, wxID_ANY, caption_, wxDefaultPosition, wxDefaultSize, style))
        return kResultFailed;
    window_ = dialog.get();
    CreateControls(window_);

    // Escape is caught before the controls see it and goes through OnCancel, so a subclass
    // override applies; other keys go on as usual.
    window_->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE)
            OnCancel();
        else
            event.Skip();
    });
    window_->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
    // Button clicks are ignored while UpdateData runs.
    window_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { if (!inExchange_) OnOK(); }, WxId(IDOK));
    window_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { if (!inExchange_) OnCancel(); },
                  WxId(IDCANCEL));
    // Handlers queued by OnControl are bound again to each new window, since every DoModal makes
    // the window afresh.
    for (auto& bind : binders_) bind(window_);

    const bool focusFirst = OnInitDialog();
    // The texts are in: the window's least size is the one that shows them.
    if (wxSizer* sizer = window_->GetSizer()) sizer->SetSizeHints(window_);
    window_->CentreOnParent();
    if (focusFirst) {
        if (wxWindow* first = FirstTabStop(window_)) first->SetFocus();
    }
    const int result = window_->ShowModal();
    // Cleared before returning, so Control and UpdateData find nothing once the loop has ended.
    window_ = nullptr;
    return result;
}

wxWindow* CModalDialog::Control(int id) const {
    return window_ ? window_->FindWindow(WxId(id)) : nullptr;
}

bool CModalDialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CModalDialog::OnOK() {
    // EndDialog runs only when UpdateData(true) returns true, which needs the window to exist.
    if (UpdateData(true)) EndDialog(IDOK);
}

void CModalDialog::OnCancel() { EndDialog(IDCANCEL); }

void CModalDialog::EndDialog(int result) {
    if (window_ && window_->IsModal()) window_->EndModal(result);
}

void CModalDialog::DoDataExchange(DataExchange&) {}

bool CModalDialog::UpdateData(bool save) {
    if (!window_) return false;
    // A nested call leaves the flag for the outermost call to clear.
    const bool outer = !inExchange_;
    inExchange_ = true;
    DataExchange dx(*this, save);
    DoDataExchange(dx);
    if (outer) inExchange_ = false;
    return true;
}

void CModalDialog::DataExchange::Text(int id, wxString& value) {
    wxWindow* control = dlg_.Control(id);
    // Tries an edit field, then a static text; any other control, or an unknown id, leaves value
    // untouched.
    if (auto* edit = dynamic_cast<wxTextCtrl*>(control)) {
        if (save_)
            value = edit->GetValue();
        else
            edit->SetValue(value);  // raises the change notification, as typing does
    } else if (auto* label = dynamic_cast<wxStaticText*>(control)) {
        if (save_)
            value = label->GetLabelText();
        else
            label->SetLabelText(value);
    }
}

void CModalDialog::DataExchange::Check(int id, int& value) {
    auto* box = dynamic_cast<wxCheckBox*>(dlg_.Control(id));
    if (!box) return;
    if (save_) {
        value = box->GetValue() ? 1 : 0;
    } else {
        // An out-of-range member is reset before loading; 0 and 2 both show unticked.
        if (value < 0 || value > 2) value = 0;
        box->SetValue(value == 1);
    }
}

wxStdDialogButtonSizer* OkCancelButtonRow(wxButton* ok, wxButton* cancel) {
    auto* buttons = new wxStdDialogButtonSizer();
    buttons->SetAffirmativeButton(ok);
    buttons->SetCancelButton(cancel);
    buttons->Realize();
    // Realize may order the buttons for the platform; this keeps the keyboard tab order OK, then
    // Cancel.
    cancel->MoveAfterInTabOrder(ok);
    return buttons;
}
