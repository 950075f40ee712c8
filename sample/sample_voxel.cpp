/*
 * Turns full voxel grids into the KVX layout and builds the sample tower. VoxelGrid holds a box of
 * colour indices, and ExposedFaces tells which of a cell's six faces border empty space.
 * HalveVoxelGrid makes the next coarser level, and KvxBytes writes each level's visible cells as
 * column slabs, followed by one palette. SampleVoxelModel passes the tower and its half-size
 * level, with the tower's own palette, to KvxBytes.
 */
#include "sample_voxel.h"

#include <cmath>
#include <stdexcept>

namespace quarvo::sample {
namespace {

void PutLe(std::vector<std::uint8_t>& b, std::uint32_t v, int width) {
    for (int i = 0; i < width; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Colours of the sample's own palette (see SampleVoxelPalette).
constexpr int kStone = 16 * 1, kBrick = 16 * 2, kPaint = 16 * 3, kRoof = 16 * 4, kGold = 16 * 5;

}  // namespace

VoxelGrid::VoxelGrid(int x, int y, int z)
    : xsize(x), ysize(y), zsize(z), cells(static_cast<std::size_t>(x) * y * z, -1) {}

int VoxelGrid::At(int x, int y, int z) const {
    if (x < 0 || y < 0 || z < 0 || x >= xsize || y >= ysize || z >= zsize) return -1;
    // z varies fastest, so the cells of one (x, y) column are adjacent, in the order KvxBytes
    // walks them.
    return cells[(static_cast<std::size_t>(x) * ysize + y) * zsize + z];
}

// Neighbours outside the box read as -1, so a cell on the box's edge has that face exposed.
std::uint8_t ExposedFaces(const VoxelGrid& g, int x, int y, int z) {
    std::uint8_t faces = 0;
    if (!g.Solid(x - 1, y, z)) faces |= 0x01;
    if (!g.Solid(x + 1, y, z)) faces |= 0x02;
    if (!g.Solid(x, y - 1, z)) faces |= 0x04;
    if (!g.Solid(x, y + 1, z)) faces |= 0x08;
    if (!g.Solid(x, y, z - 1)) faces |= 0x10;
    if (!g.Solid(x, y, z + 1)) faces |= 0x20;
    return faces;
}

VoxelGrid HalveVoxelGrid(const VoxelGrid& g) {
    // Sizes round up (20 x 20 x 30 becomes 10 x 10 x 15, and 5 becomes 3); pivots are halved with
    // truncation.
    VoxelGrid half((g.xsize + 1) / 2, (g.ysize + 1) / 2, (g.zsize + 1) / 2);
    half.xpivot = g.xpivot / 2;
    half.ypivot = g.ypivot / 2;
    half.zpivot = g.zpivot / 2;
    for (int x = 0; x < half.xsize; ++x)
        for (int y = 0; y < half.ysize; ++y)
            for (int z = 0; z < half.zsize; ++z)
                for (int i = 0; i < 8 && !half.Solid(x, y, z); ++i) {
                    const int c = g.At(2 * x + (i & 1), 2 * y + (i >> 1 & 1), 2 * z + (i >> 2));
                    if (c >= 0) half.Set(x, y, z, c);
                }
    return half;
}

std::vector<std::uint8_t> KvxBytes(const std::vector<VoxelGrid>& levels, const std::vector<std::uint8_t>& palette) {
    std::vector<std::uint8_t> out;
    for (const VoxelGrid& g : levels) {
        // A slab's start z is stored in one byte, so the check caps the column height.
        if (g.zsize > 256) throw std::invalid_argument("a KVX column holds at most 256 voxels");
        // The columns' bytes, x by x, and where each starts.
        std::vector<std::uint8_t> data;
        std::vector<std::uint32_t> xOffsets;
        std::vector<std::uint16_t> xyOffsets;
        // Sizes of the x offset table (xsize + 1 uint32 values) and the xy offset table (ysize + 1
        // uint16 values per x): 924 bytes for 20 x 20. Each x offset counts from the start of
        // these tables.
        const std::uint32_t tables = static_cast<std::uint32_t>((g.xsize + 1) * 4 + g.xsize * (g.ysize + 1) * 2);
        for (int x = 0; x < g.xsize; ++x) {
            const std::size_t sliceStart = data.size();
            xOffsets.push_back(tables + static_cast<std::uint32_t>(sliceStart));
            for (int y = 0; y < g.ysize; ++y) {
                // xy offsets count from the slice's start in the data, which is why a slice is
                // limited to 64 KiB.
                xyOffsets.push_back(static_cast<std::uint16_t>(data.size() - sliceStart));
                int z = 0;
                while (z < g.zsize) {
                    // Empty cells and solid cells with no exposed face are skipped; only the
                    // surface is stored.
                    if (!g.Solid(x, y, z) || ExposedFaces(g, x, y, z) == 0) {
                        ++z;
                        continue;
                    }
                    const std::uint8_t sides = ExposedFaces(g, x, y, z) & 0x0F;
                    int end = z + 1;
                    // A slab grows while its cells stay solid and exposed and share the first
                    // cell's side mask (bits 0-3). It stops at 255 cells, since its length is one
                    // byte.
                    while (end < g.zsize && end - z < 255 && g.Solid(x, y, end) && ExposedFaces(g, x, y, end) != 0 &&
                           (ExposedFaces(g, x, y, end) & 0x0F) == sides)
                        ++end;
                    const std::uint8_t faces = static_cast<std::uint8_t>(
                        sides | (ExposedFaces(g, x, y, z) & 0x10) | (ExposedFaces(g, x, y, end - 1) & 0x20));
                    data.push_back(static_cast<std::uint8_t>(z));
                    data.push_back(static_cast<std::uint8_t>(end - z));
                    data.push_back(faces);
                    // Colours must be 0-255, as only the low byte is kept.
                    for (int k = z; k < end; ++k) data.push_back(static_cast<std::uint8_t>(g.At(x, y, k)));
                    z = end;
                }
            }
            if (data.size() - sliceStart > 0xFFFF) throw std::invalid_argument("a KVX x slice holds at most 64 KiB");
            // A closing entry per slice marks its end, so the length of column y is entry y + 1
            // minus entry y.
            xyOffsets.push_back(static_cast<std::uint16_t>(data.size() - sliceStart));
        }
        // The last x offset likewise marks the end of the data.
        xOffsets.push_back(tables + static_cast<std::uint32_t>(data.size()));
        // The level's byte count leaves out these 4 bytes: 24 for the six 32-bit fields, then the
        // tables and the data.
        PutLe(out, static_cast<std::uint32_t>(24 + tables + data.size()), 4);
        for (int v : {g.xsize, g.ysize, g.zsize, g.xpivot, g.ypivot, g.zpivot}) PutLe(out, static_cast<std::uint32_t>(v), 4);
        for (std::uint32_t v : xOffsets) PutLe(out, v, 4);
        for (std::uint16_t v : xyOffsets) PutLe(out, v, 2);
        out.insert(out.end(), data.begin(), data.end());
    }
    // One palette follows all the levels; an empty one writes nothing.
    out.insert(out.end(), palette.begin(), palette.end());
    return out;
}

std::vector<VoxelGrid> SampleVoxelLevels() {
    // A round tower on a square plinth under a pointed roof, banded in two
    // colours, with a tunnel through it along x and a closed room inside.
    constexpr int kSide = 20, kHeight = 30;
    VoxelGrid g(kSide, kSide, kHeight);
    // 20 * 128 is 10 voxels, the centre in x and y. 30 * 256 is the full height, the base, as z
    // grows downward: face bit 4, the top, is -z.
    g.xpivot = kSide * 128;
    g.ypivot = kSide * 128;
    g.zpivot = kHeight * 256;  // stands on its base
    // 9.5, midway between cells 9 and 10.
    const double c = (kSide - 1) / 2.0;
    for (int x = 0; x < kSide; ++x)
        for (int y = 0; y < kSide; ++y) {
            const double r = std::hypot(x - c, y - c);
            for (int z = 0; z < kHeight; ++z) {
                int colour = -1;
                if (z >= 27) {
                    colour = kStone + 6 + (x + y + z) % 3;
                } else if (z >= 9 && r <= 6.5) {
                    // The tunnel takes rows y = 8..11 in layers 21-26 across every x, so it opens
                    // on both sides. The room, r ≤ 3.5 in layers 12-17, stays enclosed by the r ≤
                    // 6.5 wall.
                    const bool tunnel = z >= 21 && std::abs(y - c) <= 2.0;
                    const bool room = z >= 12 && z <= 17 && r <= 3.5;
                    // Bands three layers thick alternate between colours 41 and 61.
                    if (!tunnel && !room) colour = (z / 3) % 2 ? kBrick + 9 : kPaint + 13;
                } else if (z == 8 && r <= 8) {
                    colour = kGold + 10;  // the gallery under the roof
                } else if (z < 8 && r <= 7.5 * (z + 1) / 8.0) {
                    colour = kRoof + 5 + z;
                }
                if (colour >= 0) g.Set(x, y, z, colour);
            }
        }
    return {g, HalveVoxelGrid(g)};
}

std::vector<std::uint8_t> SampleVoxelPalette() {
    // Sixteen ramps from black to a full colour, unlike the group's palette
    // so that a model drawn in the wrong one shows it.
    const int hues[16][3] = {{40, 40, 40}, {52, 50, 44}, {63, 20, 12}, {60, 60, 56}, {24, 20, 58},
                             {63, 50, 8},  {8, 50, 20},  {10, 40, 63}, {50, 16, 50}, {30, 24, 18},
                             {63, 30, 30}, {20, 63, 63}, {63, 63, 20}, {44, 30, 63}, {20, 44, 30},
                             {63, 63, 63}};
    std::vector<std::uint8_t> p;
    for (const auto& hue : hues)
        for (int k = 0; k < 16; ++k)
            for (int channel = 0; channel < 3; ++channel) p.push_back(static_cast<std::uint8_t>(hue[channel] * (k + 1) / 16));
    return p;
}

std::vector<std::uint8_t> SampleVoxelModel() { return KvxBytes(SampleVoxelLevels(), SampleVoxelPalette()); }

}  // namespace quarvo::sample
