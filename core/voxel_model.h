#pragma once
// Voxel models (KVX). All numbers little-endian. Up to five detail levels,
// each half the size of the one before, then a 768-byte palette (0-63
// values) as the file's last bytes. A level: int32 byte count of what follows;
// int32 x, y, z size (z is height, growing downward); int32 x, y, z pivot in
// 1/256 voxel; int32 x offsets[xsize + 1]; uint16 xy offsets[xsize][ysize + 1];
// the column data. Column (x, y) runs from xoffset[x] + xyoffset[x][y] to
// xoffset[x] + xyoffset[x][y + 1], counted from the start of the x-offset
// array, and holds slabs: uint8 top z, uint8 length, uint8 visible faces,
// then `length` colour indices. Only surface voxels are stored.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "palette.h"

namespace quarvo {

inline constexpr int kMaxVoxelLevels = 5;
inline constexpr std::size_t kVoxelLevelHeaderBytes = 4 + 6 * 4;

// The visible-faces mask of a slab.
enum VoxelFace : std::uint8_t {
    kFaceMinusX = 0x01,
    kFacePlusX = 0x02,
    kFaceMinusY = 0x04,
    kFacePlusY = 0x08,
    kFaceTop = 0x10,     // toward smaller z (up)
    kFaceBottom = 0x20,  // toward larger z (down)
};

struct VoxelSlab {
    std::uint8_t top = 0;          // z of its first voxel
    std::uint8_t length = 0;       // voxels, downward from `top`
    std::uint8_t faces = 0;        // VoxelFace bits
    std::uint32_t firstColour = 0; // into VoxelLevel::colours
};

// A run of solid voxels in a column: the stored slabs, and what lies between
// two slabs under a hidden bottom face.
struct VoxelRun {
    int top = 0;
    int length = 0;
};

struct VoxelLevel {
    std::int32_t xsize = 0, ysize = 0, zsize = 0;
    std::int32_t xpivot = 0, ypivot = 0, zpivot = 0;  // in 1/256 voxel
    // Column (x, y) is slabs[columnStart[x * ysize + y] .. columnStart[x * ysize + y + 1]).
    std::vector<std::uint32_t> columnStart;
    std::vector<VoxelSlab> slabs;
    std::vector<std::uint8_t> colours;

    std::span<const VoxelSlab> Column(int x, int y) const {
        const std::size_t c = static_cast<std::size_t>(x) * static_cast<std::size_t>(ysize) + static_cast<std::size_t>(y);
        return std::span<const VoxelSlab>(slabs).subspan(columnStart[c], columnStart[c + 1] - columnStart[c]);
    }
    std::uint8_t Colour(const VoxelSlab& slab, int i) const { return colours[slab.firstColour + i]; }
    // The stored voxels of the column and the solid inside between its slabs,
    // top to bottom, touching runs merged.
    std::vector<VoxelRun> SolidRuns(int x, int y) const;
    std::size_t SurfaceVoxels() const { return colours.size(); }
};

// The first problem met; what came before it is kept.
enum class VoxelDamage {
    None,
    TruncatedHeader,   // not even one level's header
    BadSizes,          // negative sizes, or offset tables larger than the level
    TruncatedLevel,    // a level's bytes run past the end of the data
    OffsetOutOfRange,  // a column's offsets point outside its level, or the columns overlap (left empty)
    TruncatedSlab,     // a slab's colours run past its column (those there are kept)
    TruncatedPalette,  // whole levels, then fewer than 768 bytes
    NoPalette,         // fewer than 768 bytes after the first level
};

struct VoxelModel {
    std::vector<VoxelLevel> levels;  // the first is the model; others are smaller copies
    std::optional<Palette> palette;  // the file's own (nothing when it has none)
    VoxelDamage damage = VoxelDamage::None;

    bool Damaged() const { return damage != VoxelDamage::None && damage != VoxelDamage::NoPalette; }
};

// Reads a KVX file held in memory. Never fails: bad input gives what could be
// read and the damage. Memory use is bounded by the data's size, whatever the
// sizes claim.
VoxelModel ReadVoxelModel(std::span<const std::uint8_t> data);

// A few words on the damage ("" for None).
std::string_view VoxelDamageText(VoxelDamage damage);

}  // namespace quarvo
