// A 256 x 256 x 256 voxel model turned as dragging turns it in the viewer:
// the time to read the file, to flatten its surface, and each frame's
// drawing into a picture of the viewer's size.
//
//   voxel_bench [FRAMES] [WIDTH HEIGHT]     (default 360 frames, 900 x 640)
//
// The model: voxel_bench_model.h.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "voxel_bench_model.h"
#include "voxel_model.h"
#include "voxel_render.h"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 360;
    const int width = argc > 3 ? std::atoi(argv[2]) : 900, height = argc > 3 ? std::atoi(argv[3]) : 640;
    const std::vector<std::uint8_t> file = BigModelFile();
    std::printf("model file: %zu bytes\n", file.size());

    auto t0 = Clock::now();
    const quarvo::VoxelModel model = quarvo::ReadVoxelModel(file);
    auto t1 = Clock::now();
    const quarvo::VoxelSurface surface = quarvo::MakeVoxelSurface(model.levels.at(0));
    auto t2 = Clock::now();
    std::printf("read %.1f ms, surface %.1f ms: %zu surface voxels\n", Ms(t1 - t0), Ms(t2 - t1), surface.voxels.size());

    quarvo::VoxelPicture picture;
    picture.width = width;
    picture.height = height;
    // The viewer's first scale: the model's box fits the window whatever the angle.
    const double diagonal = std::sqrt(3.0) * 256;
    const double scale = std::min(width, height) * 0.92 / diagonal;
    std::vector<double> times;
    for (int i = 0; i < frames; ++i) {
        const quarvo::VoxelView view{-45.0 + i * 360.0 / frames, 25 + 20 * std::sin(i * 0.05), scale, 0, 0};
        const auto start = Clock::now();
        quarvo::RenderVoxels(surface, *model.palette, view, picture, {48, 48, 56});
        times.push_back(Ms(Clock::now() - start));
    }
    std::sort(times.begin(), times.end());
    std::printf("%d frames of %d x %d at %.2f px a voxel: median %.1f ms, 90th percentile %.1f ms, slowest %.1f ms\n",
                frames, width, height, scale, times[times.size() / 2], times[times.size() * 9 / 10], times.back());
    return 0;
}
