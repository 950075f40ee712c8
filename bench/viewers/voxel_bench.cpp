// A 256 x 256 x 256 voxel model turned as dragging turns it in the viewer:
// the time to read the file, to flatten its surface, and each frame's
// drawing into a picture of the viewer's size.
//
//   voxel_bench [FRAMES] [WIDTH HEIGHT]     (default 360 frames, 900 x 640)
//
// The model is a ball of radius 127 with a grid of tunnels through it, so
// that it has inside walls as well as an outside, in a palette of ramps.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "sample_voxel.h"
#include "voxel_model.h"
#include "voxel_render.h"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

quarvo::sample::VoxelGrid BigModel() {
    constexpr int kSide = 256;
    quarvo::sample::VoxelGrid g(kSide, kSide, kSide);
    g.xpivot = g.ypivot = g.zpivot = kSide * 128;
    const double c = (kSide - 1) / 2.0;
    for (int x = 0; x < kSide; ++x)
        for (int y = 0; y < kSide; ++y)
            for (int z = 0; z < kSide; ++z) {
                const double r = std::sqrt((x - c) * (x - c) + (y - c) * (y - c) + (z - c) * (z - c));
                if (r > 127.5) continue;
                const bool tunnel = ((x / 16) % 4 == 1 && (y / 16) % 4 == 1) || ((y / 16) % 4 == 2 && (z / 16) % 4 == 2);
                if (tunnel) continue;
                g.Set(x, y, z, 16 * ((x / 32 + y / 32 + z / 32) % 16) + 4 + static_cast<int>(r) % 12);
            }
    return g;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 360;
    const int width = argc > 3 ? std::atoi(argv[2]) : 900, height = argc > 3 ? std::atoi(argv[3]) : 640;
    const std::vector<std::uint8_t> file = quarvo::sample::KvxBytes({BigModel()}, quarvo::sample::SampleVoxelPalette());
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
