/*
 * Parses an ART tile file held in memory into tiles of row-major palette indices. Helpers then
 * describe the damage found, name a tile's output file and turn a tile into RGBA bytes.
 * ReadArtFile fills the ArtFile that the others work from: its tiles go to TileToRgba with a
 * palette, their numbers to ArtTileFileName, and its damage to ArtDamageText.
 */
#include "art_file.h"

#include <cstdio>
#include <cstdlib>

#include "little_endian.h"
#include "text_lookup.h"

namespace quarvo {

ArtFile ReadArtFile(std::span<const std::uint8_t> data) {
    ArtFile art;
    if (data.size() < kArtHeaderBytes) {
        art.damage = ArtDamage::TruncatedHeader;
        return art;
    }
    art.version = ReadInt32Le(data.data());
    art.firstTile = ReadInt32Le(data.data() + 8);
    art.lastTile = ReadInt32Le(data.data() + 12);
    // Done in 64 bits so that extreme first and last numbers cannot overflow; e.g. first 0 and
    // last -1 give 0 tiles, while last -2 gives -1, which is rejected below.
    art.declaredTiles = std::int64_t(art.lastTile) - art.firstTile + 1;
    // A wrong version is recorded but reading goes on; later checks set damage only when none is
    // set, so this first cause is kept.
    if (art.version != kArtVersion) art.damage = ArtDamage::UnknownVersion;

    // The count is checked against the bytes present before anything is sized by it.
    const std::size_t afterHeader = data.size() - kArtHeaderBytes;
    // Each tile needs 8 table bytes, so 24 bytes after the header allow at most 3 tiles; dividing
    // rather than multiplying keeps a huge count from overflowing.
    if (art.declaredTiles < 0 ||
        static_cast<std::uint64_t>(art.declaredTiles) > afterHeader / kArtTableBytesPerTile) {
        if (!art.Damaged()) art.damage = ArtDamage::BadTileRange;
        return art;
    }
    const auto n = static_cast<std::size_t>(art.declaredTiles);
    const std::uint8_t* widths = data.data() + kArtHeaderBytes;
    // The three tables lie back to back; e.g. n = 3 puts heights at byte 22, animations at 28 and
    // the first pixels at 40.
    const std::uint8_t* heights = widths + 2 * n;
    const std::uint8_t* animations = heights + 2 * n;
    std::size_t position = kArtHeaderBytes + kArtTableBytesPerTile * n;

    art.tiles.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const int width = ReadInt16Le(widths + 2 * i);
        const int height = ReadInt16Le(heights + 2 * i);
        if (width < 0 || height < 0) {
            if (!art.Damaged()) art.damage = ArtDamage::NegativeSize;
            break;
        }
        // Compared with the bytes left rather than added to position, so the sum cannot wrap.
        const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        if (count > data.size() - position) {
            if (!art.Damaged()) art.damage = ArtDamage::TruncatedPixels;
            break;
        }
        ArtTile& tile = art.tiles.emplace_back();
        // Fits in 32 bits because i is below declaredTiles, so first + i is at most last.
        tile.number = static_cast<std::int32_t>(art.firstTile + static_cast<std::int64_t>(i));
        tile.width = width;
        tile.height = height;
        tile.animation = ReadInt32Le(animations + 4 * i);
        tile.pixels.resize(count);
        // Stored column by column; kept row by row for drawing.
        const std::uint8_t* column = data.data() + position;
        // Source byte x * height + y goes to y * width + x; e.g. in a 2x3 tile, column 1 starts at
        // byte 3, and that byte goes to pixels[1].
        for (int x = 0; x < width; ++x, column += height)
            for (int y = 0; y < height; ++y)
                tile.pixels[static_cast<std::size_t>(y) * width + x] = column[y];
        position += count;
    }
    return art;
}

std::string_view ArtDamageText(ArtDamage damage) {
    switch (damage) {
    case ArtDamage::None: return "";
    case ArtDamage::TruncatedHeader: return QN_("the header is cut short");
    case ArtDamage::UnknownVersion: return QN_("the version is not 1");
    case ArtDamage::BadTileRange: return QN_("the tile range does not fit the file");
    case ArtDamage::NegativeSize: return QN_("a tile has a negative size");
    case ArtDamage::TruncatedPixels: return QN_("a tile's pixels run past the end of the file");
    }
    // Reached only for a value outside the enum.
    return "";
}

std::string ArtTileFileName(std::int32_t number) {
    const long long magnitude = std::llabs(static_cast<long long>(number));
    char text[24];
    // e.g. -7 gives "-0007.png" and 12345 gives "12345.png"; the magnitude is taken in long long,
    // so the most negative int32 still fits.
    std::snprintf(text, sizeof text, "%s%04lld.png", number < 0 ? "-" : "", magnitude);
    return text;
}

std::vector<std::uint8_t> TileToRgba(const ArtTile& tile, const Palette& palette) {
    // Zero-filled, so the transparent pixels skipped below stay (0, 0, 0, 0).
    std::vector<std::uint8_t> rgba(tile.pixels.size() * 4);
    for (std::size_t i = 0; i < tile.pixels.size(); ++i) {
        const std::uint8_t index = tile.pixels[i];
        if (index == kTransparentIndex) continue;  // left (0, 0, 0, 0)
        const Rgb c = palette[index];
        rgba[4 * i] = c.r;
        rgba[4 * i + 1] = c.g;
        rgba[4 * i + 2] = c.b;
        rgba[4 * i + 3] = 255;
    }
    return rgba;
}

}  // namespace quarvo
