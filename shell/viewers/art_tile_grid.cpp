/*
 * Lays tiles out in fixed-size cells, row by row, with as many columns as fit the window's width.
 * Painting walks only the rows in view, and Thumb turns a tile into a bitmap the first time its
 * cell is painted, then keeps it in thumbs_. Clicks and keys all go through Select, which scrolls
 * the selection into view and then calls the callback. columns_ drives CellRect, TileAt and
 * painting, so Relayout must run after any change of size or of tiles. tiles_ and palette_ are
 * references, so their owner must call TilesChanged whenever the vector's contents change.
 */
#include "viewers/art_tile_grid.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include <algorithm>

#include "viewers/art_tile_image.h"
#include "format.h"

namespace {
// Space above each thumbnail, on both sides of it, and (less two pixels) between the thumbnail and
// its number.
constexpr int kCellPad = 6;
}

CArtTileGrid::CArtTileGrid(wxWindow* parent, const std::vector<quarvo::ArtTile>& tiles,
                           const quarvo::Palette& palette)
    : wxScrolled<wxWindow>(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                           wxVSCROLL | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE),
      tiles_(tiles), palette_(palette), thumbs_(tiles.size()) {
    // The paint handler fills the whole visible area itself, which this style and
    // wxAutoBufferedPaintDC rely on.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    labelHeight_ = GetCharHeight() + 2;
    // With 64-pixel thumbnails and a 15-pixel character height: 64 + 12 + 12 = 88 wide and 64 + 12
    // + 17 = 93 high.
    cell_ = wxSize(kArtThumbSide + 2 * kCellPad + 12, kArtThumbSide + 2 * kCellPad + labelHeight_);
    // One scroll unit is a quarter of a cell; ScrollToSelection converts pixels to these units.
    SetScrollRate(0, cell_.y / 4);
    ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_ALWAYS);
    SetMinSize(wxSize(cell_.x * 2 + 24, cell_.y * 2));
    Bind(wxEVT_PAINT, &CArtTileGrid::OnPaint, this);
    // Skip lets wxScrolled handle the size change as well.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) { Relayout(); e.Skip(); });
    Bind(wxEVT_LEFT_DOWN, &CArtTileGrid::OnLeftDown, this);
    Bind(wxEVT_KEY_DOWN, &CArtTileGrid::OnKey, this);
    Relayout();
}

void CArtTileGrid::Relayout() {
    // A client 300 pixels wide gives 300 / 88 = 3 columns; a window narrower than one cell still
    // gets 1.
    columns_ = std::max(1, GetClientSize().x / cell_.x);
    // Rounded up: 10 tiles in 3 columns need 4 rows.
    const int rows = (static_cast<int>(tiles_.size()) + columns_ - 1) / columns_;
    SetVirtualSize(columns_ * cell_.x, rows * cell_.y);
    // Other columns put the selected tile on another row: it stays in view.
    ScrollToSelection();
    Refresh();
}

void CArtTileGrid::ScrollToSelection() {
    if (selection_ < 0) return;
    const wxRect cell = CellRect(selection_);
    int unitX, unitY;
    GetScrollPixelsPerUnit(&unitX, &unitY);
    const wxPoint top = CalcUnscrolledPosition(wxPoint(0, 0));
    const int height = GetClientSize().y;
    // Guards the divisions below.
    if (unitY <= 0) return;
    // Scrolling down to a whole unit puts the view's top at or above the cell's top.
    if (cell.y < top.y) Scroll(-1, cell.y / unitY);
    else if (cell.GetBottom() >= top.y + height) Scroll(-1, (cell.GetBottom() + 1 - height + unitY - 1) / unitY);
}

void CArtTileGrid::TilesChanged() {
    // Reset, not just resized, because the tile at an index may now be a different one.
    thumbs_.assign(tiles_.size(), wxBitmap());
    selection_ = -1;
    // With the selection cleared, Relayout's scroll to the selection does nothing, so the grid
    // starts at its top.
    Scroll(0, 0);
    Relayout();
}

wxRect CArtTileGrid::CellRect(int index) const {
    return wxRect((index % columns_) * cell_.x, (index / columns_) * cell_.y, cell_.x, cell_.y);
}

int CArtTileGrid::TileAt(wxPoint point) const {
    // Negative coordinates would round toward zero into row or column 0.
    if (point.x < 0 || point.y < 0) return -1;
    const int column = point.x / cell_.x, row = point.y / cell_.y;
    // The client can be wider than the columns; a point past the last one hits no tile.
    if (column >= columns_) return -1;
    // Computed in long long so a far row cannot overflow int.
    const long long index = static_cast<long long>(row) * columns_ + column;
    return index < static_cast<long long>(tiles_.size()) ? static_cast<int>(index) : -1;
}

