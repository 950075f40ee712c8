#pragma once
// An ART tile as a wx image, and the checkerboard that shows through its
// transparent pixels. Shared by the tile grid, the enlarged view and saving.

#include <wx/gdicmn.h>
#include <wx/image.h>

#include "art_file.h"

class wxDC;

// The tile in the palette's colours, with alpha: index 255 fully transparent,
// every other index opaque. An invalid image when the tile has no pixels.
wxImage ArtTileImage(const quarvo::ArtTile& tile, const quarvo::Palette& palette);

// Each pixel as a `factor` x `factor` block, alpha kept. wxImage's own
// nearest-neighbour scaling rounds its steps and may repeat a source pixel
// once too often at factors that are not powers of two.
wxImage EnlargeImage(const wxImage& image, int factor);

// The two greys of the checkerboard, in squares of kCheckerSquare pixels
// counted from the rectangle's top left corner.
inline constexpr int kCheckerSquare = 8;
wxColour CheckerColour(int x, int y);  // relative to the corner
void DrawCheckerboard(wxDC& dc, const wxRect& rect);
