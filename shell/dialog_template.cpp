/*
 * Turns static dialog templates, given in dialog units, into wx controls, sizes them to their
 * contents and runs them as modal dialogs. TemplateLayout::Build creates one window per control
 * template and keeps its text. Arrange converts each template rectangle to pixels from the host's
 * font, measures what each control needs, and passes the boxes to SolveLayout. The solver shifts
 * and grows boxes so that neighbours, aligned columns and group-box contents keep their relations,
 * and it widens the client area to fit. CTemplateDialog::DoModal creates the wxDialog, builds the
 * layout, binds OK, Cancel, Escape and close, and calls OnInitDialog before Arrange so that texts
 * set there are the ones measured.
 */
#include "dialog_template.h"

#include "resources.h"

#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <memory>

#include "resource_ids.h"

using dlgres::ControlTemplate;
using dlgres::DialogTemplate;
using dlgres::Kind;

// Linear search by id; null when no template matches, which DoModal reports as kResultFailed.
const DialogTemplate* FindDialogTemplate(int id) {
    for (const DialogTemplate& t : dlgres::kDialogTemplates)
        if (t.id == id) return &t;
    return nullptr;
}

// Loads the icon resource at 32×32; when that fails, the art provider's missing-image bitmap of
// the same size is used instead.
wxBitmap TemplateIcon(int resourceId) {
    const wxIcon icon = LoadIconResource(resourceId).GetIcon(wxSize(32, 32));
    if (icon.IsOk()) return wxBitmap(icon);
    return wxArtProvider::GetBitmap(wxART_MISSING_IMAGE, wxART_MESSAGE_BOX, wxSize(32, 32));
}

// ---------------------------------------------------------------------------
// Placement

namespace {

int Right(const wxRect& r) { return r.x + r.width; }
int Bottom(const wxRect& r) { return r.y + r.height; }

// True when inner lies wholly within outer; shared edges count as inside.
bool Encloses(const wxRect& outer, const wxRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && Right(inner) <= Right(outer) &&
           Bottom(inner) <= Bottom(outer);
}

// Half-open ranges: rectangles that only touch do not overlap.
bool OverlapY(const wxRect& a, const wxRect& b) { return a.y < Bottom(b) && b.y < Bottom(a); }
bool OverlapX(const wxRect& a, const wxRect& b) { return a.x < Right(b) && b.x < Right(a); }

}  // namespace

