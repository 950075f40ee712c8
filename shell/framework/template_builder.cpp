/*
 * Turns a dialog template into child windows of a host and sizes them. Build makes each control in
 * place: the host's factory comes first, and CreateControl covers anything the factory does not
 * make. It also records each static text unwrapped. Arrange converts the template rectangles to
 * pixels with the host's font and asks NeedOf for each control's least size. It then hands the
 * boxes to SolveLayout and applies the placed rectangles, wrapping static texts again at their
 * final width. items_ stays in template order whatever order the controls are made in, so an
 * item's index matches tmpl.controls.
 */
#include "framework/template_builder.h"

#include <wx/artprov.h>
#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/gauge.h>
#include <wx/math.h>
#include <wx/listbox.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <algorithm>

#include "framework/layout_solver.h"
#include "framework/resource_ids.h"
#include "framework/resources.h"

using dlgres::ControlTemplate;
using dlgres::DialogTemplate;
using dlgres::Kind;

// A linear scan; when ids repeat, the first template wins.
const DialogTemplate* FindDialogTemplate(int id) {
    for (const DialogTemplate& t : dlgres::kDialogTemplates)
        if (t.id == id) return &t;
    return nullptr;
}

// When the resource has no usable 32-pixel icon, the art provider's missing-image bitmap stands
// in, so an Icon control always gets a picture.
wxBitmap TemplateIcon(int resourceId) {
    const wxIcon icon = LoadIconResource(resourceId).GetIcon(wxSize(32, 32));
    if (icon.IsOk()) return wxBitmap(icon);
    return wxArtProvider::GetBitmap(wxART_MISSING_IMAGE, wxART_MESSAGE_BOX, wxSize(32, 32));
}

