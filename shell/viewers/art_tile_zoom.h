#pragma once
// The art viewer's enlarged tile: nearest-neighbour zoom from 1x to 8x over a
// checkerboard. Only the part in view is scaled, so a large tile at 8x costs
// no more memory than the window shows.

#include <wx/image.h>
#include <wx/scrolwin.h>

#include "art_file.h"

inline constexpr int kMinArtZoom = 1;
inline constexpr int kMaxArtZoom = 8;

class CArtTileZoom : public wxScrolled<wxWindow> {
public:
    explicit CArtTileZoom(wxWindow* parent);

    // The tile shown (none: nullptr); the tile and the palette must outlive
    // the view or the next call.
    void SetTile(const quarvo::ArtTile* tile, const quarvo::Palette* palette);
    void SetZoom(int zoom);
    int Zoom() const { return zoom_; }

    // Where the enlarged tile lies, in unscrolled coordinates.
    wxRect TileRect() const;
    // Draws the part of the view inside `area` (unscrolled coordinates);
    // the window's paint handler and anything else that wants the picture.
    void PaintOn(wxDC& dc, const wxRect& area) const;

private:
    void Relayout();
    void OnPaint(wxPaintEvent&);

    const quarvo::ArtTile* tile_ = nullptr;
    const quarvo::Palette* palette_ = nullptr;
    int zoom_ = 4;
};
