#pragma once
// CModalDialog: the modal dialog base. The object holds the dialog's data and
// lives on its own; each DoModal makes the window afresh, has the subclass
// make its controls and lay them out with sizers, and moves data between the
// object's members and the controls (UpdateData).

#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/string.h>

#include <functional>
#include <vector>

#include "resource.h"  // the ids of the controls and the results

// Dialog results.
inline constexpr int kResultFailed = -1;

class wxButton;
class wxStdDialogButtonSizer;

// OK and Cancel in the platform's order on screen, the tab order staying
// OK, Cancel.
wxStdDialogButtonSizer* OkCancelButtonRow(wxButton* ok, wxButton* cancel);

class CModalDialog {
public:
    // `closeBox`: the caption has a system menu and a close box.
    CModalDialog(const wxString& caption, bool closeBox, wxWindow* parent = nullptr);
    virtual ~CModalDialog();
    CModalDialog(const CModalDialog&) = delete;
    CModalDialog& operator=(const CModalDialog&) = delete;

    // Makes the window, owned by the given parent or else the main window,
    // runs OnInitDialog, fits the window to its sizer (its least size, at
    // which no text is clipped), runs the modal loop and destroys the window
    // again. Returns the result given to EndDialog: 1 for OK, 2 for Cancel,
    // Escape and the close box; kResultFailed when the window cannot be made.
    int DoModal();

    // The window while DoModal runs, else null.
    wxDialog* Window() const { return window_; }

protected:
    // Makes the controls as children of `dialog` (or of its group boxes) in
    // tab order and gives the dialog its sizer.
    virtual void CreateControls(wxDialog* dialog) = 0;
    // Fills the controls from the members; true: the focus goes to the first
    // control that takes it from the keyboard.
    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    // Moves data between members and controls: `Saving()` reads the controls
    // into the members, otherwise the members fill the controls.
    class DataExchange {
    public:
        DataExchange(CModalDialog& dlg, bool save) : dlg_(dlg), save_(save) {}
        bool Saving() const { return save_; }
        // An edit field, or a static text whose '&' is shown as typed.
        void Text(int id, wxString& value);
        // Only 1 shows ticked; reading stores 0 or 1. Loading a value outside
        // 0..2 first sets it to 0.
        void Check(int id, int& value);

    private:
        CModalDialog& dlg_;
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

    // The control with the resource id while the window exists, else null.
    wxWindow* Control(int id) const;

private:
    wxString caption_;
    bool closeBox_;
    wxWindow* parent_;
    wxDialog* window_ = nullptr;
    bool inExchange_ = false;
    std::vector<std::function<void(wxDialog*)>> binders_;
};

