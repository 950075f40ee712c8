// Writes the bundled sample group: a small group with entries of all twelve
// categories, named as the games name theirs. The ART files and palettes hold
// real tiles and colours for the built-in viewers, the sounds and music real
// audio for the players (sample_sounds.cpp); the other contents are filler
// that Quarvo only copies. Usage: make_sample_group OUT
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "sample_sounds.h"

namespace {

using Bytes = std::vector<unsigned char>;
constexpr double kPi = 3.14159265358979323846;

void PutLe(Bytes& b, std::uint32_t v, int width) {
    for (int i = 0; i < width; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Deterministic filler so the data looks like data, not zeros.
Bytes Noise(std::size_t n, std::uint32_t seed) {
    Bytes b(n);
    for (auto& c : b) {
        seed = seed * 1103515245u + 12345u;
        c = static_cast<unsigned char>(seed >> 16);
    }
    return b;
}

// The palette: sixteen ramps of sixteen shades, each from near black through
// its hue to a pale tint, components 0-63. Index 255 is the transparent
// index of the tiles; it gets a loud magenta so a stray use shows.
struct Hue {
    int r, g, b;
};

Bytes DesignedPalette() {
    const Hue hues[16] = {
        {63, 63, 63}, {60, 8, 6},   {63, 32, 4},  {63, 56, 10}, {14, 48, 10}, {6, 46, 40},
        {12, 36, 63}, {10, 12, 50}, {36, 14, 56}, {63, 18, 44}, {40, 24, 12}, {60, 44, 34},
        {40, 44, 14}, {30, 36, 46}, {52, 46, 34}, {63, 40, 20},
    };
    Bytes b;
    for (const Hue& h : hues) {
        for (int k = 0; k < 16; ++k) {
            // Shades 0-11 rise from dark to the hue, 12-15 blend towards white.
            const auto shade = [k](int c) { return k < 12 ? c * (k + 1) / 12 : c + (63 - c) * (k - 11) / 8; };
            b.push_back(static_cast<unsigned char>(shade(h.r)));
            b.push_back(static_cast<unsigned char>(shade(h.g)));
            b.push_back(static_cast<unsigned char>(shade(h.b)));
        }
    }
    b[765] = 63; b[766] = 0; b[767] = 63;
    return b;
}

// The same colours washed towards red, like a palette for a flash of pain.
Bytes RedWashPalette() {
    Bytes b = DesignedPalette();
    for (std::size_t i = 0; i < b.size(); i += 3) {
        b[i] = static_cast<unsigned char>((b[i] + 63) / 2);
        b[i + 1] = static_cast<unsigned char>(b[i + 1] / 2);
        b[i + 2] = static_cast<unsigned char>(b[i + 2] / 2);
    }
    return b;
}

enum Ramp { Grey, Red, Orange, Yellow, Green, Teal, Sky, Blue, Purple, Pink, Brown, Skin, Olive, Slate, Sand, Fire };
constexpr int kClear = 255;

// Palette index of shade 0-15 of a ramp.
int Shade(int ramp, int shade) { return ramp * 16 + (shade < 0 ? 0 : shade > 15 ? 15 : shade); }

struct Tile {
    int width, height;
    std::int32_t animation;
    Bytes columns;  // as the ART format stores pixels: column by column
};

template <typename PixelFn>
Tile Draw(int width, int height, std::int32_t animation, PixelFn pixel) {
    Tile t{width, height, animation, {}};
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) t.columns.push_back(static_cast<unsigned char>(pixel(x, y)));
    return t;
}

// An ART file: header, widths, heights, animation fields, then the pixels.
Bytes Art(int first, const std::vector<Tile>& tiles) {
    Bytes b;
    const int last = first + static_cast<int>(tiles.size()) - 1;
    PutLe(b, 1, 4); PutLe(b, static_cast<std::uint32_t>(tiles.size()), 4); PutLe(b, first, 4); PutLe(b, last, 4);
    for (const Tile& t : tiles) PutLe(b, static_cast<std::uint32_t>(t.width), 2);
    for (const Tile& t : tiles) PutLe(b, static_cast<std::uint32_t>(t.height), 2);
    for (const Tile& t : tiles) PutLe(b, static_cast<std::uint32_t>(t.animation), 4);
    for (const Tile& t : tiles) b.insert(b.end(), t.columns.begin(), t.columns.end());
    return b;
}

// A shaded ball lit from the upper left, clear around it.
Tile Ball(int size, int ramp) {
    return Draw(size, size, 0, [=](int x, int y) {
        const double c = (size - 1) / 2.0, r = size / 2.0 - 0.5;
        const double dx = x - c, dy = y - c;
        if (dx * dx + dy * dy > r * r) return kClear;
        const double lx = x - c * 0.6, ly = y - c * 0.6;  // from the highlight
        return Shade(ramp, 14 - static_cast<int>(std::sqrt(lx * lx + ly * ly) * 13 / (size * 0.9)));
    });
}

// Brick courses with grey mortar, every other course shifted by half a brick.
Tile Bricks(int width, int height) {
    return Draw(width, height, 0, [](int x, int y) {
        const int course = y / 8, shifted = x + (course % 2) * 8;
        if (y % 8 == 7 || shifted % 16 == 15) return Shade(Grey, 5);
        const int brick = course * 7 + shifted / 16;
        return Shade(Brown, 6 + brick * 5 % 4 - (y % 8 == 0 ? 0 : 1) + (shifted % 16 == 0 ? 2 : 0));
    });
}

// A small fir: a brown trunk under three layers of green, clear around it.
Tile Tree(int width, int height) {
    return Draw(width, height, 0, [=](int x, int y) {
        const int mid = width / 2;
        if (y >= height - 12) return x >= mid - 2 && x < mid + 2 ? Shade(Brown, x == mid - 2 ? 9 : 6) : kClear;
        const int layer = y % 12, half = 1 + layer * (mid - 2) / 11 + y / 12;
        if (x < mid - half || x >= mid + half) return kClear;
        return Shade(Green, 6 + layer / 2 - (x >= mid ? 2 : 0));
    });
}

// A five-pointed star in yellow, brighter at its centre.
Tile Star(int size, std::int32_t animation) {
    return Draw(size, size, animation, [=](int x, int y) {
        const double c = (size - 1) / 2.0, dx = x - c, dy = y - c;
        const double d = std::sqrt(dx * dx + dy * dy), a = std::atan2(dx, -dy);
        // 0 at a point, 1 at a notch between two points.
        const double t = std::fabs(std::fmod(a * 5 / (2 * kPi) + 10.5, 1.0) - 0.5) * 2;
        if (d > size * (0.48 - 0.26 * t)) return kClear;
        return Shade(Yellow, 15 - static_cast<int>(d * 16 / size));
    });
}

// Every palette index once, 16 by 16, row by row; 255 is clear.
Tile Swatches() {
    return Draw(16, 16, 0, [](int x, int y) { return y * 16 + x; });
}

// A sweep through the bright ramps, darker towards the bottom.
Tile Rainbow(int width, int height) {
    return Draw(width, height, 0, [=](int x, int y) {
        const int ramps[] = {Red, Orange, Yellow, Green, Teal, Sky, Blue, Purple, Pink};
        return Shade(ramps[x * 9 / width], 15 - y * 12 / height);
    });
}

// Diagonal warning stripes.
Tile Stripes(int size) {
    return Draw(size, size, 0, [](int x, int y) { return (x + y) / 6 % 2 ? Shade(Grey, 1) : Shade(Yellow, 10); });
}

// A ring, clear inside and out.
Tile Ring(int size, int ramp) {
    return Draw(size, size, 0, [=](int x, int y) {
        const double c = (size - 1) / 2.0, dx = x - c, dy = y - c, d = std::sqrt(dx * dx + dy * dy);
        if (d > size / 2.0 - 0.5 || d < size / 4.0) return kClear;
        return Shade(ramp, 9 - static_cast<int>(dy * 8 / size));
    });
}

// A white arrow pointing right on a green sign.
Tile Arrow(int width, int height) {
    return Draw(width, height, 0, [=](int x, int y) {
        const int head = width - height;
        const double off = std::fabs(y - (height - 1) / 2.0);
        const bool shaft = x >= 3 && x < head && off < 3;
        const bool tip = x >= head && x < width - 2 && off <= (width - 2 - x) * (height / 2.0 - 1) / (width - 2 - head);
        return shaft || tip ? Shade(Grey, 15) : Shade(Green, x == 0 || y == 0 ? 9 : 5);
    });
}

struct Entry {
    std::string name;
    Bytes data;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.GRP\n", argv[0]);
        return 2;
    }
    const std::vector<Entry> entries = {
        {"GAME.CON", Text("// sample script\ndefine SAMPLE_HEALTH 100\n")},
        {"DEFS.CON", Text("define SAMPLE_DELAY 768\ndefine SAMPLE_RADIUS 2500\n")},
        {"USER.CON", Text("define SAMPLE_WEIGHT 176\n")},
        {"PALETTE.DAT", DesignedPalette()},
        {"LOOKUP.DAT", Noise(5000, 3)},
        {"TABLES.DAT", Noise(8448, 5)},
        {"TILES001.ART", Art(256, {Arrow(32, 16), Ring(24, Sky), Ball(8, Red)})},
        {"TILES000.ART", Art(0, {Ball(32, Red), Bricks(64, 32), Tree(16, 48), Tile{0, 0, 0, {}},
                                    Star(32, 0x0103), Swatches()})},
        {"tiles002.art", Art(512, {Rainbow(48, 24), Stripes(32)})},
        {"E1L2.MAP", Noise(41234, 12)},
        {"E1L1.MAP", Noise(38101, 11)},
        {"e1l3.map", Noise(40007, 13)},
        {"_ZOO.MAP", Noise(12000, 14)},
        {"GRABBAG.MID", quarvo::sample::SampleAudioEntry("GRABBAG.MID")},
        {"STALKER.MID", quarvo::sample::SampleAudioEntry("STALKER.MID")},
        {"PISTOL.VOC", quarvo::sample::SampleAudioEntry("PISTOL.VOC")},
        {"JUMPLAND.WAV", quarvo::sample::SampleAudioEntry("JUMPLAND.WAV")},
        {"AMB81B.VOC", quarvo::sample::SampleAudioEntry("AMB81B.VOC")},
        {"DOOR1.WAV", quarvo::sample::SampleAudioEntry("DOOR1.WAV")},
        {"LOGO.ANM", Noise(20000, 21)},
        {"CINEOV2.ANM", Noise(18000, 22)},
        {"DEMO1.DMO", Noise(9000, 31)},
        {"DEMO2.DMO", Noise(7000, 32)},
        {"BONUS.PAL", RedWashPalette()},
        {"RED.KVX", Noise(2048, 41)},
        {"CREDITS.TXT", Text("Sample group made for Quarvo.\r\n")},
        {"README", Text("A name without an extension lands in Miscellaneous Files.\r\n")},
        {"SETUP.CFG", Text("[Screen Setup]\r\nScreenMode = 1\r\n")},
        {"LIGHT.BIN", Noise(1024, 51)},
    };

    Bytes out = Text("Quillobranth");
    PutLe(out, static_cast<std::uint32_t>(entries.size()), 4);
    for (const Entry& e : entries) {
        std::string field = e.name;
        field.resize(12, '\0');
        out.insert(out.end(), field.begin(), field.end());
        PutLe(out, static_cast<std::uint32_t>(e.data.size()), 4);
    }
    for (const Entry& e : entries) out.insert(out.end(), e.data.begin(), e.data.end());

    std::FILE* f = std::fopen(argv[1], "wb");
    if (!f || std::fwrite(out.data(), 1, out.size(), f) != out.size() || std::fclose(f) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
