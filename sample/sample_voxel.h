#pragma once
// The sample group's voxel model, and the KVX writer that makes it: a small
// tower with a tunnel through it and a closed room inside, in two detail
// levels, with a palette of its own. Tests and benchmarks build their models
// with the same writer.

#include <cstdint>
#include <vector>

namespace quarvo::sample {

// A model as a full grid: each cell a colour index or empty.
struct VoxelGrid {
    int xsize = 0, ysize = 0, zsize = 0;
    int xpivot = 0, ypivot = 0, zpivot = 0;  // in 1/256 voxel
    std::vector<int> cells;                  // (x * ysize + y) * zsize + z; -1 is empty

    VoxelGrid() = default;
    VoxelGrid(int x, int y, int z);
    int At(int x, int y, int z) const;  // -1 outside the box too
    bool Solid(int x, int y, int z) const { return At(x, y, z) >= 0; }
    void Set(int x, int y, int z, int colour) { cells[(static_cast<std::size_t>(x) * ysize + y) * zsize + z] = colour; }
};

// The faces of a solid cell that touch an empty cell or the outside, as the
// KVX mask: bit 0 -x, 1 +x, 2 -y, 3 +y, 4 top (-z), 5 bottom (+z).
std::uint8_t ExposedFaces(const VoxelGrid& grid, int x, int y, int z);

// Half the size: a cell is solid when any of its eight is, in the colour of
// the first solid one.
VoxelGrid HalveVoxelGrid(const VoxelGrid& grid);

// The KVX file of the levels (first the model) and a 768-byte palette
// (nothing written when it is empty). Only the surface cells are stored, in
// slabs of cells with the same side faces.
std::vector<std::uint8_t> KvxBytes(const std::vector<VoxelGrid>& levels, const std::vector<std::uint8_t>& palette);

std::vector<VoxelGrid> SampleVoxelLevels();
std::vector<std::uint8_t> SampleVoxelPalette();
// KvxBytes of the two above.
std::vector<std::uint8_t> SampleVoxelModel();

}  // namespace quarvo::sample
