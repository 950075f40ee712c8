#pragma once
// The games' palette tables, little-endian.
// PALETTE.DAT: 768 bytes of palette (0-63), int16 shade count, that many
// 256-byte shade tables, then the 65,536-byte translucency table indexed
// [source * 256 + destination]; bytes after it are not part of the tables.
// LOOKUP.DAT: a count byte, that many {signed palette number, 256-byte
// colour remap}, then five 768-byte palettes (0-63).

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "palette.h"

namespace quarvo {

inline constexpr std::size_t kShadeTableBytes = 256;
inline constexpr std::size_t kTranslucencyBytes = 256 * 256;
inline constexpr std::size_t kLookupPaletteCount = 5;
inline constexpr std::string_view kLookupTablesName = "LOOKUP.DAT";

using ColourMap = std::array<std::uint8_t, 256>;

// The first problem met; what came before it is kept.
enum class TablesDamage {
    None,
    ShortPalette,            // fewer than 768 bytes: nothing else can be read
    NegativeShadeCount,      // the count is below 0: the tables after it cannot be found
    TruncatedShades,         // fewer shade tables than the count says
    TruncatedTranslucency,   // the translucency table is missing or cut short
    MissingRemapCount,       // LOOKUP.DAT is empty
    TruncatedRemaps,         // fewer remaps than the count byte says
    TruncatedPalettes,       // fewer than five palettes after the remaps
};

// A few words on the damage, for the viewer and the tool ("" for None).
std::string_view TablesDamageText(TablesDamage damage);

struct PaletteTables {
    Palette palette{};               // valid unless ShortPalette
    bool hasShadeCount = false;      // false: the entry is a bare palette
    std::int32_t declaredShades = 0; // as stored
    std::vector<ColourMap> shades;   // the shade tables read in full
    // The translucency table's bytes, 65,536 when whole; fewer when cut short.
    std::vector<std::uint8_t> translucency;
    std::size_t trailingBytes = 0;   // after the translucency table
    TablesDamage damage = TablesDamage::None;

    bool Damaged() const { return damage != TablesDamage::None; }
    // True when the entry holds more than a palette.
    bool HasTables() const { return hasShadeCount; }
    // Translucency table entry, or nothing when that part is missing.
    const std::uint8_t* Blend(std::uint8_t source, std::uint8_t destination) const {
        const std::size_t at = std::size_t(source) * 256 + destination;
        return at < translucency.size() ? &translucency[at] : nullptr;
    }
};

// Reads PALETTE.DAT held in memory. Never fails; memory is bounded by the
// data's size whatever the count says. A bare 768-byte palette is no damage.
PaletteTables ReadPaletteTables(std::span<const std::uint8_t> data);

struct LookupRemap {
    std::int8_t palette = 0;  // the palette number it is stored for
    ColourMap map{};
};

struct LookupTables {
    std::size_t declaredRemaps = 0;
    std::vector<LookupRemap> remaps;  // read in full, in file order
    std::vector<Palette> palettes;    // at most five, read in full
    std::size_t trailingBytes = 0;
    TablesDamage damage = TablesDamage::None;

    bool Damaged() const { return damage != TablesDamage::None; }
};

LookupTables ReadLookupTables(std::span<const std::uint8_t> data);

// True for LOOKUP.DAT in any letter case (ASCII letters folded).
bool IsLookupTablesName(std::string_view rawName);

// An RGBA picture, row-major, 4 bytes a pixel.
struct RgbaPicture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

// One pixel per table entry: row r, column i in colours[maps[r][i]].
RgbaPicture ColourMapsPicture(std::span<const ColourMap> maps, const Palette& colours);
// The translucency table, 256 x 256: row s, column d is the colour of
// [s * 256 + d]; entries that are missing are left clear (alpha 0).
RgbaPicture TranslucencyPicture(const PaletteTables& tables);
// The palette as one row of 256 pixels.
RgbaPicture PaletteRowPicture(const Palette& colours);

}  // namespace quarvo