LayoutResult SolveLayout(const std::vector<LayoutBox>& boxes, wxSize client,
                         const LayoutSpacing& spacing) {
    const size_t n = boxes.size();
    // sx/sy hold each box's shift and gw/gh its growth. Growth starts as the amount by which the
    // need exceeds the template size, and is never negative.
    std::vector<int> sx(n, 0), sy(n, 0), gw(n, 0), gh(n, 0);
    for (size_t i = 0; i < n; ++i) {
        gw[i] = std::max(0, boxes[i].need.x - boxes[i].rect.width);
        gh[i] = std::max(0, boxes[i].need.y - boxes[i].rect.height);
    }
    // True when g is a group box that encloses i; a box never contains itself.
    auto contains = [&](size_t g, size_t i) {
        return g != i && boxes[g].groupBox && Encloses(boxes[g].rect, boxes[i].rect);
    };
    // A box counts as right of (below) another when it starts where the other
    // ends, allowing a pixel or two of overlap from rounding.
    const int slop = 2;

    bool changed = true;
    // Repeats until a round raises nothing, with at most 200 rounds. Values only ever grow, so
    // each round can only push boxes further.
    for (int round = 0; changed && round < 200; ++round) {
        changed = false;
        // Only an increase is stored, and only an increase marks the round as changed.
        auto raise = [&](int& value, int wanted) {
            if (wanted > value) {
                value = wanted;
                changed = true;
            }
        };
        for (size_t i = 0; i < n; ++i) {
            const wxRect& a = boxes[i].rect;
            for (size_t j = 0; j < n; ++j) {
                // A group box and a box it encloses are skipped here; the group pass below ties
                // them together.
                if (i == j || contains(i, j) || contains(j, i)) continue;
                const wxRect& b = boxes[j].rect;
                // Example: a at x=10, width 50, needs 70 (gw=20). b at x=64 shares rows with a.
                // With gapX=4, keep=min(4,4)=4 and sx[b] rises to 60+0+20+4-64=20, so b moves
                // right by a's growth while keeping its gap.
                if (OverlapY(a, b) && b.x >= Right(a) - slop) {
                    const int keep = std::min(std::max(0, b.x - Right(a)), spacing.gapX);
                    raise(sx[j], Right(a) + sx[i] + gw[i] + keep - b.x);
                }
                // Same rule downwards: a box below a that shares columns with it is pushed down by
                // a's shift and growth plus its original gap, capped at gapY.
                if (OverlapX(a, b) && b.y >= Bottom(a) - slop) {
                    const int keep = std::min(std::max(0, b.y - Bottom(a)), spacing.gapY);
                    raise(sy[j], Bottom(a) + sy[i] + gh[i] + keep - b.y);
                }
            }
        }
        // Edges that lined up in the template stay lined up: a column of
        // fields moves as one, and boxes of one span grow together.
        for (size_t i = 0; i < n; ++i) {
            for (size_t j = 0; j < n; ++j) {
                // Boxes with the same template left edge take the largest shift among them. If
                // their widths are also equal, they take the largest growth as well.
                if (i == j || boxes[i].rect.x != boxes[j].rect.x) continue;
                raise(sx[j], sx[i]);
                if (boxes[i].rect.width == boxes[j].rect.width) raise(gw[j], gw[i]);
            }
        }
        // Contents move at least as far as their group box. The box then grows until its right and
        // bottom edges clear each enclosed box plus the gap it had in the template, capped at
        // spacing.margin.
        for (size_t g = 0; g < n; ++g) {
            if (!boxes[g].groupBox) continue;
            const wxRect& box = boxes[g].rect;
            for (size_t i = 0; i < n; ++i) {
                if (!contains(g, i)) continue;
                const wxRect& r = boxes[i].rect;
                raise(sx[i], sx[g]);
                raise(sy[i], sy[g]);
                const int marginX = std::min(Right(box) - Right(r), spacing.margin);
                const int marginY = std::min(Bottom(box) - Bottom(r), spacing.margin);
                raise(gw[g], Right(r) + sx[i] + gw[i] + marginX - Right(box) - sx[g]);
                raise(gh[g], Bottom(r) + sy[i] + gh[i] + marginY - Bottom(box) - sy[g]);
            }
        }
    }

    LayoutResult result;
    result.client = client;
    result.rects.resize(n);
    // Each final rectangle is the template rectangle shifted and grown. The client area grows to
    // hold each one plus its template margin to the client edge, capped at spacing.margin, and it
    // never drops below the given size.
    for (size_t i = 0; i < n; ++i) {
        const wxRect& r = boxes[i].rect;
        result.rects[i] = wxRect(r.x + sx[i], r.y + sy[i], r.width + gw[i], r.height + gh[i]);
        // Example: client width 200, box right edge 196, margin 8 gives marginX=min(4,8)=4.
        const int marginX = std::min(std::max(0, client.x - Right(r)), spacing.margin);
        const int marginY = std::min(std::max(0, client.y - Bottom(r)), spacing.margin);
        result.client.x = std::max(result.client.x, Right(result.rects[i]) + marginX);
        result.client.y = std::max(result.client.y, Bottom(result.rects[i]) + marginY);
    }

    // When the host grew wider, boxes that spanned it keep their right margin
    // and boxes that were centred in it stay centred.
    const int extra = result.client.x - client.x;
    if (extra > 0) {
        for (size_t i = 0; i < n; ++i) {
            const wxRect& r = boxes[i].rect;
            wxRect& placed = result.rects[i];
            const int left = r.x, right = client.x - Right(r);
            // A box covering at least 80% of the old width counts as spanning, and its width grows
            // so its template right gap stays. Otherwise, if its left and right gaps differ by at
            // most 3% of the old width, it counts as centred.
            if (r.width * 10 >= client.x * 8) {
                placed.width = std::max(placed.width, result.client.x - right - placed.x);
            } else if (std::abs(left - right) * 100 <= client.x * 3) {
                // Example: old width 200, box at x=40 with width 120, so both gaps are 40. With a
                // new width of 260, x becomes max(placed.x, (260-120)/2=70).
                placed.x = std::max(placed.x, (result.client.x - placed.width) / 2);
            }
        }
    }
    return result;
}

