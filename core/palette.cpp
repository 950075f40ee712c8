/*
 * Turns the games' 0-63 palette bytes into 0-255 colours and finds a group's palette.
 * FindGroupPalette takes the first entry named PALETTE.DAT in listing order, reads 768 bytes of it
 * through the reader and parses them.
 */
#include "palette.h"

#include <algorithm>

#include "name_order.h"

namespace quarvo {

std::uint8_t ScalePaletteComponent(std::uint8_t v) {
    // Multiplying before dividing keeps the result exact up to the final truncation: 32 gives 32 *
    // 255 / 63 = 8160 / 63 = 129, and 63 gives 255.
    return static_cast<std::uint8_t>(std::min<unsigned>(v, 63) * 255 / 63);
}

std::optional<Palette> ParsePalette(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kPaletteBytes) return std::nullopt;
    Palette palette;
    for (std::size_t i = 0; i < kPaletteColours; ++i)
        palette[i] = {ScalePaletteComponent(bytes[3 * i]), ScalePaletteComponent(bytes[3 * i + 1]),
                      ScalePaletteComponent(bytes[3 * i + 2])};
    return palette;
}

Palette GrayscaleRamp() {
    Palette palette;
    for (std::size_t i = 0; i < kPaletteColours; ++i) {
        const auto v = static_cast<std::uint8_t>(i);
        palette[i] = {v, v, v};
    }
    return palette;
}

bool IsGroupPaletteName(std::string_view rawName) {
    return EqualIgnoringAsciiCase(rawName, kGroupPaletteName);
}

GroupPalette FindGroupPalette(const GroupListing& listing, const EntryByteReader& read) {
    const auto found = std::ranges::find_if(listing.entries, [](const ListedEntry& e) { return IsGroupPaletteName(e.Name()); });
    // Both failures return a default GroupPalette, which its initializers make the grayscale ramp
    // with fallback set.
    if (found == listing.entries.end()) return {};
    // Only 768 bytes are asked for, so a shorter reply makes ParsePalette return nothing.
    const std::optional<Palette> palette = ParsePalette(read(found->Location(), kPaletteBytes).bytes);
    if (!palette) return {};
    return {*palette, false};
}

GroupPalette FindGroupPalette(const GroupListing& listing, GroupFile& file) {
    return FindGroupPalette(listing, GroupFileReader(file));
}

}  // namespace quarvo
