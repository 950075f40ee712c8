// libFuzzer target: reads the input as a KVX voxel model, then checks what
// the reader promises (at most five levels, every column within the slabs,
// every slab within the colours, solid runs inside the column's bounds,
// memory bounded by the input's size) and draws the first level small, so
// that the renderer meets whatever sizes and slabs the reader lets through.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "voxel_model.h"
#include "voxel_render.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "invariant broken: %s\n", what.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quarvo;
    const VoxelModel model = ReadVoxelModel(std::span<const std::uint8_t>(data, size));
    if (model.levels.size() > kMaxVoxelLevels) Fail("more than five levels");
    if (model.levels.empty() && !model.Damaged()) Fail("no level and no damage");
    if (model.palette && size < kPaletteBytes) Fail("a palette from fewer than 768 bytes");
    std::size_t colours = 0;
    for (const VoxelLevel& level : model.levels) {
        if (level.xsize < 0 || level.ysize < 0 || level.zsize < 0) Fail("negative size kept");
        const std::size_t columns = static_cast<std::size_t>(level.xsize) * static_cast<std::size_t>(level.ysize);
        if (level.columnStart.size() != columns + 1) Fail("column table of the wrong size");
        if (columns > size) Fail("more columns than bytes");
        if (level.columnStart.back() != level.slabs.size()) Fail("columns do not end at the last slab");
        for (std::size_t c = 0; c < columns; ++c)
            if (level.columnStart[c] > level.columnStart[c + 1]) Fail("a column runs backwards");
        for (const VoxelSlab& slab : level.slabs)
            if (std::size_t{slab.firstColour} + slab.length > level.colours.size()) Fail("a slab past the colours");
        colours += level.colours.size();
        for (int x = 0; x < level.xsize && x < 4; ++x)
            for (int y = 0; y < level.ysize && y < 4; ++y)
                for (const VoxelRun& run : level.SolidRuns(x, y))
                    if (run.top < 0 || run.length <= 0 || run.top + run.length > 511) Fail("a solid run out of bounds");
    }
    if (colours > size) Fail("more colours than bytes");
    if (!model.levels.empty()) {
        const VoxelSurface surface = MakeVoxelSurface(model.levels.front());
        if (surface.voxels.size() > model.levels.front().colours.size()) Fail("more surface voxels than colours");
        VoxelPicture picture;
        picture.width = 48;
        picture.height = 32;
        RenderVoxels(surface, model.palette.value_or(GrayscaleRamp()), {30, 20, 1.5, 0, 0}, picture);
        if (picture.rgba.size() != 48u * 32u * 4u) Fail("picture of the wrong size");
    }
    return 0;
}