void CArtTileGrid::Select(int index) {
    // Reselecting the current tile does nothing and does not call the callback again.
    if (index < 0 || index >= static_cast<int>(tiles_.size()) || index == selection_) return;
    selection_ = index;
    ScrollToSelection();
    Refresh();
    if (selected_) selected_(index);
}

const wxBitmap& CArtTileGrid::Thumb(int index) {
    wxBitmap& thumb = thumbs_[index];
    // Valid bitmaps are reused; a tile with no pixels gives an invalid image, is not counted, and
    // is tried again on each paint.
    if (thumb.IsOk()) return thumb;
    const wxImage image = ArtTileThumbnail(tiles_[index], palette_, kArtThumbSide);
    if (!image.IsOk()) return thumb;
    thumb = wxBitmap(image);
    ++made_;
    return thumb;
}

void CArtTileGrid::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    // From here on, drawing uses unscrolled coordinates.
    DoPrepareDC(dc);
    const wxPoint top = CalcUnscrolledPosition(wxPoint(0, 0));
    const wxSize client = GetClientSize();
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.DrawRectangle(wxRect(top, client));
    dc.SetFont(GetFont());
    dc.SetTextForeground(GetForegroundColour());
    const int count = static_cast<int>(tiles_.size());
    const int firstRow = top.y / cell_.y;
    // Includes a partly visible last row: top 100, client 200, cells 93 high give rows 1 to 3.
    const int lastRow = (top.y + client.y) / cell_.y;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = 0; column < columns_; ++column) {
            const long long at = static_cast<long long>(row) * columns_ + column;
            // Past the last tile, so this row's remaining columns and any later rows are empty.
            if (at >= count) break;
            const int index = static_cast<int>(at);
            const wxRect cell = CellRect(index);
            if (index == selection_) {
                dc.SetPen(*wxTRANSPARENT_PEN);
                dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
                dc.DrawRectangle(wxRect(cell).Deflate(2));
            }
            const wxBitmap& thumb = Thumb(index);
            const wxRect area(cell.x + (cell.width - kArtThumbSide) / 2, cell.y + kCellPad, kArtThumbSide,
                              kArtThumbSide);
            if (thumb.IsOk()) {
                const wxPoint at(area.x + (area.width - thumb.GetWidth()) / 2,
                                 area.y + (area.height - thumb.GetHeight()) / 2);
                // The bitmap's transparent pixels let the checkerboard show through.
                DrawCheckerboard(dc, wxRect(at, thumb.GetSize()));
                dc.DrawBitmap(thumb, at, true);
            } else {
                // A tile with no pixels: an empty, outlined cell.
                dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT), 1, wxPENSTYLE_DOT));
                dc.SetBrush(*wxTRANSPARENT_BRUSH);
                dc.DrawRectangle(area);
            }
            const wxString label = wxString::FromUTF8(quarvo::FormatWithCommas(tiles_[index].number));
            const wxSize extent = dc.GetTextExtent(label);
            dc.SetTextForeground(index == selection_ ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT)
                                                     : GetForegroundColour());
            dc.DrawText(label, cell.x + (cell.width - extent.x) / 2, area.GetBottom() + 1 + (kCellPad - 2));
        }
    }
}

void CArtTileGrid::OnLeftDown(wxMouseEvent& event) {
    SetFocus();
    // The event's position is in scrolled client coordinates.
    const int index = TileAt(CalcUnscrolledPosition(event.GetPosition()));
    if (index >= 0) Select(index);
}

void CArtTileGrid::OnKey(wxKeyEvent& event) {
    const int count = static_cast<int>(tiles_.size());
    // A page is the number of whole rows in view, at least 1.
    const int rowsPerPage = std::max(1, GetClientSize().y / cell_.y);
    // With nothing selected (-1), Right goes to 0, and Left to -2, which the clamp turns into 0.
    int to = selection_;
    switch (event.GetKeyCode()) {
    case WXK_LEFT: to -= 1; break;
    case WXK_RIGHT: to += 1; break;
    case WXK_UP: to -= columns_; break;
    case WXK_DOWN: to += columns_; break;
    case WXK_PAGEUP: to -= columns_ * rowsPerPage; break;
    case WXK_PAGEDOWN: to += columns_ * rowsPerPage; break;
    case WXK_HOME: to = 0; break;
    case WXK_END: to = count - 1; break;
    // Any other key is passed on.
    default: event.Skip(); return;
    }
    // Moves past either end stop at the first or last tile; an empty grid ignores the keys.
    if (count > 0) Select(std::clamp(to, 0, count - 1));
}
