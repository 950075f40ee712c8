#pragma once
// The voxel benchmarks' model: a ball of radius 127 in a 256^3 box with a
// grid of tunnels through it, so that it has inside walls as well as an
// outside, in a palette of ramps (1 MB as a KVX file, 408,000 surface voxels).
#include <cmath>
#include <cstdint>
#include <vector>

#include "sample_voxel.h"

inline quarvo::sample::VoxelGrid BigModel() {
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

inline std::vector<std::uint8_t> BigModelFile() {
    return quarvo::sample::KvxBytes({BigModel()}, quarvo::sample::SampleVoxelPalette());
}
