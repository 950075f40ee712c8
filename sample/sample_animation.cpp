/*
 * Draws eight 320 by 200 palette pictures of a ball crossing a landscape, encodes each change
 * between two of them as a run-skip-dump delta, and packs the records into a paged animation
 * container. Draw turns a Scene into palette indices that refer to the Ramps palette.
 * EncodeRunSkipDump compares two pictures and calls EmitSkip, EmitRun and EmitDump, which choose
 * short or long codes and tally them in a DeltaOperations. AnimationRecord wraps each body, and
 * WriteAnimationFile lays out the header, palette, page table and pages. MakeSampleAnimation runs
 * these steps in order and feeds every delta's tally into the one counter it returns.
 */
#include "sample_animation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>

namespace quarvo::sample {

namespace {

constexpr int kWidth = 320, kHeight = 200;
// Each page but the last is padded to exactly this size, and no page may be larger.
constexpr std::size_t kPageBytes = 65536;

void PutLe(Bytes& b, std::uint32_t v, int width) {
    for (int i = 0; i < width; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutText(Bytes& b, const char* four) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(four[i]));
}

// Sixteen ramps of sixteen shades, dark to light, 0-255.
std::array<std::array<std::uint8_t, 3>, 256> Ramps() {
    const int hues[16][3] = {
        {255, 255, 255}, {240, 40, 30}, {250, 130, 20}, {255, 225, 40}, {60, 190, 50},  {30, 180, 160},
        {70, 150, 250},  {40, 50, 200}, {150, 60, 220}, {250, 70, 180}, {160, 100, 50}, {240, 180, 140},
        {160, 175, 60},  {120, 145, 185}, {210, 185, 135}, {255, 160, 80},
    };
    std::array<std::array<std::uint8_t, 3>, 256> palette{};
    for (int h = 0; h < 16; ++h)
        for (int k = 0; k < 16; ++k)
            for (int c = 0; c < 3; ++c) {
                // Shades 0-11 scale the hue up from dark, reaching the hue itself at shade 11.
                // Shades 12-15 move towards white and get halfway at 15: for a red component of
                // 240, shade 15 gives 240 + 15 * 4 / 8 = 247.
                const int v = k < 12 ? hues[h][c] * (k + 1) / 12 : hues[h][c] + (255 - hues[h][c]) * (k - 11) / 8;
                palette[16 * h + k][c] = static_cast<std::uint8_t>(v);
            }
    return palette;
}

// Each value is a row of the hue table in Ramps, so Shade(Sky, k) is index 96 + k.
enum Ramp { Red = 1, Yellow = 3, Green = 4, Sky = 6, Purple = 8, Pink = 9 };
// The clamp keeps the index inside the ramp, so lighting formulas that overshoot get the ramp's
// darkest or lightest entry.
std::uint8_t Shade(int ramp, int shade) { return static_cast<std::uint8_t>(ramp * 16 + std::clamp(shade, 0, 15)); }

// Each flag adds a feature at a fixed place, so that the delta into that frame uses one particular
// operation.
struct Scene {
    int ballX = 30;
    bool banner = false;    // one colour across the sky: a long run
    bool gradient = false;  // colours changing at every pixel: a long dump
    bool stars = false;     // single pixels apart: short skips
};

constexpr int kBallY = 80, kBallRadius = 7, kBannerY = 24, kBannerLeft = 10, kBannerRight = 310;

// Below row 150 the ground is a checker of 16-pixel columns and 10-row bands. Above it a sun of
// radius 18 centred at (262, 44) sits over a sky whose shade rises from 4 at the top to 13 at row
// 149, for example 5 on the banner row 24.
std::uint8_t Background(int x, int y) {
    if (y >= 150) return Shade(Green, (x / 16 + y / 10) % 2 ? 5 : 8);
    const double dx = x - 262, dy = y - 44, d = std::sqrt(dx * dx + dy * dy);
    if (d <= 18) return Shade(Yellow, 15 - static_cast<int>(d / 3));
    return Shade(Sky, 4 + y * 10 / 150);
}

// Layers are painted in order, so the ball, drawn last, covers the banner and stars where they
// meet. The banner spans 300 pixels, x 10 to 309 on row 24.
Bytes Draw(const Scene& scene) {
    Bytes picture(static_cast<std::size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            std::uint8_t c = Background(x, y);
            if (y == kBannerY && x >= kBannerLeft && x < kBannerRight) {
                if (scene.banner) c = Shade(Purple, 9);
                // The gradient cycles through all sixteen pink shades, so no two neighbours match
                // and the encoder finds no run to use.
                if (scene.gradient) c = static_cast<std::uint8_t>(Shade(Pink, 0) + x % 16);
            }
            // Stars every 20 pixels leave 19 unchanged bytes between changes, and each gap becomes
            // one short skip.
            if (scene.stars && y == 8 && x % 20 == 5) c = Shade(0, 15);
            const double dx = x - scene.ballX, dy = y - kBallY;
            if (dx * dx + dy * dy <= kBallRadius * kBallRadius) {
                const double lx = dx + 3, ly = dy + 3;  // lit from the upper left
                // The shade falls with distance from a point 3 pixels up and left of the centre,
                // one step for about every 0.83 pixels.
                c = Shade(Red, 14 - static_cast<int>(std::sqrt(lx * lx + ly * ly) * 1.2));
            }
            picture[static_cast<std::size_t>(y) * kWidth + x] = c;
        }
    return picture;
}

// A short run is byte 0, the count, then the value, for counts 1-255. Longer runs are 0x80
// followed by a word with its top two bits set and a count up to 16,383, so the 300-byte banner
// becomes 0x80, 0xC12C, value. Counts past 16,383 loop, ending in a short run once 255 or fewer
// remain.
void EmitRun(Bytes& out, std::size_t count, std::uint8_t value, DeltaOperations& used) {
    while (count > 0) {
        if (count <= 255) {
            out.insert(out.end(), {0, static_cast<std::uint8_t>(count), value});
            ++used.shortRun;
            return;
        }
        const std::size_t c = std::min<std::size_t>(count, 0x3FFF);
        out.push_back(0x80);
        PutLe(out, static_cast<std::uint32_t>(0xC000 | c), 2);
        out.push_back(value);
        ++used.longRun;
        count -= c;
    }
}

// A short dump is a count byte of 1-127 followed by the bytes. A longer one is 0x80 followed by a
// word with top bits 10 and a count up to 16,383. Counts over 127 are taken in long chunks until
// 127 or fewer remain, and those go as one short dump.
void EmitDump(Bytes& out, const std::uint8_t* from, std::size_t count, DeltaOperations& used) {
    while (count > 0) {
        const std::size_t c = std::min<std::size_t>(count, count <= 127 ? 127 : 0x3FFF);
        if (count <= 127) {
            out.push_back(static_cast<std::uint8_t>(c));
            ++used.shortDump;
        } else {
            out.push_back(0x80);
            PutLe(out, static_cast<std::uint32_t>(0x8000 | c), 2);
            ++used.longDump;
        }
        out.insert(out.end(), from, from + c);
        from += c;
        count -= c;
    }
}

// A short skip is the single byte 0x80 | count, for counts 1-127. A longer one is 0x80 followed by
// a word with the top bit clear and a count up to 32,767. The top bits of the long word therefore
// tell skip, dump and run apart. The count here is never zero, so 0x80 0 0 stays free as the end
// marker.
void EmitSkip(Bytes& out, std::size_t count, DeltaOperations& used) {
    while (count > 0) {
        if (count <= 127) {
            out.push_back(static_cast<std::uint8_t>(0x80 | count));
            ++used.shortSkip;
            return;
        }
        const std::size_t c = std::min<std::size_t>(count, 0x7FFF);
        out.push_back(0x80);
        PutLe(out, static_cast<std::uint32_t>(c), 2);
        ++used.longSkip;
        count -= c;
    }
}

// The length of the stretch of equal values starting at `i`, within `end`.
std::size_t RunAt(const Bytes& to, std::size_t i, std::size_t end) {
    // The result is at least 1 whenever i < end.
    std::size_t r = i;
    while (r < end && to[r] == to[i]) ++r;
    return r - i;
}

}  // namespace

// Extra bytes are padded to an even length, so three extra bytes take four. When flags is zero the
// count and the extra bytes are left out and extra is ignored.
Bytes AnimationRecord(std::uint16_t bodyType, const Bytes& body, std::uint8_t flags, const Bytes& extra) {
    Bytes b;
    b.reserve(8 + extra.size() + body.size());
    b.push_back('B');
    b.push_back(flags);
    if (flags != 0) {
        PutLe(b, static_cast<std::uint32_t>(extra.size()), 2);
        b.insert(b.end(), extra.begin(), extra.end());
        if (extra.size() % 2) b.push_back(0);
    }
    PutLe(b, bodyType, 2);
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

Bytes WriteAnimationFile(const AnimationLayout& layout) {
    // These totals across all pages give the header's record count and the largest number of
    // records on any one page.
    std::uint32_t records = 0;
    std::size_t mostPerPage = 0;
    for (const AnimationPageContent& page : layout.pages) {
        records += static_cast<std::uint32_t>(page.records.size());
        mostPerPage = std::max(mostPerPage, page.records.size());
    }
    Bytes b;
    PutText(b, "LPF ");
    PutLe(b, 256, 2);
    PutLe(b, static_cast<std::uint32_t>(layout.pages.size()), 2);
    PutLe(b, records, 4);
    PutLe(b, static_cast<std::uint32_t>(mostPerPage), 2);
    PutLe(b, 1280, 2);
    PutText(b, "ANIM");
    PutLe(b, layout.width, 2);
    PutLe(b, layout.height, 2);
    // variant, version, last delta flags, pixel type, highest body type,
    // other and bitmap records per frame
    b.insert(b.end(), {0, 0, layout.hasLastDelta, layout.lastDeltaValid, 0, 1, 0, 1});
    b.resize(b.size() + 32);  // record types
    PutLe(b, layout.frameCount, 4);
    PutLe(b, layout.framesPerSecond, 2);
    // The fixed header ends at byte 256. The palette follows as 256 four-byte entries in blue,
    // green, red order, ending at byte 1,280.
    b.resize(256);  // padding and colour cycling
    for (const auto& c : layout.palette) b.insert(b.end(), {c[2], c[1], c[0], 0});

    // Each page begins with a copy of its six-byte table entry, then a zero word, one size word
    // per record, and the records. The entry's byte count covers the records only.
    std::vector<Bytes> pages;
    for (const AnimationPageContent& page : layout.pages) {
        std::size_t bytes = 0;
        for (const Bytes& r : page.records) bytes += r.size();
        Bytes entry;
        PutLe(entry, page.firstRecord, 2);
        PutLe(entry, static_cast<std::uint32_t>(page.records.size()), 2);
        PutLe(entry, static_cast<std::uint32_t>(bytes), 2);
        b.insert(b.end(), entry.begin(), entry.end());
        Bytes data = entry;
        PutLe(data, 0, 2);
        for (const Bytes& r : page.records) PutLe(data, static_cast<std::uint32_t>(r.size()), 2);
        for (const Bytes& r : page.records) data.insert(data.end(), r.begin(), r.end());
        if (data.size() > kPageBytes) throw std::length_error("an animation page holds more than 65,536 bytes");
        pages.push_back(std::move(data));
    }
    // Pads the page table to 1,536 bytes after the palette, room for 256 six-byte entries, so the
    // first page starts at byte 2,816.
    b.resize(2816);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        b.insert(b.end(), pages[i].begin(), pages[i].end());
        // Because padding goes only between pages, each page starts at 2,816 plus a multiple of
        // 65,536, and the last page keeps its own size.
        if (i + 1 < pages.size()) b.resize(b.size() + kPageBytes - pages[i].size());
    }
    return b;
}

// from must be at least as long as to. Each code is read by its first byte: 0 is a short run,
// 1-127 a short dump, 0x81-0xFF a short skip, and 0x80 a long form. The tallies are added to used
// only after the whole body is encoded, and only if used is non-null.
Bytes EncodeRunSkipDump(const Bytes& from, const Bytes& to, DeltaOperations* used) {
    DeltaOperations counted;
    Bytes out;
    const std::size_t n = to.size();
    std::size_t i = 0;
    while (i < n) {
        std::size_t j = i;
        if (from[i] == to[i]) {
            while (j < n && from[j] == to[j]) ++j;
            // Unchanged bytes at the end need no skip because the end marker covers them. Two
            // identical pictures therefore encode to the marker alone.
            if (j == n) break;  // the rest stays as it is
            EmitSkip(out, j - i, counted);
            i = j;
            continue;
        }
        while (j < n && from[j] != to[j]) ++j;
        // The changed stretch [i, j): runs of three or more as runs, the rest dumped.
        while (i < j) {
            const std::size_t run = RunAt(to, i, j);
            if (run >= 3) {
                EmitRun(out, run, to[i], counted);
                i += run;
                continue;
            }
            std::size_t m = i;
            while (m < j && RunAt(to, m, j) < 3) m += RunAt(to, m, j);
            EmitDump(out, to.data() + i, m - i, counted);
            i = m;
        }
    }
    // The end marker is a long form whose word is zero.
    out.insert(out.end(), {0x80, 0, 0});
    ++counted.end;
    if (used) {
        used->shortDump += counted.shortDump;
        used->shortRun += counted.shortRun;
        used->shortSkip += counted.shortSkip;
        used->longSkip += counted.longSkip;
        used->longRun += counted.longRun;
        used->longDump += counted.longDump;
        used->end += counted.end;
    }
    return out;
}

SampleAnimation MakeSampleAnimation() {
    SampleAnimation sample;
    sample.palette = Ramps();
    sample.framesPerSecond = 8;
    // Eight frames give nine records: frame 0 raw, the deltas 0→1 through 6→7, and 7→0 to loop
    // back.
    const Scene scenes[] = {
        {30, false, false, false},  // 0: raw
        {44, false, false, false},
        {58, false, false, false},
        {58, false, false, false},  // 3: no change
        {72, true, false, false},   // 4: the banner, a long run
        {86, false, true, false},   // 5: the gradient, a long dump
        {100, false, true, true},   // 6: the stars, short skips; skipped bytes after the flags
        {114, false, false, true},
    };
    for (const Scene& s : scenes) sample.frames.push_back(Draw(s));
    const auto delta = [&](std::size_t a, std::size_t b) {
        // Every call adds its operations to sample.operations, so the tally covers all the deltas
        // encoded here.
        return AnimationRecord(1, EncodeRunSkipDump(sample.frames[a], sample.frames[b], &sample.operations));
    };

    AnimationLayout layout;
    layout.palette = sample.palette;
    layout.framesPerSecond = sample.framesPerSecond;
    layout.frameCount = static_cast<std::uint32_t>(sample.frames.size() + 1);
    layout.hasLastDelta = 1;
    layout.lastDeltaValid = 1;
    // The later records on the first page, so that the table is not in record order.
    AnimationPageContent late{4, {delta(3, 4), delta(4, 5), {}, delta(6, 7), delta(7, 0)}};
    // The empty slot is record 6. It is refilled here with flags 1 and three extra bytes, padded
    // to four, placed ahead of its body type.
    late.records[2] = AnimationRecord(1, EncodeRunSkipDump(sample.frames[5], sample.frames[6], &sample.operations),
                                      1, Bytes{'Q', 'v', 'o'});
    // Record 3, between the equal frames 2 and 3, is left as zero bytes, with no 'B' and no body.
    AnimationPageContent early{0, {AnimationRecord(0, sample.frames[0]), delta(0, 1), delta(1, 2), {}}};
    // The late page comes first in the file, so the table entries read 4 and then 0.
    layout.pages = {late, early};
    sample.file = WriteAnimationFile(layout);
    return sample;
}

}  // namespace quarvo::sample