// ---------------------------------------------------------------------------
// Building and arranging controls

namespace {

bool IsStaticText(Kind kind) { return kind == Kind::Text || kind == Kind::TextCentre; }

// Makes a child of host for one control template. kNoId becomes wxID_ANY, and a sunken style wins
// over a plain border. A kind the switch does not handle yields null.
wxWindow* CreateControl(wxWindow* host, const ControlTemplate& c) {
    const int id = c.id == dlgres::kNoId ? wxID_ANY : WxId(c.id);
    const wxString text = wxString::FromUTF8(c.text);
    const long border = (c.style & dlgres::kSunken)   ? wxBORDER_SUNKEN
                        : (c.style & dlgres::kBorder) ? wxBORDER_THEME
                                                      : 0;
    switch (c.kind) {
    case Kind::PushButton: {
        // wxBU_EXACTFIT lets the best size follow the label rather than a standard minimum width.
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
        const long align = c.kind == Kind::TextCentre ? wxALIGN_CENTRE_HORIZONTAL : wxALIGN_LEFT;
        // Created with an empty label; Build puts the text in through FillLabel.
        // wxST_NO_AUTORESIZE stops text changes from resizing the label, so Arrange's sizes stand.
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
        // Created with no items.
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
    // Verbatim text goes through SetLabelText, which shows '&' literally; SetLabel treats '&' as a
    // mnemonic marker.
    if (verbatim)
        label->SetLabelText(text);
    else
        label->SetLabel(text);
    // Without wrap, or with no positive width, the label is left unwrapped.
    if (wrap && width > 0) label->Wrap(width);
}

}  // namespace

// Items follow template order, so items_[i] matches controls[i], which SetTextAt and Arrange rely
// on. Labels are filled unwrapped here; wrapping waits for Arrange, when widths are known.
void TemplateLayout::Build(wxWindow* host, const DialogTemplate& tmpl) {
    host_ = host;
    tmpl_ = &tmpl;
    base_ = DialogUnitBase(host);
    items_.clear();
    for (int i = 0; i < tmpl.count; ++i) {
        const ControlTemplate& c = tmpl.controls[i];
        Item item{&c, CreateControl(host, c), wxString::FromUTF8(c.text),
                  (c.style & dlgres::kNoPrefix) != 0, {}};
        items_.push_back(item);
    }
    for (Item& item : items_) {
        if (!IsStaticText(item.tmpl->kind)) continue;
        FillLabel(static_cast<wxStaticText*>(item.window), item.text, item.verbatim, 0, false);
    }
}

wxSize DialogUnitBase(const wxWindow* host) {
    // Average letter width and the line height of the host's own font (wx's
    // own conversion would use the top-level window's font).
    const wxSize letters = host->GetTextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The 52 letters measure twice the average letter width per 26. Example: 364 px gives
    // 364/26=14 and (14+1)/2=7, the average width rounded to nearest.
    return wxSize((letters.x / 26 + 1) / 2, host->GetCharHeight());
}

wxPoint TemplateLayout::ToPixels(int x, int y) const {
    // A horizontal unit is a quarter of base_.x and a vertical unit an eighth of base_.y. Example:
    // with base (7,16), x=40 gives 70 px and y=24 gives 48 px; division truncates.
    return wxPoint(x * base_.x / 4, y * base_.y / 8);
}

wxRect TemplateLayout::TemplateRect(const ControlTemplate& c) const {
    const wxPoint topLeft = ToPixels(c.x, c.y);
    // Both corners are converted and then subtracted, so controls whose template edges meet still
    // meet after rounding.
    const wxPoint bottomRight = ToPixels(c.x + c.cx, c.y + c.cy);
    return wxRect(topLeft, wxSize(bottomRight.x - topLeft.x, bottomRight.y - topLeft.y));
}

wxWindow* TemplateLayout::Find(int id) const {
    // kNoId never matches, so unnamed controls cannot be found; the first match wins.
    for (const Item& item : items_)
        if (item.tmpl->id == id && id != dlgres::kNoId) return item.window;
    return nullptr;
}

void TemplateLayout::SetText(int id, const wxString& text, bool verbatim) {
    if (id == dlgres::kNoId) return;
    // Every item carrying the id gets the text, not just the first.
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].tmpl->id == id) SetTextAt(i, text, verbatim);
}

