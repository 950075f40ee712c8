/*
 * Turns palette-indexed tiles into wx images with an RGB and an alpha plane. MakeImage does the
 * filling, given a mapping from each output pixel to a tile pixel: the whole tile, a clipped part,
 * and a shrunk thumbnail are its three mappings. Each image made adds its pixel count to a running
 * total. Zoom enlargement and the checkerboard drawn under transparent pixels are built here as
 * well.
 */
#include "viewers/art_tile_image.h"

#include <wx/dc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Added to by MakeImage and read by ArtImagePixelsMade.
std::uint64_t g_pixelsMade = 0;

// An image of `size` whose pixel (x, y) is the tile's pixel `source(x, y)`.
template <class Source>
wxImage MakeImage(const quarvo::ArtTile& tile, const quarvo::Palette& palette, wxSize size, Source source) {
    // Left uncleared, since the loop below writes every pixel.
    wxImage image(size.x, size.y, false);
    image.InitAlpha();
    unsigned char* rgb = image.GetData();
    unsigned char* alpha = image.GetAlpha();
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            const wxPoint from = source(x, y);
            // `source` must return a point inside the tile.
            const std::uint8_t index = tile.At(from.x, from.y);
            // Transparent as the tool writes it: (0, 0, 0, 0).
            const bool clear = index == quarvo::kTransparentIndex;
            const quarvo::Rgb c = clear ? quarvo::Rgb{0, 0, 0} : palette[index];
            rgb[0] = c.r;
            rgb[1] = c.g;
            rgb[2] = c.b;
            *alpha++ = clear ? 0 : 255;
            rgb += 3;
        }
    g_pixelsMade += static_cast<std::uint64_t>(size.x) * size.y;
    return image;
}

}  // namespace

wxImage ArtTileImage(const quarvo::ArtTile& tile, const quarvo::Palette& palette) {
    // The whole tile, as a part that covers it.
    return ArtTilePart(tile, palette, wxRect(0, 0, tile.width, tile.height));
}

wxImage ArtTilePart(const quarvo::ArtTile& tile, const quarvo::Palette& palette, const wxRect& part) {
    // Clipped: a part at (-4, -4) sized 10 x 10 on an 8 x 8 tile becomes (0, 0) sized 6 x 6.
    const wxRect area = part.Intersect(wxRect(0, 0, tile.width, tile.height));
    if (tile.width <= 0 || tile.height <= 0 || area.IsEmpty()) return wxImage();
    return MakeImage(tile, palette, area.GetSize(), [&](int x, int y) { return wxPoint(area.x + x, area.y + y); });
}

wxImage ArtTileThumbnail(const quarvo::ArtTile& tile, const quarvo::Palette& palette, int side) {
    if (tile.width <= 0 || tile.height <= 0) return wxImage();
    if (tile.width <= side && tile.height <= side) return ArtTileImage(tile, palette);
    // The smaller ratio fits both sides: 256 x 128 into 64 gives 0.25, so 64 x 32.
    const double scale = std::min(double(side) / tile.width, double(side) / tile.height);
    // A 1000 x 1 tile at 64 would round its height to 0; it stays 1.
    const wxSize size(std::max(1, int(tile.width * scale)), std::max(1, int(tile.height * scale)));
    return MakeImage(tile, palette, size, [&](int x, int y) {
        // The source pixel under the middle of the thumbnail's pixel.
        return wxPoint(std::min(tile.width - 1, int((x + 0.5) * tile.width / size.x)),
                       std::min(tile.height - 1, int((y + 0.5) * tile.height / size.y)));
    });
}

std::uint64_t ArtImagePixelsMade() { return g_pixelsMade; }

wxImage EnlargeImage(const wxImage& image, int factor) {
    const int w = image.GetWidth(), h = image.GetHeight();
    wxImage out(w * factor, h * factor, false);
    const bool alpha = image.HasAlpha();
    if (alpha) out.InitAlpha();
    const unsigned char* rgb = image.GetData();
    const unsigned char* a = alpha ? image.GetAlpha() : nullptr;
    unsigned char* outRgb = out.GetData();
    unsigned char* outA = alpha ? out.GetAlpha() : nullptr;
    const std::size_t outW = static_cast<std::size_t>(w) * factor;
    for (int y = 0; y < h * factor; ++y) {
        // Each output row reads source row y / factor.
        const std::size_t from = static_cast<std::size_t>(y / factor) * w;
        const std::size_t to = static_cast<std::size_t>(y) * outW;
        for (std::size_t x = 0; x < outW; ++x) {
            // At factor 3, output columns 0, 1 and 2 all copy source column 0.
            const std::size_t source = from + x / factor;
            std::memcpy(outRgb + 3 * (to + x), rgb + 3 * source, 3);
            if (alpha) outA[to + x] = a[source];
        }
    }
    return out;
}

wxColour CheckerColour(int x, int y) {
    // (8, 0) falls in square 1 + 0, odd, so dark.
    const bool dark = ((x / kCheckerSquare) + (y / kCheckerSquare)) % 2 != 0;
    return dark ? wxColour(204, 204, 204) : wxColour(255, 255, 255);
}

void DrawCheckerboard(wxDC& dc, const wxRect& rect) {
    dc.SetPen(*wxTRANSPARENT_PEN);
    for (int y = 0; y < rect.height; y += kCheckerSquare)
        for (int x = 0; x < rect.width; x += kCheckerSquare) {
            dc.SetBrush(wxBrush(CheckerColour(x, y)));
            // Squares at the right and bottom edges are cut to fit inside the rectangle.
            dc.DrawRectangle(rect.x + x, rect.y + y, std::min(kCheckerSquare, rect.width - x),
                             std::min(kCheckerSquare, rect.height - y));
        }
}
