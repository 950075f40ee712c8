/*
 * Shows one tile enlarged inside an 8-pixel margin, with a virtual size taken from TileRect.
 * SetTile and SetZoom both relayout, changing the scroll area and repainting. PaintOn converts and
 * enlarges only the tile pixels under the visible area, draws the checkerboard aligned to the
 * tile's corner, then draws the image over it.
 */
#include "viewers/art_tile_zoom.h"

#include <wx/dcbuffer.h>

#include <algorithm>

#include "viewers/art_tile_image.h"

namespace {
constexpr int kZoomMargin = 8;
}

CArtTileZoom::CArtTileZoom(wxWindow* parent)
    : wxScrolled<wxWindow>(parent, wxID_ANY, wxDefaultPosition, wxSize(280, 280), wxHSCROLL | wxVSCROLL) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetScrollRate(8, 8);
    Bind(wxEVT_PAINT, &CArtTileZoom::OnPaint, this);
}

void CArtTileZoom::SetTile(const quarvo::ArtTile* tile, const quarvo::Palette* palette) {
    // A tile with no pixels counts as none, so TileRect is empty and its width 0, which the viewer
    // uses to decide whether saving is possible.
    const bool pixels = tile && palette && tile->width > 0 && tile->height > 0;
    tile_ = pixels ? tile : nullptr;
    palette_ = pixels ? palette : nullptr;
    Relayout();
}

void CArtTileZoom::SetZoom(int zoom) {
    zoom_ = std::clamp(zoom, kMinArtZoom, kMaxArtZoom);
    Relayout();
}

wxRect CArtTileZoom::TileRect() const {
    if (!tile_) return wxRect();
    return wxRect(kZoomMargin, kZoomMargin, tile_->width * zoom_, tile_->height * zoom_);
}

void CArtTileZoom::Relayout() {
    const wxRect tile = TileRect();
    // With no tile, wxRect() has right and bottom of -1, so the virtual size is just 8 x 8.
    SetVirtualSize(tile.GetRight() + 1 + kZoomMargin, tile.GetBottom() + 1 + kZoomMargin);
    Refresh();
}

void CArtTileZoom::PaintOn(wxDC& dc, const wxRect& area) const {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.DrawRectangle(area);
    const wxRect tile = TileRect();
    const wxRect visible = tile.Intersect(area);
    if (visible.IsEmpty()) return;
    // The source pixels that cover the visible part, whole pixels only.
    const int x0 = (visible.x - tile.x) / zoom_, y0 = (visible.y - tile.y) / zoom_;
    const int x1 = (visible.GetRight() - tile.x) / zoom_ + 1, y1 = (visible.GetBottom() - tile.y) / zoom_ + 1;
    const wxImage part = EnlargeImage(ArtTilePart(*tile_, *palette_, wxRect(x0, y0, x1 - x0, y1 - y0)), zoom_);
    // Aligned to whole source pixels, so this can start before the visible area; the clipper trims
    // it.
    const wxPoint at(tile.x + x0 * zoom_, tile.y + y0 * zoom_);
    // The checkerboard keeps its squares fixed to the tile as it scrolls.
    wxDCClipper clip(dc, visible);
    dc.SetPen(*wxTRANSPARENT_PEN);
    // Starts at the checker square, counted from the tile's corner, that holds the first drawn
    // pixel.
    for (int y = (at.y - tile.y) / kCheckerSquare * kCheckerSquare; y < at.y - tile.y + part.GetHeight();
         y += kCheckerSquare)
        for (int x = (at.x - tile.x) / kCheckerSquare * kCheckerSquare; x < at.x - tile.x + part.GetWidth();
             x += kCheckerSquare) {
            dc.SetBrush(wxBrush(CheckerColour(x, y)));
            dc.DrawRectangle(tile.x + x, tile.y + y, kCheckerSquare, kCheckerSquare);
        }
    dc.DrawBitmap(wxBitmap(part), at, true);
}

void CArtTileZoom::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    DoPrepareDC(dc);
    PaintOn(dc, wxRect(CalcUnscrolledPosition(wxPoint(0, 0)), GetClientSize()));
}