namespace {

bool IsStaticText(Kind kind) { return kind == Kind::Text || kind == Kind::TextCentre; }

// A static text that the builder made and so fills and wraps itself.
bool IsBuiltText(const TemplateLayout::Item& item) {
    // Static texts made by the host's factory are left to the host to fill and wrap.
    return !item.hostMade && IsStaticText(item.tmpl->kind);
}

// Static texts are made empty here, and Build fills them through FillLabel so that the verbatim
// rule applies. kSunken wins over kBorder when both are set.
wxWindow* CreateControl(wxWindow* host, const ControlTemplate& c, wxWindowID id) {
    const wxString text = wxString::FromUTF8(c.text);
    const long border = (c.style & dlgres::kSunken)   ? wxBORDER_SUNKEN
                        : (c.style & dlgres::kBorder) ? wxBORDER_THEME
                                                      : 0;
    switch (c.kind) {
    case Kind::PushButton: {
        auto* button = new wxButton(host, id, text, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        if (c.style & dlgres::kDefault) button->SetDefault();
        return button;
    }
    case Kind::CheckBox:
        return new wxCheckBox(host, id, text);
    case Kind::GroupBox:
        return new wxStaticBox(host, id, text);
    case Kind::Text:
    case Kind::TextCentre: {
        // wxST_NO_AUTORESIZE stops the label from resizing itself when its text changes; Arrange
        // alone sets its size.
        const long align = c.kind == Kind::TextCentre ? wxALIGN_CENTRE_HORIZONTAL : wxALIGN_LEFT;
        auto* label = new wxStaticText(host, id, wxString(), wxDefaultPosition, wxDefaultSize,
                                       align | wxST_NO_AUTORESIZE | border);
        return label;
    }
    case Kind::Icon:
        return new wxStaticBitmap(host, id, TemplateIcon(c.resource), wxDefaultPosition,
                                  wxDefaultSize, border);
    case Kind::Edit:
        return new wxTextCtrl(host, id, text, wxDefaultPosition, wxDefaultSize, border);
    case Kind::ListBox: {
        long style = wxLB_SINGLE | border;
        if (c.style & dlgres::kSort) style |= wxLB_SORT;
        if (c.style & dlgres::kVScroll) style |= wxLB_ALWAYS_SB;
        // The list starts empty; the template text is not used for list boxes.
        return new wxListBox(host, id, wxDefaultPosition, wxDefaultSize, 0, nullptr, style);
    }
    case Kind::TreeView: {
        long style = wxTR_SINGLE | border;
        if (c.style & dlgres::kTreeLines) style |= wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT;
        return new wxTreeCtrl(host, id, wxDefaultPosition, wxDefaultSize, style);
    }
    case Kind::Progress: {
        long style = wxGA_HORIZONTAL | border;
        if (c.style & dlgres::kSmooth) style |= wxGA_SMOOTH;
        // The gauge's range is 0 to 100.
        return new wxGauge(host, id, 100, wxDefaultPosition, wxDefaultSize, style);
    }
    }
    return nullptr;
}

}  // namespace

namespace {

// Sets a static text's label and wraps it to `width` when the rectangle holds
// more than one line or the text has line breaks of its own.
void FillLabel(wxStaticText* label, const wxString& text, bool verbatim, int width, bool wrap) {
    // SetLabelText shows '&' as typed, while SetLabel takes it as a mnemonic marker.
    if (verbatim)
        label->SetLabelText(text);
    else
        label->SetLabel(text);
    // A width of 0 leaves the text unwrapped, as Build and SetTextAt want before any rectangle is
    // known.
    if (wrap && width > 0) label->Wrap(width);
}

}  // namespace

void TemplateLayout::Build(wxWindow* host, const DialogTemplate& tmpl,
                           const TemplateBuildOptions& options) {
    host_ = host;
    tmpl_ = &tmpl;
    rounding_ = options.rounding;
    // Measured from the host's font before any child exists.
    base_ = DialogUnitBase(host);
    // Sized up front so that make(i) fills slot i. Items() therefore stays in template order even
    // when group boxes are made first.
    items_.assign(tmpl.count, Item{});
    auto make = [&](int i) {
        const ControlTemplate& c = tmpl.controls[i];
        // kNoId controls get wxID_ANY; every other id goes through WxId.
        const wxWindowID id = c.id == dlgres::kNoId ? wxID_ANY : WxId(c.id);
        Item& item = items_[i];
        item.tmpl = &c;
        item.text = wxString::FromUTF8(c.text);
        item.verbatim = (c.style & dlgres::kNoPrefix) != 0;
        const HostControl own = options.factory ? options.factory(host, c, id) : HostControl{};
        // A null window from the factory means the builder makes the control itself. hostNeed is
        // then unused, because NeedOf reads it only for host-made items.
        item.hostMade = own.window != nullptr;
        item.hostNeed = own.need;
        item.window = item.hostMade ? own.window : CreateControl(host, c, id);
    };
    // Children are stacked in the order they are made.
    for (int i = 0; i < tmpl.count; ++i)
        if (options.groupBoxesFirst && tmpl.controls[i].kind == Kind::GroupBox) make(i);
    // Makes every control the first pass skipped. Without groupBoxesFirst the first pass makes
    // nothing, and this pass makes all controls in template order.
    for (int i = 0; i < tmpl.count; ++i)
        if (!options.groupBoxesFirst || tmpl.controls[i].kind != Kind::GroupBox) make(i);
    // The first fill is unwrapped; Arrange wraps once the widths are known.
    for (Item& item : items_) {
        if (!IsBuiltText(item)) continue;
        FillLabel(static_cast<wxStaticText*>(item.window), item.text, item.verbatim, 0, false);
    }
}

wxSize DialogUnitBase(const wxWindow* host) {
    // Average letter width and the line height of the host's own font (wx's
    // own conversion would use the top-level window's font).
    const wxSize letters = host->GetTextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The 52-letter extent is divided by 26, then halved with rounding up. For example, an extent
    // of 182 gives 182/26 = 7, and (7+1)/2 = 4.
    return wxSize((letters.x / 26 + 1) / 2, host->GetCharHeight());
}

wxPoint TemplateLayout::ToPixels(int x, int y) const {
    // Each value is scaled and rounded on its own. With base_.x = 7, x = 2 gives 3.5, which rounds
    // to 4.
    if (rounding_ == UnitRounding::PositionAndSize)
        return wxPoint(wxRound(x * (base_.x / 4.0)), wxRound(y * (base_.y / 8.0)));
    // Integer division truncates, so with base_.x = 7, x = 2 gives 14/4 = 3.
    return wxPoint(x * base_.x / 4, y * base_.y / 8);
}

wxRect TemplateLayout::TemplateRect(const ControlTemplate& c) const {
    const wxPoint topLeft = ToPixels(c.x, c.y);
    // With base_.x = 7, x = 2 and cx = 2, this gives left 4 and width 4. The Corners branch gives
    // left 3 and right 28/4 = 7, so width 4, and neighbours that share a corner meet exactly.
    if (rounding_ == UnitRounding::PositionAndSize) {
        const wxPoint size = ToPixels(c.cx, c.cy);
        return wxRect(topLeft, wxSize(size.x, size.y));
    }
    const wxPoint bottomRight = ToPixels(c.x + c.cx, c.y + c.cy);
    return wxRect(topLeft, wxSize(bottomRight.x - topLeft.x, bottomRight.y - topLeft.y));
}

// The kNoId test keeps unnamed controls from matching; the first match is returned.
wxWindow* TemplateLayout::Find(int id) const {
    for (const Item& item : items_)
        if (item.tmpl->id == id && id != dlgres::kNoId) return item.window;
    return nullptr;
}

void TemplateLayout::SetText(int id, const wxString& text, bool verbatim) {
    // Unnamed controls all share kNoId, so only SetTextAt reaches them.
    if (id == dlgres::kNoId) return;
    // Every item carrying the id is set, not only the first one.
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].tmpl->id == id) SetTextAt(i, text, verbatim);
}

