#pragma once
// The games' ART tile files. All numbers little-endian: int32 version (1),
// int32 tile count (unused), int32 first and last tile number; then for the
// n = last - first + 1 tiles n int16 widths, n int16 heights and n int32
// animation fields; then each tile's width x height palette indices, stored
// column by column.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "palette.h"

namespace quarvo {

inline constexpr std::int32_t kArtVersion = 1;
inline constexpr std::size_t kArtHeaderBytes = 16;
inline constexpr std::size_t kArtTableBytesPerTile = 2 + 2 + 4;
inline constexpr std::uint8_t kTransparentIndex = 255;

struct ArtTile {
    std::int32_t number = 0;     // first tile number + position in the file
    int width = 0;               // as stored; never negative here
    int height = 0;
    std::int32_t animation = 0;  // the raw animation field
    // Row-major palette indices: pixels[y * width + x]. Empty when the width
    // or the height is 0.
    std::vector<std::uint8_t> pixels;

    std::uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The first problem met while reading; everything after it is left unread.
enum class ArtDamage {
    None,
    TruncatedHeader,  // fewer than 16 bytes
    UnknownVersion,   // the version is not 1; the tiles are read all the same
    BadTileRange,     // last < first - 1, or more tiles than the data could describe
    NegativeSize,     // a tile with a negative width or height
    TruncatedPixels,  // a tile's pixels run past the end of the data
};

struct ArtFile {
    std::int32_t version = 0;
    std::int32_t firstTile = 0;
    std::int32_t lastTile = 0;
    std::int64_t declaredTiles = 0;  // last - first + 1 as the header gives it
    std::vector<ArtTile> tiles;      // the tiles read in full, in file order
    ArtDamage damage = ArtDamage::None;

    bool Damaged() const { return damage != ArtDamage::None; }
};

// Reads an ART file held in memory. Never fails: bad input gives a damaged
// result with the tiles before the problem. Memory use is bounded by the
// data's size, whatever the header claims.
ArtFile ReadArtFile(std::span<const std::uint8_t> data);

// A few words on the damage, for the viewer and the tool ("" for None).
std::string_view ArtDamageText(ArtDamage damage);

// A tile's file name, for the art viewer's "Save as PNG..." and the tool's
// art command alike: the number with at least four digits, zero-padded, and
// ".png" ("0007.png", "12345.png"); a negative number keeps its sign before
// the four digits ("-0001.png"), so that every tile has a name of its own.
std::string ArtTileFileName(std::int32_t number);

// The tile as RGBA bytes, row-major, 4 per pixel: palette colours with alpha
// 255, index 255 as (0, 0, 0, 0).
std::vector<std::uint8_t> TileToRgba(const ArtTile& tile, const Palette& palette);

}  // namespace quarvo
