#pragma once
// An ART tile as a wx image, and the checkerboard that shows through its
// transparent pixels. Shared by the tile grid, the enlarged view and saving.
// Images are made only of what is shown: a thumbnail at its own size, the part
// of a tile in view; the whole tile only when it is saved.

#include <wx/gdicmn.h>
#include <wx/image.h>

#include <cstdint>

#include "art_file.h"

class wxDC;

// The tile in the palette's colours, with alpha: index 255 fully transparent,
// every other index opaque. An invalid image when the tile has no pixels.
wxImage ArtTileImage(const quarvo::ArtTile& tile, const quarvo::Palette& palette);
// The same for the part of the tile inside `part` (clipped to the tile).
wxImage ArtTilePart(const quarvo::ArtTile& tile, const quarvo::Palette& palette, const wxRect& part);
// The tile shrunk to fit a square of `side` pixels, keeping its shape (at
// least one pixel a side), by taking the nearest pixel; a tile that fits
// stays as it is.
wxImage ArtTileThumbnail(const quarvo::ArtTile& tile, const quarvo::Palette& palette, int side);
// Pixels of all the images the three functions above have made in this run:
// what the viewer has had to hold, for tests and measurements.
std::uint64_t ArtImagePixelsMade();

// Each pixel as a `factor` x `factor` block, alpha kept. wxImage's own
// nearest-neighbour scaling rounds its steps and may repeat a source pixel
// once too often at factors that are not powers of two.
wxImage EnlargeImage(const wxImage& image, int factor);

// The two greys of the checkerboard, in squares of kCheckerSquare pixels
// counted from the rectangle's top left corner.
inline constexpr int kCheckerSquare = 8;
wxColour CheckerColour(int x, int y);  // relative to the corner
void DrawCheckerboard(wxDC& dc, const wxRect& rect);
