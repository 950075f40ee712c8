#pragma once
// Windows built from the dialog templates in res/dialogs/, on any host
// window: a dialog, or a panel such as the browser form.
//
// A template gives rectangles in dialog units. They are converted with the
// host's own font, the controls are made in template order (the tab order),
// and Arrange places them with the layout solver, so that every text fits.
// A host may make some controls itself through a factory; the builder then
// only places them.

#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/windowid.h>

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

// A control that the host makes itself, with the least size it needs
// (pixels; 0 where there is no need).
struct HostControl {
    wxWindow* window = nullptr;
    wxSize need;
};

// Makes the host's own control for a template control; `id` is the wx id the
// control must carry. A null window lets the builder make its own.
using ControlFactory =
    std::function<HostControl(wxWindow* host, const dlgres::ControlTemplate& c, wxWindowID id)>;

// How dialog units become pixels.
enum class UnitRounding {
    Corners,          // both corners rounded down, the size their difference
    PositionAndSize,  // position and size each to the nearest pixel, as wx converts
};

struct TemplateBuildOptions {
    ControlFactory factory;
    // Group boxes are made before the other controls, so that they stay
    // behind what they enclose. The tab order is then no longer the
    // template's: for a form whose tab stops keep the focus themselves.
    bool groupBoxesFirst = false;
    UnitRounding rounding = UnitRounding::Corners;
};

// The controls of one template on one host window.
class TemplateLayout {
public:
    struct Item {
        const dlgres::ControlTemplate* tmpl;
        wxWindow* window;
        wxString text;          // logical text of a static control, before wrapping
        bool verbatim;          // '&' in `text` is shown as typed
        wxRect rect;            // placed rectangle, pixels
        bool hostMade = false;  // made by the host's factory: only placed here
        wxSize hostNeed;        // the least size the factory gave
    };

    // Creates the template's controls as children of `host`, in template
    // order (which is the tab order) unless `options` put the group boxes
    // first; Items() are in template order either way. Call once.
    void Build(wxWindow* host, const dlgres::DialogTemplate& tmpl,
               const TemplateBuildOptions& options = {});
    // Places the controls with the texts they hold now and returns the
    // client size the host needs. May be called again after texts change.
    wxSize Arrange();

    // The control made for the template control with the id: the host's own
    // where its factory made one.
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
    UnitRounding rounding_ = UnitRounding::Corners;
    wxSize NeedOf(Item& item, const wxRect& rect);
    wxWindow* host_ = nullptr;
    const dlgres::DialogTemplate* tmpl_ = nullptr;
    std::vector<Item> items_;
};
