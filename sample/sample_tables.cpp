/*
 * Derives the shade and translucency tables of PALETTE.DAT, and the remaps and tinted palettes of
 * LOOKUP.DAT, from a 768-byte palette of 0..63 components. Every derived colour comes from a
 * nearest-colour search that skips index 255. The two table builders join the per-entry functions'
 * results in file order.
 */
#include "sample_tables.h"

#include <cstdlib>

namespace quarvo::sample {
namespace {

// The nearest colour of the palette to (r, g, b), index 255 (the clear
// index of the tiles) left out.
unsigned char Nearest(const Bytes& palette, int r, int g, int b) {
    // Squared RGB distance with strict less-than, so ties go to the lowest index. 1 << 30 exceeds
    // any distance these calls produce, so entry 0 is always taken first.
    int best = 0, bestDistance = 1 << 30;
    for (int i = 0; i < 255; ++i) {
        const int dr = palette[std::size_t(3 * i)] - r, dg = palette[std::size_t(3 * i + 1)] - g,
                  db = palette[std::size_t(3 * i + 2)] - b;
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return static_cast<unsigned char>(best);
}

int Component(const Bytes& palette, int index, int c) { return palette[std::size_t(3 * index + c)]; }

}  // namespace

unsigned char SampleShade(const Bytes& palette, int shade, int index) {
    // 255 maps to itself in every shade, so the clear index stays clear.
    if (index == 255) return 255;
    // Integer darkening: a component of 63 at shade 8 becomes 63 * 24 / 32 = 47. Shade 0 keeps the
    // colour, though a duplicate colour at a lower index is returned in its place.
    const auto dark = [&](int c) { return Component(palette, index, c) * (kSampleShades - shade) / kSampleShades; };
    return Nearest(palette, dark(0), dark(1), dark(2));
}

unsigned char SampleBlend(const Bytes& palette, int source, int destination) {
    // Truncated mean: 40 and 25 give 32.
    const auto mean = [&](int c) { return (Component(palette, source, c) + Component(palette, destination, c)) / 2; };
    return Nearest(palette, mean(0), mean(1), mean(2));
}

Bytes SamplePaletteTables(const Bytes& palette) {
    // Only the first 768 bytes are copied, so the palette must hold at least that many.
    Bytes b(palette.begin(), palette.begin() + 768);
    // The shade count as two little-endian bytes, 32 then 0.
    b.push_back(static_cast<unsigned char>(kSampleShades));
    b.push_back(0);
    for (int shade = 0; shade < kSampleShades; ++shade)
        for (int i = 0; i < 256; ++i) b.push_back(SampleShade(palette, shade, i));
    for (int s = 0; s < 256; ++s)
        for (int d = 0; d < 256; ++d) b.push_back(SampleBlend(palette, s, d));
    // The trailing bytes run from 0xA0 up to 0xC4. The total is 768 + 2 + 8192 + 65536 + 37 =
    // 74535 bytes.
    for (int i = 0; i < kSampleTrailingBytes; ++i) b.push_back(static_cast<unsigned char>(0xA0 + i));
    return b;
}

std::int8_t SampleRemapPalette(int remap) {
    static const std::int8_t numbers[kSampleRemaps] = {1, 6, 7, 8, 21, -2};
    // remap must lie in 0..5.
    return numbers[remap];
}

unsigned char SampleRemap(int remap, int index) {
    if (index == 255) return 255;
    // The palette is read as sixteen ramps of sixteen entries.
    const int ramp = index / 16, shade = index % 16;
    // The ramps of the sample palette: 0 grey, 1 red, 4 green, 7 blue.
    static const int toRamp[4] = {1, 4, 7, 0};
    // Remaps 0-3 keep the shade and move it to another ramp: remap 1 sends 37 (ramp 2, shade 5) to
    // 4 * 16 + 5 = 69.
    if (remap < 4) return static_cast<unsigned char>(toRamp[remap] * 16 + shade);
    // 35 (ramp 2, shade 3) becomes 2 * 16 + 12 = 44.
    if (remap == 4) return static_cast<unsigned char>(ramp * 16 + 15 - shade);  // light for dark
    // Remap 5 and above leave the index unchanged.
    return static_cast<unsigned char>(index);
}

Bytes SampleLookupPalette(const Bytes& palette, int p) {
    Bytes b(palette.begin(), palette.begin() + 768);
    for (std::size_t i = 0; i < b.size(); i += 3) {
        const int r = b[i], g = b[i + 1], bl = b[i + 2], grey = (r + g + bl) / 3;
        int out[3] = {r, g, bl};
        switch (p) {
        // (40, 40, 40) under water becomes (20, 30, 51).
        case 0: out[0] = r / 2; out[1] = g * 3 / 4; out[2] = (bl + 63) / 2; break;  // under water
        case 1: out[0] = 0; out[1] = grey; out[2] = 0; break;                      // night vision
        case 2: out[0] = (r + 63) / 2; out[1] = g / 2; out[2] = bl / 2; break;      // pain
        case 3: out[0] = r / 3; out[1] = g / 3; out[2] = bl / 3; break;             // dark
        // Any p other than 0-3 takes this case.
        default: out[0] = out[1] = out[2] = 63 - grey; break;                       // negative
        }
        for (int c = 0; c < 3; ++c) b[i + std::size_t(c)] = static_cast<unsigned char>(out[c]);
    }
    return b;
}

Bytes SampleLookupTables(const Bytes& palette) {
    // One count byte, then each remap's palette number (-2 is stored as 254) and its 256 entries,
    // then five palettes: 1 + 6 * 257 + 5 * 768 = 5383 bytes.
    Bytes b = {static_cast<unsigned char>(kSampleRemaps)};
    for (int r = 0; r < kSampleRemaps; ++r) {
        b.push_back(static_cast<unsigned char>(SampleRemapPalette(r)));
        for (int i = 0; i < 256; ++i) b.push_back(SampleRemap(r, i));
    }
    for (int p = 0; p < kSampleLookupPalettes; ++p) {
        const Bytes made = SampleLookupPalette(palette, p);
        b.insert(b.end(), made.begin(), made.end());
    }
    return b;
}

}  // namespace quarvo::sample
