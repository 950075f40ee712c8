// libFuzzer target: reads the input as an ART file and as a palette (also as
// the group's PALETTE.DAT), then checks what the formats promise: tiles only
// as far as the data backs them, each tile's pixels the stored columns turned
// into rows, an undamaged file with every announced tile, RGBA with index 255
// transparent, a palette exactly when there are 768 bytes, components scaled.

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "art_file.h"
#include "entry_bytes.h"
#include "palette.h"

namespace {

// Writes the broken rule to stderr and aborts, so libFuzzer keeps the input that broke it as a
// crash.
[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "invariant broken: %s\n", what.c_str());
    std::abort();
}

// Builds the 32-bit value little-endian, low byte first, then reads it as signed. The bytes FF FF
// FF FF give -1, and 01 00 00 00 gives 1.
std::int32_t Le32At(const std::uint8_t* p) {
    return static_cast<std::int32_t>(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                                     std::uint32_t(p[3]) << 24);
}

// Checks the reader against its own reading of the bytes. The header holds the version at 0, the
// first tile at 8 and the last tile at 12. The table follows: widths of 2 bytes per tile, then
// heights of 2 bytes, then animation words of 4 bytes. The pixel data comes after the table.
void CheckArt(std::span<const std::uint8_t> data) {
    using namespace quarvo;
    const ArtFile art = ReadArtFile(data);
    // When the input is shorter than a header, the reader must name this damage and keep no tiles.
    if (data.size() < kArtHeaderBytes) {
        if (art.damage != ArtDamage::TruncatedHeader || !art.tiles.empty()) Fail("short header not refused");
        return;
    }
    if (art.version != Le32At(data.data()) || art.firstTile != Le32At(data.data() + 8) ||
        art.lastTile != Le32At(data.data() + 12))
        Fail("header numbers differ from the bytes");
    // Counted in 64 bits, so a first tile of INT32_MIN and a last tile of INT32_MAX cannot
    // overflow. A first of 0 and a last of 255 give 256. A last below the first gives zero or
    // less.
    if (art.declaredTiles != std::int64_t(art.lastTile) - art.firstTile + 1) Fail("wrong declared count");
    if ((art.version != 1) != (art.damage == ArtDamage::UnknownVersion)) Fail("version damage wrong");
    // The input has at least a header here, so the subtraction cannot wrap. The reader may reserve
    // no more tiles than the table bytes present could describe, whatever count the header claims.
    if (art.tiles.capacity() > (data.size() - kArtHeaderBytes) / kArtTableBytesPerTile)
        Fail("more tiles reserved than the data could describe");
    // A negative declared count is clamped to 0 before the cast, so it cannot turn into a huge
    // size_t.
    if (art.tiles.size() > static_cast<std::size_t>(std::max<std::int64_t>(art.declaredTiles, 0)))
        Fail("more tiles than announced");
    // Damaged() may be false only when every announced tile was read.
    if (!art.Damaged() && art.tiles.size() != static_cast<std::size_t>(art.declaredTiles))
        Fail("undamaged with tiles missing");
    if (art.tiles.empty()) return;

    // Positive here, because there is at least one tile and no more tiles than were declared.
    const std::size_t n = static_cast<std::size_t>(art.declaredTiles);
    // Pixels begin after the whole table for all n declared tiles, not just the kept ones. The
    // table spans 2n + 2n + 4n bytes by the offsets used below.
    std::size_t position = kArtHeaderBytes + kArtTableBytesPerTile * n;
    // With this ramp the red channel of each RGBA pixel can be compared with the palette index
    // itself.
    const Palette ramp = GrayscaleRamp();
    for (std::size_t i = 0; i < art.tiles.size(); ++i) {
        const ArtTile& t = art.tiles[i];
        // Tiles are numbered consecutively from the header's first tile.
        if (t.number != art.firstTile + static_cast<std::int64_t>(i)) Fail("wrong tile number");
        const std::uint8_t* w = data.data() + kArtHeaderBytes + 2 * i;
        const std::uint8_t* h = w + 2 * n;
        // The fields are read as int16, so FF FF gives -1. Together with the check two lines
        // below, a tile whose stored size is negative must not be kept at all.
        if (t.width != static_cast<std::int16_t>(w[0] | w[1] << 8) ||
            t.height != static_cast<std::int16_t>(h[0] | h[1] << 8))
            Fail("size differs from the table");
        if (t.animation != Le32At(data.data() + kArtHeaderBytes + 4 * n + 4 * i)) Fail("wrong animation field");
        if (t.width < 0 || t.height < 0) Fail("negative size kept");
        // Multiplied in size_t, so the largest int16 sizes cannot overflow int.
        const std::size_t count = static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height);
        if (t.pixels.size() != count) Fail("pixel count is not width x height");
        // Earlier tiles keep position no greater than the data size, so this form of the check
        // cannot wrap.
        if (count > data.size() - position) Fail("tile kept past the end of the data");
        // Pixels are stored column by column: (x, y) lies at position + x * height + y. With a
        // height of 3, At(1, 0) is the fourth stored byte.
        for (int x = 0; x < t.width; ++x)
            for (int y = 0; y < t.height; ++y)
                if (t.At(x, y) != data[position + static_cast<std::size_t>(x) * t.height + y])
                    Fail("pixel not the stored column's");
        position += count;

        const std::vector<std::uint8_t> rgba = TileToRgba(t, ramp);
        if (rgba.size() != 4 * count) Fail("RGBA size");
        for (std::size_t p = 0; p < count; ++p) {
            // The transparent index must give alpha 0; every other index gives alpha 255.
            const bool clear = t.pixels[p] == kTransparentIndex;
            if (rgba[4 * p + 3] != (clear ? 0 : 255) || (!clear && rgba[4 * p] != t.pixels[p]))
                Fail("RGBA pixel wrong");
        }
    }
}

