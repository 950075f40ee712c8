#pragma once
// The art viewer's enlarged tile: nearest-neighbour zoom from 1x to 8x over a
// checkerboard. Only the part in view is scaled, so a large tile at 8x costs
// no more memory than the window shows.

#include <wx/image.h>
#include <wx/scrolwin.h>

inline constexpr int kMinArtZoom = 1;
inline constexpr int kMaxArtZoom = 8;

class CArtTileZoom : public wxScrolled<wxWindow> {
public:
    explicit CArtTileZoom(wxWindow* parent);

    // The tile at 1x (invalid for a tile with no pixels).
    void SetImage(const wxImage& image);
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

    wxImage image_;
    int zoom_ = 4;
};
