#include "viewers/art_tile_image.h"

#include <wx/dc.h>

#include <cstdlib>
#include <cstring>

wxImage ArtTileImage(const quarvo::ArtTile& tile, const quarvo::Palette& palette) {
    if (tile.width <= 0 || tile.height <= 0) return wxImage();
    const std::vector<std::uint8_t> rgba = quarvo::TileToRgba(tile, palette);
    const std::size_t count = static_cast<std::size_t>(tile.width) * tile.height;
    wxImage image(tile.width, tile.height, false);
    image.InitAlpha();
    unsigned char* rgb = image.GetData();
    unsigned char* alpha = image.GetAlpha();
    for (std::size_t i = 0; i < count; ++i) {
        std::memcpy(rgb + 3 * i, rgba.data() + 4 * i, 3);
        alpha[i] = rgba[4 * i + 3];
    }
    return image;
}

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
        const std::size_t from = static_cast<std::size_t>(y / factor) * w;
        const std::size_t to = static_cast<std::size_t>(y) * outW;
        for (std::size_t x = 0; x < outW; ++x) {
            const std::size_t source = from + x / factor;
            std::memcpy(outRgb + 3 * (to + x), rgb + 3 * source, 3);
            if (alpha) outA[to + x] = a[source];
        }
    }
    return out;
}

wxColour CheckerColour(int x, int y) {
    const bool dark = ((x / kCheckerSquare) + (y / kCheckerSquare)) % 2 != 0;
    return dark ? wxColour(204, 204, 204) : wxColour(255, 255, 255);
}

void DrawCheckerboard(wxDC& dc, const wxRect& rect) {
    dc.SetPen(*wxTRANSPARENT_PEN);
    for (int y = 0; y < rect.height; y += kCheckerSquare)
        for (int x = 0; x < rect.width; x += kCheckerSquare) {
            dc.SetBrush(wxBrush(CheckerColour(x, y)));
            dc.DrawRectangle(rect.x + x, rect.y + y, std::min(kCheckerSquare, rect.width - x),
                             std::min(kCheckerSquare, rect.height - y));
        }
}
