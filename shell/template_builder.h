#pragma once
// Windows built from the dialog templates in res/dialogs/, on any host
// window: a dialog, or a panel such as the browser form.
//
// A template gives rectangles in dialog units. They are converted with the
// host's own font, the controls are made in template order (the tab order),
// and Arrange places them with the layout solver, so that every text fits.

#include <wx/gdicmn.h>
#include <wx/string.h>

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
