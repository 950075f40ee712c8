#pragma once
// Drawing a voxel model in 3D: an orthographic view turned by yaw and pitch,
// each visible face of the surface voxels splatted as its projected
// parallelogram into a depth buffer, lit by the face's direction.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "palette.h"
#include "voxel_model.h"

namespace quarvo {

// The surface voxels of a level, flattened once for drawing: each with its
// position, colour and the faces it shows.
struct VoxelSurface {
    struct Voxel {
        std::uint16_t x, y, z;
        std::uint8_t colour;
        std::uint8_t faces;  // VoxelFace bits this voxel shows
    };
    std::vector<Voxel> voxels;
    int xsize = 0, ysize = 0, zsize = 0;  // the box holding them
};

// A slab's side faces belong to every voxel of it, its top face to the first
// and its bottom face to the last.
VoxelSurface MakeVoxelSurface(const VoxelLevel& level);

struct VoxelView {
    double yaw = 0;    // degrees, about the vertical axis
    double pitch = 0;  // degrees, looking down from the horizontal
    double scale = 1;  // pixels per voxel
    // Where the box's centre lands, relative to the picture's centre.
    double panX = 0, panY = 0;
};

// The three-quarter view the tool's pictures use: from the front left,
// looking down at 30 degrees.
inline constexpr double kThreeQuarterYaw = -45, kThreeQuarterPitch = 30;

struct VoxelPicture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // row-major, 4 bytes a pixel; alpha 0 where nothing was drawn
    std::size_t drawnVoxels = 0;     // voxels with a face on screen
};

// The scale at which the whole box fits within width x height at this yaw
// and pitch, with a margin.
double FitVoxelScale(const VoxelSurface& surface, double yaw, double pitch, int width, int height);
// The size of the smallest picture that holds the box at this view's angles
// and scale.
void VoxelViewExtent(const VoxelSurface& surface, const VoxelView& view, double& width, double& height);

// Draws the surface. `background` fills the empty pixels (with alpha 0).
void RenderVoxels(const VoxelSurface& surface, const Palette& palette, const VoxelView& view, VoxelPicture& picture,
                  Rgb background = {});

// The tool's picture: the three-quarter view, `side` pixels on its longer
// side, transparent around the model.
VoxelPicture RenderVoxelThumbnail(const VoxelLevel& level, const Palette& palette, int side = 512);

}  // namespace quarvo
