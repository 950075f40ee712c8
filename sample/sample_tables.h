#pragma once
// The sample group's palette tables (PALETTE.DAT with its shade and
// translucency tables, LOOKUP.DAT), made from the sample palette. The tests
// read the group back and compare with these same functions.

#include <cstdint>
#include <vector>

namespace quarvo::sample {

using Bytes = std::vector<unsigned char>;

inline constexpr int kSampleShades = 32;
inline constexpr int kSampleTrailingBytes = 37;
inline constexpr int kSampleRemaps = 6;
inline constexpr int kSampleLookupPalettes = 5;

// Entry i of shade table k of the palette (768 bytes, 0-63): the colour
// nearest to colour i darkened by k / 32 (0 the colour itself).
unsigned char SampleShade(const Bytes& palette, int shade, int index);
// Translucency entry [source * 256 + destination]: the colour nearest to the
// two colours' mean.
unsigned char SampleBlend(const Bytes& palette, int source, int destination);
// PALETTE.DAT: the palette, the count, the shade tables, the translucency
// table, and kSampleTrailingBytes bytes after it as real files have.
Bytes SamplePaletteTables(const Bytes& palette);

// The palette number stored with remap r, and entry i of that remap.
std::int8_t SampleRemapPalette(int remap);
unsigned char SampleRemap(int remap, int index);
// LOOKUP.DAT's palette p (0-4) made from the sample palette, 768 bytes.
Bytes SampleLookupPalette(const Bytes& palette, int p);
// LOOKUP.DAT: the count, the remaps, the five palettes.
Bytes SampleLookupTables(const Bytes& palette);

}  // namespace quarvo::sample