void TemplateLayout::SetTextAt(size_t index, const wxString& text, bool verbatim) {
    if (index >= items_.size() || !IsStaticText(items_[index].tmpl->kind)) return;
    Item& item = items_[index];
    item.text = text;
    // kNoPrefix forces verbatim display whatever the caller asks. The stored text is what Text
    // returns and what NeedOf measures.
    item.verbatim = verbatim || (item.tmpl->style & dlgres::kNoPrefix);
    FillLabel(static_cast<wxStaticText*>(item.window), text, item.verbatim, 0, false);
}

wxString TemplateLayout::Text(int id) const {
    for (const Item& item : items_)
        if (item.tmpl->id == id && id != dlgres::kNoId) return item.text;
    return {};
}

// A zero in either dimension keeps the template size, since SolveLayout grows a box only where its
// need exceeds that size.
wxSize TemplateLayout::NeedOf(Item& item, const wxRect& rect) {
    const ControlTemplate& c = *item.tmpl;
    wxWindow* w = item.window;
    switch (c.kind) {
    case Kind::PushButton:
    case Kind::CheckBox:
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
        // Lines the template rectangle holds, at least one. Example: 32 px high with base_.y=16
        // gives 2 lines, so the text wraps at the rectangle's width. A single line without '\n'
        // stays unwrapped and may widen its box.
        const int lines = std::max(1, rect.height / std::max(1, base_.y));
        const bool wrap = lines > 1 || item.text.Contains("\n");
        // Borders of sunken fields take room from the text.
        const wxSize frame = w->GetSize() - w->GetClientSize();
        FillLabel(label, item.text, item.verbatim, rect.width - frame.x, wrap);
        label->InvalidateBestSize();
        wxSize best = label->GetBestSize();
        best.IncBy(frame.x, frame.y);
        return best;
    }
    case Kind::Icon: {
        const wxBitmap bitmap = static_cast<wxStaticBitmap*>(w)->GetBitmap();
        return bitmap.IsOk() ? bitmap.GetSize() : wxSize();
    }
    case Kind::Edit:
        w->InvalidateBestSize();
        // Edits keep the template width and take their best height.
        return wxSize(0, w->GetBestSize().y);
    case Kind::ListBox:
        // As wide as its widest item with the scroll bar beside it; the
        // template's height stays, the list scrolls.
        w->InvalidateBestSize();
        return wxSize(w->GetBestSize().x, 0);
    // These keep their template size.
    case Kind::TreeView:
    case Kind::Progress:
        return {};
    }
    return {};
}

wxSize TemplateLayout::Arrange() {
    std::vector<LayoutBox> boxes;
    boxes.reserve(items_.size());
    for (Item& item : items_) {
        const wxRect rect = TemplateRect(*item.tmpl);
        boxes.push_back({rect, NeedOf(item, rect), item.tmpl->kind == Kind::GroupBox});
    }
    // The base is read again from the host's font before the client size and spacing are
    // converted.
    base_ = DialogUnitBase(host_);
    const wxSize client(ToPixels(tmpl_->cx, tmpl_->cy).x, ToPixels(tmpl_->cx, tmpl_->cy).y);
    LayoutSpacing spacing;
    // Gaps of 2 horizontal and 1 vertical dialog units, and a margin of 4 horizontal units.
    spacing.gapX = ToPixels(2, 0).x;
    spacing.gapY = ToPixels(0, 1).y;
    spacing.margin = ToPixels(4, 0).x;
    const LayoutResult placed = SolveLayout(boxes, client, spacing);
    for (size_t i = 0; i < items_.size(); ++i) {
        Item& item = items_[i];
        item.rect = placed.rects[i];
        if (item.tmpl->kind == Kind::Icon) {
            // An icon shows at its own size from the rectangle's corner.
            const wxSize size = boxes[i].need == wxSize() ? item.rect.GetSize() : boxes[i].need;
            item.rect.SetSize(size);
        }
        if (IsStaticText(item.tmpl->kind) && !item.text.empty()) {
            // Wrap again at the final width, which may have grown.
            auto* label = static_cast<wxStaticText*>(item.window);
            // Same line count as NeedOf, worked out from the template height.
            const int lines = std::max(1, boxes[i].rect.height / std::max(1, base_.y));
            const wxSize frame = label->GetSize() - label->GetClientSize();
            FillLabel(label, item.text, item.verbatim, item.rect.width - frame.x,
                      lines > 1 || item.text.Contains("\n"));
        }
        item.window->SetSize(item.rect);
    }
    // The caller sets the host's client size from this.
    return placed.client;
}

