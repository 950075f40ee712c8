/*
 * Runs one modal dialog built from a template. DoModal finds the template, creates a wxDialog and
 * builds the layout on it. It binds Escape, the close box, OK, Cancel and the handlers queued by
 * OnControl, then calls OnInitDialog, arranges the layout, focuses the first enabled tab stop and
 * runs the modal loop. UpdateData raises inExchange_ while DoDataExchange moves values, so the
 * button and OnControl handlers ignore events that filling the controls raises. The window and
 * layout exist only while DoModal runs.
 */
#include "framework/template_dialog.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <memory>

#include "framework/resource_ids.h"

using dlgres::DialogTemplate;

CTemplateDialog::CTemplateDialog(int templateId, wxWindow* parent)
    : templateId_(templateId), parent_(parent) {}

CTemplateDialog::~CTemplateDialog() = default;

int CTemplateDialog::DoModal() {
    const DialogTemplate* tmpl = FindDialogTemplate(templateId_);
    // A non-null window_ means DoModal is already running, so a second call fails.
    if (!tmpl || window_) return kResultFailed;
    wxWindow* owner = parent_ ? parent_ : (wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    long style = 0;
    if (tmpl->style & dlgres::kCaption) style |= wxCAPTION;
    if (tmpl->style & dlgres::kSysMenu) style |= wxSYSTEM_MENU | wxCLOSE_BOX;
    // The unique_ptr destroys the dialog when DoModal returns, on the failure paths too.
    auto dialog = std::make_unique<wxDialog>();
    if (!dialog->Create(owner, wxID_ANY, wxString::FromUTF8(tmpl->caption), wxDefaultPosition,
                        wxDefaultSize, style))
        return kResultFailed;
    window_ = dialog.get();
    // A fresh layout for each run, because the previous one pointed at destroyed controls.
    layout_ = TemplateLayout();
    layout_.Build(window_, *tmpl);

    window_->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE)
            OnCancel();
        else
            event.Skip();
    });
    window_->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
    window_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { if (!inExchange_) OnOK(); }, WxId(IDOK));
    window_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { if (!inExchange_) OnCancel(); },
                  WxId(IDCANCEL));
    // Handlers queued by OnControl are bound again to each new window.
    for (auto& bind : binders_) bind(window_);

    // Called before Arrange, so the layout measures the texts the members put in.
    const bool focusFirst = OnInitDialog();
    window_->SetClientSize(layout_.Arrange());
    window_->CentreOnParent();
    if (focusFirst) {
        for (const TemplateLayout::Item& item : layout_.Items()) {
            if ((item.tmpl->style & dlgres::kTabStop) && item.window->IsEnabled()) {
                item.window->SetFocus();
                break;
            }
        }
    }
    const int result = window_->ShowModal();
    // Cleared before the unique_ptr destroys the dialog, so Window() and Control() no longer reach
    // it.
    window_ = nullptr;
    layout_ = TemplateLayout();
    return result;
}

bool CTemplateDialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CTemplateDialog::OnOK() {
    if (UpdateData(true)) EndDialog(IDOK);
}

void CTemplateDialog::OnCancel() { EndDialog(IDCANCEL); }

void CTemplateDialog::EndDialog(int result) {
    if (window_ && window_->IsModal()) window_->EndModal(result);
}

void CTemplateDialog::DoDataExchange(DataExchange&) {}

bool CTemplateDialog::UpdateData(bool save) {
    if (!window_) return false;
    // A nested UpdateData leaves the flag to the outer call, which is the one that clears it.
    const bool outer = !inExchange_;
    inExchange_ = true;
    DataExchange dx(*this, save);
    DoDataExchange(dx);
    if (outer) inExchange_ = false;
    // True whenever a window exists, so OnOK always ends the dialog during a modal run.
    return true;
}

void CTemplateDialog::DataExchange::Text(int id, wxString& value) {
    wxWindow* control = dlg_.Control(id);
    if (auto* edit = dynamic_cast<wxTextCtrl*>(control)) {
        if (save_)
            value = edit->GetValue();
        else
            edit->SetValue(value);  // raises the change notification, as typing does
    } else if (dynamic_cast<wxStaticText*>(control)) {
        // Static texts go through the layout, which keeps them unwrapped for the next Arrange.
        if (save_)
            value = dlg_.layout_.Text(id);
        else
            dlg_.layout_.SetText(id, value);
    }
}

void CTemplateDialog::DataExchange::Check(int id, int& value) {
    auto* box = dynamic_cast<wxCheckBox*>(dlg_.Control(id));
    if (!box) return;
    if (save_) {
        value = box->GetValue() ? 1 : 0;
    } else {
        // The member itself is reset. A value of 2 loads as unticked and reads back as 0.
        if (value < 0 || value > 2) value = 0;
        box->SetValue(value == 1);
    }
}