void TemplateLayout::SetTextAt(size_t index, const wxString& text, bool verbatim) {
    // Out-of-range indices and controls that are not builder-made static texts are ignored.
    if (index >= items_.size() || !IsBuiltText(items_[index])) return;
    Item& item = items_[index];
    item.text = text;
    // A template kNoPrefix forces verbatim whatever the caller passes.
    item.verbatim = verbatim || (item.tmpl->style & dlgres::kNoPrefix);
    // Not wrapped here; the next Arrange wraps at the placed width.
    FillLabel(static_cast<wxStaticText*>(item.window), text, item.verbatim, 0, false);
}

wxString TemplateLayout::Text(int id) const {
    for (const Item& item : items_)
        if (item.tmpl->id == id && id != dlgres::kNoId) return item.text;
    return {};
}

// The least pixel size a control needs inside `rect`; a 0 component means the template size
// stands. For static texts this also wraps the label as a side effect.
wxSize TemplateLayout::NeedOf(Item& item, const wxRect& rect) {
    if (item.hostMade) return item.hostNeed;
    const ControlTemplate& c = *item.tmpl;
    wxWindow* w = item.window;
    switch (c.kind) {
    case Kind::PushButton:
    case Kind::CheckBox:
        // The cached best size may predate a text change.
        w->InvalidateBestSize();
        return w->GetBestSize();
    case Kind::GroupBox: {
        const wxString label = static_cast<wxStaticBox*>(w)->GetLabelText();
        if (label.empty()) return {};
        // The frame's corner and the gaps around its label.
        return wxSize(w->GetTextExtent(label).x + 2 * w->GetCharWidth() + 8, 0);
    }
    case Kind::Text:
    case Kind::TextCentre: {
        if (item.text.empty()) return {};
        auto* label = static_cast<wxStaticText*>(w);
        // The number of lines the template rectangle holds. A height of 40 with base_.y = 16 gives
        // 2 lines, so the text wraps. The max(1, ...) guards against a zero height or a zero base.
        const int lines = std::max(1, rect.height / std::max(1, base_.y));
        const bool wrap = lines > 1 || item.text.Contains("\n");
        // Borders of sunken fields take room from the text.
        const wxSize frame = w->GetSize() - w->GetClientSize();
        // The label is wrapped first so that GetBestSize measures the wrapped text.
        FillLabel(label, item.text, item.verbatim, rect.width - frame.x, wrap);
        label->InvalidateBestSize();
        wxSize best = label->GetBestSize();
        // The frame is added back so that the need covers the whole window, not just its client
        // area.
        best.IncBy(frame.x, frame.y);
        return best;
    }
    case Kind::Icon: {
        const wxBitmap bitmap = static_cast<wxStaticBitmap*>(w)->GetBitmap();
        return bitmap.IsOk() ? bitmap.GetSize() : wxSize();
    }
    case Kind::Edit:
        w->InvalidateBestSize();
        // Only the height is needed; the width comes from the template.
        return wxSize(0, w->GetBestSize().y);
    case Kind::ListBox:
        // As wide as its widest item with the scroll bar beside it; the
        // template's height stays, the list scrolls.
        w->InvalidateBestSize();
        return wxSize(w->GetBestSize().x, 0);
    case Kind::TreeView:
    case Kind::Progress:
        // No need, so the solver keeps the template rectangle.
        return {};
    }
    return {};
}

