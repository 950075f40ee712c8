#pragma once
// Windows built from the dialog templates in res/dialogs/: the layout engine
// (usable on any host window: a dialog, or a panel such as the browser form)
// and CTemplateDialog, the modal dialog base with data exchange.
//
// A template gives rectangles in dialog units. They are converted with the
// host's own font; where a text would not fit its rectangle, the rectangle
// grows, controls to its right or below move along, group boxes widen to
// keep enclosing what they held, and the host's client size grows with them.

#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>
#include <vector>

#include "dialogs/dialog_templates.h"

class wxBitmap;
class wxWindow;

// The template with the id, or null.
const dlgres::DialogTemplate* FindDialogTemplate(int id);

// Average character width and height of the window's own font: 4 and 8
// dialog units.
wxSize DialogUnitBase(const wxWindow* host);

// The picture of an icon resource used by a template.
wxBitmap TemplateIcon(int resourceId);

// One rectangle for the placement solver. All values in pixels.
struct LayoutBox {
    wxRect rect;          // as the template gives it
    wxSize need;          // least size its contents need; 0 where there is no need
    bool groupBox = false;
};

// Minimal spacing kept when a grown rectangle pushes another one, in pixels.
struct LayoutSpacing {
    int gapX = 4, gapY = 2;  // between neighbours, when they had at least that
    int margin = 8;          // inside group boxes and at the host's edges
};

// Places the boxes: each keeps at least its template size, grows to its need,
// and pushes boxes to its right or below (as far as the original gap between
// them does not absorb the growth). Group boxes move their contents and grow
// to enclose them. `client` is the template's client size; the result's
// client size is at least that. Pure geometry, no window involved.
struct LayoutResult {
    std::vector<wxRect> rects;
    wxSize client;
};
LayoutResult SolveLayout(const std::vector<LayoutBox>& boxes, wxSize client,
                         const LayoutSpacing& spacing = {});

// The controls of one template on one host window.
class TemplateLayout {
public:
    struct Item {
        const dlgres::ControlTemplate* tmpl;
        wxWindow* window;
        wxString text;  // logical text of a static control, before wrapping
        bool verbatim;  // '&' in `text` is shown as typed
        wxRect rect;    // placed rectangle, pixels
    };

    // Creates the template's controls as children of `host`, in template
    // order (which is the tab order). Call once.
    void Build(wxWindow* host, const dlgres::DialogTemplate& tmpl);
    // Places the controls with the texts they hold now and returns the
    // client size the host needs. May be called again after texts change.
    wxSize Arrange();

    wxWindow* Find(int id) const;
    const std::vector<Item>& Items() const { return items_; }
    const dlgres::DialogTemplate* Template() const { return tmpl_; }
    // The text of a static control; kept unwrapped so Arrange can wrap it
    // again. `verbatim`: '&' is shown as typed.
    void SetText(int id, const wxString& text, bool verbatim = true);
    wxString Text(int id) const;
    // The same for the control at `index` in template order, which also
    // reaches static texts without an id.
    void SetTextAt(size_t index, const wxString& text, bool verbatim = true);
    // Template rectangle in pixels, with the host's font.
    wxRect TemplateRect(const dlgres::ControlTemplate& c) const;
    // Dialog units to pixels with the host's font.
    wxPoint ToPixels(int x, int y) const;

private:
    wxSize base_{4, 8};
    wxSize NeedOf(Item& item, const wxRect& rect);
    wxWindow* host_ = nullptr;
    const dlgres::DialogTemplate* tmpl_ = nullptr;
    std::vector<Item> items_;
};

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
