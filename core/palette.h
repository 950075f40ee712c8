#pragma once
// The 256-colour palette of the games' data: 768 bytes, one red, green, blue
// triplet per index, each component 0 to 63.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "entry_bytes.h"
#include "group_listing.h"

namespace quarvo {

inline constexpr std::size_t kPaletteColours = 256;
inline constexpr std::size_t kPaletteBytes = 3 * kPaletteColours;
inline constexpr std::string_view kGroupPaletteName = "PALETTE.DAT";

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

using Palette = std::array<Rgb, kPaletteColours>;

// One 0-63 component as 0-255: v * 255 / 63, truncated. A component above 63
// cannot come from the format; it is clamped to 63 (full intensity) rather
// than wrapped, so a stray bit shows as a bright colour, not a dark one.
std::uint8_t ScalePaletteComponent(std::uint8_t v);

// The palette in the first 768 bytes; nothing when there are fewer.
std::optional<Palette> ParsePalette(std::span<const std::uint8_t> bytes);

// Index i as the grey (i, i, i): the stand-in when a group has no palette.
Palette GrayscaleRamp();

// True for PALETTE.DAT in any letter case (ASCII letters folded).
bool IsGroupPaletteName(std::string_view rawName);

// A group's palette and where it came from.
struct GroupPalette {
    Palette colours = GrayscaleRamp();
    bool fallback = true;  // no usable PALETTE.DAT: the grayscale ramp
};

// The palette of a group: the first 768 bytes of the first entry, in directory
// order, named PALETTE.DAT in any case. Only that first entry is looked at. An
// entry that does not hold 768 bytes (a shorter entry, or one the file cuts
// short) counts as no palette, since a partial palette would colour some
// indices and leave the rest undefined; the grayscale ramp is used instead.
// File errors of the reader come as FileException.
GroupPalette FindGroupPalette(const GroupListing& listing, const EntryByteReader& read);
GroupPalette FindGroupPalette(const GroupListing& listing, GroupFile& file);

}  // namespace quarvo
