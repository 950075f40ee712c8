#pragma once
// CTemplateDialog: the modal dialog base, laid out from a template in
// res/dialogs/ by the template builder, with data exchange between the
// dialog object's members and its controls.

#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/string.h>

#include <functional>
#include <vector>

#include "framework/template_builder.h"

// Dialog results.
inline constexpr int kResultFailed = -1;

// A modal dialog laid out from a template. The object holds the dialog's data
// and lives on its own; DoModal makes the window, owned by the given parent or
// else the main window, runs OnInitDialog (which fills the controls through
// DoDataExchange), arranges the layout, runs the modal loop and destroys the
// window again. "OK" (id 1) runs OnOK; "Cancel" (id 2), Escape and the close
// box run OnCancel.
class CTemplateDialog {
public:
    explicit CTemplateDialog(int templateId, wxWindow* parent = nullptr);
    virtual ~CTemplateDialog();
    CTemplateDialog(const CTemplateDialog&) = delete;
    CTemplateDialog& operator=(const CTemplateDialog&) = delete;

    // The result given to EndDialog (1 for OK, 2 for Cancel); kResultFailed
    // when the window or the template cannot be made.
    int DoModal();

    // The window while DoModal runs, else null.
    wxDialog* Window() const { return window_; }
    TemplateLayout& Layout() { return layout_; }

protected:
    // Fills the controls from the members; true: the focus goes to the first
    // tab stop.
    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    // Moves data between members and controls: `Saving()` reads the controls
    // into the members, otherwise the members fill the controls.
    class DataExchange {
    public:
        DataExchange(CTemplateDialog& dlg, bool save) : dlg_(dlg), save_(save) {}
        bool Saving() const { return save_; }
        void Text(int id, wxString& value);
        // Only 1 shows ticked; reading stores 0 or 1. Loading a value outside
        // 0..2 first sets it to 0.
        void Check(int id, int& value);

    private:
        CTemplateDialog& dlg_;
        bool save_;
    };
    virtual void DoDataExchange(DataExchange& dx);
    bool UpdateData(bool save);
    void EndDialog(int result);

    // Routes a control notification to a handler, except while UpdateData
    // fills or reads the controls (filling an edit field raises its change
    // notification, which must not copy half-filled controls back).
    template <class T>
    void OnControl(const wxEventTypeTag<wxCommandEvent>& type, int id, void (T::*handler)()) {
        binders_.push_back([this, type, id, handler](wxDialog* window) {
            window->Bind(type, [this, handler](wxCommandEvent&) {
                if (!inExchange_) (static_cast<T*>(this)->*handler)();
            }, id);
        });
    }

    wxWindow* Control(int id) const { return layout_.Find(id); }

private:
    int templateId_;
    wxWindow* parent_;
    wxDialog* window_ = nullptr;
    bool inExchange_ = false;
    TemplateLayout layout_;
    std::vector<std::function<void(wxDialog*)>> binders_;
};