// ---------------------------------------------------------------------------
// Modal dialogs

CTemplateDialog::CTemplateDialog(int templateId, wxWindow* parent)
    : templateId_(templateId), parent_(parent) {}

CTemplateDialog::~CTemplateDialog() = default;

int CTemplateDialog::DoModal() {
    const DialogTemplate* tmpl = FindDialogTemplate(templateId_);
    // Fails when the template is unknown or when this dialog is already showing, since window_ is
    // set only during DoModal.
    if (!tmpl || window_) return kResultFailed;
    wxWindow* owner = parent_ ? parent_ : (wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    long style = 0;
    if (tmpl->style & dlgres::kCaption) style |= wxCAPTION;
    if (tmpl->style & dlgres::kSysMenu) style |= wxSYSTEM_MENU | wxCLOSE_BOX;
    auto dialog = std::make_unique<wxDialog>();
    if (!dialog->Create(owner, wxID_ANY, wxString::FromUTF8(tmpl->caption), wxDefaultPosition,
                        wxDefaultSize, style))
        return kResultFailed;
    window_ = dialog.get();
    layout_ = TemplateLayout();
    layout_.Build(window_, *tmpl);

    // Escape cancels; every other key is passed on.
    window_->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE)
            OnCancel();
        else
            event.Skip();
    });
    window_->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
    // OK and Cancel do nothing while a data exchange runs, so an event raised inside
    // DoDataExchange cannot end the dialog partway through it.
    window_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { if (!inExchange_) OnOK(); }, WxId(IDOK));
    window_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { if (!inExchange_) OnCancel(); },
                  WxId(IDCANCEL));
    // Extra bindings run after the built-in ones, each receiving the dialog window.
    for (auto& bind : binders_) bind(window_);

    // When OnInitDialog returns true, focus goes to the first enabled tab-stop control in template
    // order.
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
    // Clearing window_ makes later UpdateData and EndDialog calls do nothing; the wxDialog is
    // freed when `dialog` leaves scope.
    window_ = nullptr;
    layout_ = TemplateLayout();
    return result;
}

bool CTemplateDialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CTemplateDialog::OnOK() {
    // The dialog ends with IDOK only when saving succeeds.
    if (UpdateData(true)) EndDialog(IDOK);
}

void CTemplateDialog::OnCancel() { EndDialog(IDCANCEL); }

void CTemplateDialog::EndDialog(int result) {
    // Only a dialog that is inside ShowModal is ended.
    if (window_ && window_->IsModal()) window_->EndModal(result);
}

void CTemplateDialog::DoDataExchange(DataExchange&) {}

bool CTemplateDialog::UpdateData(bool save) {
    if (!window_) return false;
    // Only the outermost call clears inExchange_, so an exchange nested inside DoDataExchange
    // keeps the buttons blocked.
    const bool outer = !inExchange_;
    inExchange_ = true;
    DataExchange dx(*this, save);
    DoDataExchange(dx);
    if (outer) inExchange_ = false;
    return true;
}

void CTemplateDialog::DataExchange::Text(int id, wxString& value) {
    wxWindow* control = dlg_.Control(id);
    // Edits exchange their value, and static texts go through the layout's stored text. Any other
    // control, or an unknown id, leaves value unchanged.
    if (auto* edit = dynamic_cast<wxTextCtrl*>(control)) {
        if (save_)
            value = edit->GetValue();
        else
            edit->SetValue(value);  // raises the change notification, as typing does
    } else if (dynamic_cast<wxStaticText*>(control)) {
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
        // Values outside 0 to 2 are reset to 0 in the caller's variable. Only 1 checks the box, so
        // 2 shows as unchecked.
        if (value < 0 || value > 2) value = 0;
        box->SetValue(value == 1);
    }
}