wxSize TemplateLayout::Arrange() {
    std::vector<LayoutBox> boxes;
    boxes.reserve(items_.size());
    for (Item& item : items_) {
        const wxRect rect = TemplateRect(*item.tmpl);
        // The third field marks group boxes for the solver.
        boxes.push_back({rect, NeedOf(item, rect), item.tmpl->kind == Kind::GroupBox});
    }
    base_ = DialogUnitBase(host_);
    // The host's client area before fitting: the template's own width and height.
    const wxSize client(ToPixels(tmpl_->cx, tmpl_->cy).x, ToPixels(tmpl_->cx, tmpl_->cy).y);
    LayoutSpacing spacing;
    // Gaps of 2 horizontal units and 1 vertical unit, and a margin of 4 horizontal units.
    spacing.gapX = ToPixels(2, 0).x;
    spacing.gapY = ToPixels(0, 1).y;
    spacing.margin = ToPixels(4, 0).x;
    // The rectangles come back in box order, so index i still matches items_[i].
    const LayoutResult placed = SolveLayout(boxes, client, spacing);
    for (size_t i = 0; i < items_.size(); ++i) {
        Item& item = items_[i];
        item.rect = placed.rects[i];
        if (item.tmpl->kind == Kind::Icon && !item.hostMade) {
            // An icon shows at its own size from the rectangle's corner.
            const wxSize size = boxes[i].need == wxSize() ? item.rect.GetSize() : boxes[i].need;
            item.rect.SetSize(size);
        }
        if (IsBuiltText(item) && !item.text.empty()) {
            // Wrap again at the final width, which may have grown.
            auto* label = static_cast<wxStaticText*>(item.window);
            // Lines are counted from the template rectangle, as in NeedOf, so the wrap decision
            // matches the one the need was measured with.
            const int lines = std::max(1, boxes[i].rect.height / std::max(1, base_.y));
            const wxSize frame = label->GetSize() - label->GetClientSize();
            FillLabel(label, item.text, item.verbatim, item.rect.width - frame.x,
                      lines > 1 || item.text.Contains("\n"));
        }
        item.window->SetSize(item.rect);
        // A host's control may have children of its own to fit to its size.
        if (item.hostMade) item.window->Layout();
    }
    // The client size the solver settled on; DoModal applies it to the dialog.
    return placed.client;
}
