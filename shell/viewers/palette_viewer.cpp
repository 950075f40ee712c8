/*
 * Draws a 256-colour palette as a 16 x 16 grid that fills the window, and names the colour under
 * the pointer. PaletteSwatchRect is the single layout rule: painting asks it where each swatch
 * goes, and PaletteSwatchAt asks it where the swatches are. CPaletteSwatches repaints all of them
 * on every resize, and the frame adds the grid only when the bytes parse as a palette.
 */
#include "viewers/palette_viewer.h"

#include <wx/translation.h>

#include <wx/dcbuffer.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

#include <algorithm>

#include "format.h"

namespace {

constexpr int kGridSide = 16;
constexpr int kMargin = 4;
constexpr int kGap = 1;

wxString PointingHint() { return _("Point at a colour to see its index and value."); }

}  // namespace

wxRect PaletteSwatchRect(wxSize client, int index) {
    // For a 440 x 400 client, usable is 392, the pitch 24 and the grid 384 wide, at origin (28,
    // 8). Index 37, at column 5 and row 2, is then the 23 x 23 square at (148, 56).
    const int usable = std::min(client.x, client.y) - 2 * kMargin;
    // The floor of 2 keeps each swatch at least one pixel wide after the gap, even when the window
    // is smaller than its margins.
    const int pitch = std::max(2, usable / kGridSide);
    const int side = pitch * kGridSide;
    const wxPoint origin((client.x - side) / 2, (client.y - side) / 2);
    const int column = index % kGridSide, row = index / kGridSide;
    return wxRect(origin.x + column * pitch, origin.y + row * pitch, pitch - kGap, pitch - kGap);
}

int PaletteSwatchAt(wxSize client, wxPoint point) {
    // Every swatch is the same size, so the first one gives the pitch.
    const wxRect first = PaletteSwatchRect(client, 0);
    const int pitch = first.width + kGap;
    const int dx = point.x - first.x, dy = point.y - first.y;
    if (dx < 0 || dy < 0) return -1;
    const int column = dx / pitch, row = dy / pitch;
    if (column >= kGridSide || row >= kGridSide) return -1;
    const int index = row * kGridSide + column;
    // The final check rejects gaps: in the 440 x 400 example, (171, 60) falls in cell 37, whose
    // square covers x 148 to 170, so the result is -1.
    return PaletteSwatchRect(client, index).Contains(point) ? index : -1;
}

wxString PaletteSwatchText(int index, const quarvo::Rgb& colour) {
    return wxString::Format(_("Index %d: R %d G %d B %d"), index, colour.r, colour.g, colour.b);
}

class CPaletteSwatches : public wxWindow {
public:
    CPaletteSwatches(wxWindow* parent, const quarvo::Palette& colours, wxStatusBar* status)
        : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(16 * 20, 16 * 20), wxFULL_REPAINT_ON_RESIZE),
          colours_(colours), status_(status) {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &CPaletteSwatches::OnPaint, this);
        Bind(wxEVT_MOTION, [this](wxMouseEvent& e) { Point(e.GetPosition()); });
        // (-1, -1) is left of the first swatch for any size, so leaving the window restores the
        // hint.
        Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent&) { Point(wxPoint(-1, -1)); });
    }

private:
    void Point(wxPoint at) {
        const int index = PaletteSwatchAt(GetClientSize(), at);
        status_->SetStatusText(index < 0 ? PointingHint() : PaletteSwatchText(index, colours_[index]));
    }
    void OnPaint(wxPaintEvent&) {
        wxAutoBufferedPaintDC dc(this);
        dc.SetBackground(wxBrush(GetBackgroundColour()));
        dc.Clear();
        dc.SetPen(*wxTRANSPARENT_PEN);
        const wxSize client = GetClientSize();
        for (int i = 0; i < kGridSide * kGridSide; ++i) {
            const quarvo::Rgb& c = colours_[i];
            dc.SetBrush(wxBrush(wxColour(c.r, c.g, c.b)));
            dc.DrawRectangle(PaletteSwatchRect(client, i));
        }
    }

    quarvo::Palette colours_;
    wxStatusBar* status_;
};

CPaletteViewerFrame::CPaletteViewerFrame(wxWindow* owner, ViewedEntry entry)
    : CViewerFrame(owner, entry.displayName, wxSize(440, 500)) {
    wxStatusBar* status = CreateStatusBar();
    auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, GetClientSize());
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    const std::optional<quarvo::Palette> colours = quarvo::ParsePalette(entry.bytes);
    // The directory's size: only the bytes shown were read.
    const std::int64_t entrySize = entry.size >= 0 ? entry.size : static_cast<std::int64_t>(entry.bytes.size());
    const std::string size = quarvo::FormatWithCommas(entrySize);
    wxString note;
    // Unparsed bytes get a note and no grid, so Swatches() stays null and the status bar has no
    // hint.
    if (!colours)
        note = wxString::Format(_("Not a palette: %s bytes, %d needed."), size, static_cast<int>(quarvo::kPaletteBytes));
    else if (entrySize > static_cast<std::int64_t>(quarvo::kPaletteBytes))
        note = wxString::Format(_("The first %d bytes of %s are shown."), static_cast<int>(quarvo::kPaletteBytes), size);
    if (!note.empty()) {
        note_ = new wxStaticText(panel, wxID_ANY, note);
        sizer->Add(note_, wxSizerFlags().Border(wxALL, 6));
    }
    if (colours) {
        swatches_ = new CPaletteSwatches(panel, *colours, status);
        sizer->Add(swatches_, wxSizerFlags(1).Expand());
        status->SetStatusText(PointingHint());
    }
    panel->SetSizer(sizer);
}

wxWindow* CPaletteViewerFrame::Swatches() const { return swatches_; }
