#pragma once
// The art viewer's scrollable grid of tiles: each tile at most kArtThumbSide
// pixels a side (larger ones shrunk to fit), its number under it. Only the
// visible rows are drawn, and each tile becomes a bitmap once, when first seen.

#include <wx/bitmap.h>
#include <wx/scrolwin.h>

#include <functional>
#include <vector>

#include "art_file.h"

inline constexpr int kArtThumbSide = 64;

class CArtTileGrid : public wxScrolled<wxWindow> {
public:
    CArtTileGrid(wxWindow* parent, const std::vector<quarvo::ArtTile>& tiles, const quarvo::Palette& palette);

    // Called with the tile's position in the file when the selection moves.
    void OnSelect(std::function<void(int)> selected) { selected_ = std::move(selected); }
    void Select(int index);
    // The tiles were replaced (read at last): nothing is selected, and the
    // thumbnails are made anew.
    void TilesChanged();
    int Selected() const { return selection_; }

    int Columns() const { return columns_; }
    // A tile's cell in the grid's own (unscrolled) coordinates.
    wxRect CellRect(int index) const;
    // The tile whose cell holds the unscrolled point, or -1.
    int TileAt(wxPoint point) const;
    // How many tiles have been turned into bitmaps so far.
    int BitmapsMade() const { return made_; }

private:
    void Relayout();
    void ScrollToSelection();
    const wxBitmap& Thumb(int index);
    void OnPaint(wxPaintEvent&);
    void OnLeftDown(wxMouseEvent& event);
    void OnKey(wxKeyEvent& event);

    const std::vector<quarvo::ArtTile>& tiles_;
    const quarvo::Palette& palette_;
    std::vector<wxBitmap> thumbs_;
    int made_ = 0;
    int columns_ = 1;
    wxSize cell_;
    int labelHeight_ = 0;
    int selection_ = -1;
    std::function<void(int)> selected_;
};