// Checks that a direct parse and the group's palette lookup agree on the same bytes.
void CheckPalette(std::span<const std::uint8_t> data) {
    using namespace quarvo;
    const std::optional<Palette> palette = ParsePalette(data);
    // A palette exists exactly when at least kPaletteBytes are present; bytes past that are
    // ignored.
    if (palette.has_value() != (data.size() >= kPaletteBytes)) Fail("palette presence wrong");
    if (palette) {
        for (std::size_t i = 0; i < kPaletteColours; ++i) {
            const Rgb c = (*palette)[i];
            const Rgb want{ScalePaletteComponent(data[3 * i]), ScalePaletteComponent(data[3 * i + 1]),
                           ScalePaletteComponent(data[3 * i + 2])};
            if (!(c == want)) Fail("palette colour wrong");
            // For 6-bit components the scale is x * 255 / 63 in integers: 63 gives 255, and 32
            // gives 8160 / 63 = 129.
            if (data[3 * i] <= 63 && c.r != data[3 * i] * 255 / 63) Fail("scaling wrong");
        }
    }

    // The input as the group's palette entry; the reader never hands out more than asked.
    GroupListing listing;
    // Size is clamped to INT32_MAX, since the entry's size field is 32-bit.
    listing.entries.emplace_back(
        GroupEntry{"Palette.dat", static_cast<std::int32_t>(std::min<std::size_t>(data.size(), INT32_MAX)), 0});
    std::size_t asked = 0;
    // Stands in for reading the entry. It records the limit asked for, hands out at most that many
    // bytes, and sets cut when more existed.
    const GroupPalette group = FindGroupPalette(listing, [&](const EntryLocation&, std::size_t limit) {
        asked = limit;
        EntryBytes bytes;
        bytes.bytes.assign(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(std::min(limit, data.size())));
        bytes.cut = data.size() > limit;
        return bytes;
    });
    if (asked != kPaletteBytes) Fail("palette read not limited to 768 bytes");
    // Fallback must be set exactly when the direct parse found no palette; the colours are then
    // the grayscale ramp.
    if (group.fallback != !palette.has_value()) Fail("fallback flag wrong");
    if (palette && group.colours != *palette) Fail("group palette differs");
    if (!palette && group.colours != GrayscaleRamp()) Fail("fallback is not the ramp");
}

}  // namespace

// Both checks see the same bytes independently; either one aborts on a broken rule.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    CheckArt(bytes);
    CheckPalette(bytes);
    return 0;
}
