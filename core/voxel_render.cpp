#include "voxel_render.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>

namespace quarvo {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Vec {
    double x, y, z;
};

double Dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Model x, y, z (z down) to screen x (right), y (down) and depth (away),
// for the view's angles; orthographic, so every axis maps linearly.
struct Axes {
    Vec sx, sy, depth;
};

Axes AxesFor(double yawDegrees, double pitchDegrees) {
    const double t = yawDegrees * kPi / 180, p = pitchDegrees * kPi / 180;
    const double ct = std::cos(t), st = std::sin(t), cp = std::cos(p), sp = std::sin(p);
    // Turned about the vertical, then seen from the -y side tilted down by
    // the pitch: x stays to the right, so the model is never mirrored.
    return {{ct, -st, 0}, {st * sp, ct * sp, cp}, {-st * cp, -ct * cp, sp}};
}

// The six faces in the mask's bit order: outward normal and the two edges.
struct FaceShape {
    Vec normal, edge1, edge2;
};
constexpr std::array<FaceShape, 6> kFaces{{
    {{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
}};

// The centre of a voxel is placed to a quarter of a pixel; each face has its
// rows of pixels made once per frame for each of the 4 x 4 placements.
constexpr int kSubpixel = 4;
constexpr double kGrow = 0.5 / kSubpixel + 1.0 / 64;  // covers the placement's rounding: no cracks

struct Span {
    int dy, x0, x1;  // x1 exclusive; relative to the centre's pixel
};

struct FaceSpans {
    std::vector<Span> spans;
    // Variant v's rows: spans[first[v] .. first[v + 1]).
    std::array<std::uint32_t, kSubpixel * kSubpixel + 1> first{};
};

// The pixels whose centres lie within the convex polygon grown by kGrow
// each way: the x extent over the band of y a row's centre may be off by,
// then widened by the same.
void Rasterize(const std::array<double, 8>& corners, std::vector<Span>& out) {
    double top = corners[1], bottom = corners[1];
    for (int i = 1; i < 4; ++i) {
        top = std::min(top, corners[2 * i + 1]);
        bottom = std::max(bottom, corners[2 * i + 1]);
    }
    const int rowFirst = static_cast<int>(std::ceil(top - kGrow - 0.5));
    const int rowLast = static_cast<int>(std::floor(bottom + kGrow - 0.5));
    for (int row = rowFirst; row <= rowLast; ++row) {
        const double bandTop = std::max(top, row + 0.5 - kGrow), bandBottom = std::min(bottom, row + 0.5 + kGrow);
        double left = std::numeric_limits<double>::max(), right = std::numeric_limits<double>::lowest();
        const auto take = [&](double x) {
            left = std::min(left, x);
            right = std::max(right, x);
        };
        for (int i = 0; i < 4; ++i) {
            const double ax = corners[2 * i], ay = corners[2 * i + 1];
            const double bx = corners[(2 * i + 2) % 8], by = corners[(2 * i + 3) % 8];
            if (ay >= bandTop && ay <= bandBottom) take(ax);
            for (double y : {bandTop, bandBottom})
                if (ay != by && ((ay <= y && y <= by) || (by <= y && y <= ay))) take(ax + (bx - ax) * (y - ay) / (by - ay));
        }
        if (left > right) continue;
        const int x0 = static_cast<int>(std::ceil(left - kGrow - 0.5));
        const int x1 = static_cast<int>(std::floor(right + kGrow - 0.5)) + 1;
        if (x1 > x0) out.push_back({row, x0, x1});
    }
}

}  // namespace

VoxelSurface MakeVoxelSurface(const VoxelLevel& level) {
    VoxelSurface surface;
    surface.xsize = level.xsize;
    surface.ysize = level.ysize;
    surface.zsize = level.zsize;
    surface.voxels.reserve(level.colours.size());
    // Positions are kept in 16 bits: a wider (damaged) level is drawn up to there.
    const int xs = std::min(level.xsize, 65536), ys = std::min(level.ysize, 65536);
    for (int x = 0; x < xs; ++x)
        for (int y = 0; y < ys; ++y)
            for (const VoxelSlab& slab : level.Column(x, y))
                for (int i = 0; i < slab.length; ++i) {
                    std::uint8_t faces = slab.faces & (kFaceMinusX | kFacePlusX | kFaceMinusY | kFacePlusY);
                    if (i == 0) faces |= slab.faces & kFaceTop;
                    if (i == slab.length - 1) faces |= slab.faces & kFaceBottom;
                    if (faces == 0) continue;
                    surface.voxels.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y),
                                              static_cast<std::uint16_t>(slab.top + i), level.Colour(slab, i), faces});
                }
    return surface;
}

void VoxelViewExtent(const VoxelSurface& surface, const VoxelView& view, double& width, double& height) {
    const Axes a = AxesFor(view.yaw, view.pitch);
    const Vec half{surface.xsize / 2.0, surface.ysize / 2.0, surface.zsize / 2.0};
    // The box's projection is symmetric about its centre: the farthest corner
    // in each screen direction gives the half extent.
    width = 2 * view.scale * (std::abs(a.sx.x) * half.x + std::abs(a.sx.y) * half.y + std::abs(a.sx.z) * half.z);
    height = 2 * view.scale * (std::abs(a.sy.x) * half.x + std::abs(a.sy.y) * half.y + std::abs(a.sy.z) * half.z);
}

double FitVoxelScale(const VoxelSurface& surface, double yaw, double pitch, int width, int height) {
    double w = 0, h = 0;
    VoxelViewExtent(surface, {yaw, pitch, 1, 0, 0}, w, h);
    const double margin = 8;
    const double sw = w > 0 ? (width - 2 * margin) / w : 1, sh = h > 0 ? (height - 2 * margin) / h : 1;
    return std::max(0.01, std::min(sw, sh));
}

void RenderVoxels(const VoxelSurface& surface, const Palette& palette, const VoxelView& view, VoxelPicture& picture,
                  Rgb background) {
    const int width = picture.width, height = picture.height;
    const std::size_t pixels = static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0));
    picture.rgba.resize(pixels * 4);
    for (std::size_t i = 0; i < pixels; ++i) {
        picture.rgba[4 * i] = background.r;
        picture.rgba[4 * i + 1] = background.g;
        picture.rgba[4 * i + 2] = background.b;
        picture.rgba[4 * i + 3] = 0;
    }
    picture.drawnVoxels = 0;
    if (pixels == 0 || surface.voxels.empty()) return;
    std::vector<float> depth(pixels, std::numeric_limits<float>::max());

    const Axes a = AxesFor(view.yaw, view.pitch);
    const double s = view.scale;
    // A light from the upper left, in front of the model, fixed to the viewer.
    const Vec light{-0.40, -0.60, -0.69};

    std::array<FaceSpans, 6> shapes;
    std::array<float, 6> faceDepth{};
    std::array<std::array<std::uint32_t, 256>, 6> shaded{};
    std::uint8_t facing = 0;
    double reach = 0;  // how far a face's pixels reach from the centre
    for (int f = 0; f < 6; ++f) {
        const FaceShape& face = kFaces[f];
        const Vec n{Dot(a.sx, face.normal), Dot(a.sy, face.normal), Dot(a.depth, face.normal)};
        if (n.z >= -1e-9) continue;  // turned away, or edge on
        facing |= static_cast<std::uint8_t>(1u << f);
        faceDepth[f] = static_cast<float>(0.5 * n.z);
        const double bright = 0.38 + 0.62 * std::max(0.0, Dot(n, light));
        for (int c = 0; c < 256; ++c) {
            const auto lit = [bright](std::uint8_t v) { return static_cast<std::uint32_t>(std::lround(std::min(255.0, v * bright))); };
            shaded[f][c] = lit(palette[c].r) | lit(palette[c].g) << 8 | lit(palette[c].b) << 16;
        }
        // Corners of the face around the voxel's centre, in pixels.
        std::array<double, 8> offsets{};
        const double signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (int k = 0; k < 4; ++k) {
            const Vec corner{0.5 * (face.normal.x + signs[k][0] * face.edge1.x + signs[k][1] * face.edge2.x),
                             0.5 * (face.normal.y + signs[k][0] * face.edge1.y + signs[k][1] * face.edge2.y),
                             0.5 * (face.normal.z + signs[k][0] * face.edge1.z + signs[k][1] * face.edge2.z)};
            offsets[2 * k] = s * Dot(a.sx, corner);
            offsets[2 * k + 1] = s * Dot(a.sy, corner);
            reach = std::max({reach, std::abs(offsets[2 * k]), std::abs(offsets[2 * k + 1])});
        }
        FaceSpans& spans = shapes[f];
        for (int v = 0; v < kSubpixel * kSubpixel; ++v) {
            spans.first[v] = static_cast<std::uint32_t>(spans.spans.size());
            const double fx = (v % kSubpixel + 0.5) / kSubpixel, fy = (v / kSubpixel + 0.5) / kSubpixel;
            std::array<double, 8> corners = offsets;
            for (int k = 0; k < 4; ++k) {
                corners[2 * k] += fx;
                corners[2 * k + 1] += fy;
            }
            Rasterize(corners, spans.spans);
        }
        spans.first[kSubpixel * kSubpixel] = static_cast<std::uint32_t>(spans.spans.size());
    }

    // The box's centre goes to the picture's centre, moved by the pan.
    const double cx = surface.xsize / 2.0 - 0.5, cy = surface.ysize / 2.0 - 0.5, cz = surface.zsize / 2.0 - 0.5;
    const double originX = width / 2.0 + view.panX - s * (a.sx.x * cx + a.sx.y * cy + a.sx.z * cz);
    const double originY = height / 2.0 + view.panY - s * (a.sy.x * cx + a.sy.y * cy + a.sy.z * cz);
    const double originD = -(a.depth.x * cx + a.depth.y * cy + a.depth.z * cz);
    const double ux = s * a.sx.x, vx = s * a.sx.y, wx = s * a.sx.z;
    const double uy = s * a.sy.x, vy = s * a.sy.y, wy = s * a.sy.z;
    const double lo = -reach - 2, hiX = width + reach + 2, hiY = height + reach + 2;
    std::uint8_t* rgba = picture.rgba.data();
    float* zbuf = depth.data();
    std::size_t drawn = 0;

    for (const VoxelSurface::Voxel& voxel : surface.voxels) {
        const unsigned faces = voxel.faces & facing;
        if (!faces) continue;
        const double X = originX + ux * voxel.x + vx * voxel.y + wx * voxel.z;
        const double Y = originY + uy * voxel.x + vy * voxel.y + wy * voxel.z;
        if (X < lo || Y < lo || X > hiX || Y > hiY) continue;
        const int ix = static_cast<int>(std::floor(X)), iy = static_cast<int>(std::floor(Y));
        const int variant = static_cast<int>((X - ix) * kSubpixel) + kSubpixel * static_cast<int>((Y - iy) * kSubpixel);
        const float d = static_cast<float>(originD + a.depth.x * voxel.x + a.depth.y * voxel.y + a.depth.z * voxel.z);
        bool shown = false;
        for (unsigned bits = faces; bits; bits &= bits - 1) {
            const int f = std::countr_zero(bits);
            const float fd = d + faceDepth[f];
            const std::uint32_t colour = shaded[f][voxel.colour];
            const FaceSpans& spans = shapes[f];
            for (std::uint32_t k = spans.first[variant]; k < spans.first[variant + 1]; ++k) {
                const Span& span = spans.spans[k];
                const int row = iy + span.dy;
                if (row < 0 || row >= height) continue;
                const int x0 = std::max(0, ix + span.x0), x1 = std::min(width, ix + span.x1);
                const std::size_t base = static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
                for (int px = x0; px < x1; ++px) {
                    const std::size_t at = base + static_cast<std::size_t>(px);
                    if (fd >= zbuf[at]) continue;
                    zbuf[at] = fd;
                    std::uint8_t* out = rgba + 4 * at;
                    out[0] = static_cast<std::uint8_t>(colour);
                    out[1] = static_cast<std::uint8_t>(colour >> 8);
                    out[2] = static_cast<std::uint8_t>(colour >> 16);
                    out[3] = 255;
                    shown = true;
                }
            }
        }
        drawn += shown;
    }
    picture.drawnVoxels = drawn;
}

VoxelPicture RenderVoxelThumbnail(const VoxelLevel& level, const Palette& palette, int side) {
    const VoxelSurface surface = MakeVoxelSurface(level);
    VoxelView view{kThreeQuarterYaw, kThreeQuarterPitch, 1, 0, 0};
    VoxelPicture picture;
    if (surface.voxels.empty()) {
        picture.width = picture.height = 1;
        RenderVoxels(surface, palette, view, picture);
        return picture;
    }
    // Fitted to the voxels, not to the box, which may be mostly empty.
    const Axes a = AxesFor(view.yaw, view.pitch);
    const double cx = surface.xsize / 2.0 - 0.5, cy = surface.ysize / 2.0 - 0.5, cz = surface.zsize / 2.0 - 0.5;
    double left = std::numeric_limits<double>::max(), right = std::numeric_limits<double>::lowest();
    double top = left, bottom = right;
    for (const VoxelSurface::Voxel& v : surface.voxels) {
        const Vec p{v.x - cx, v.y - cy, v.z - cz};
        const double x = Dot(a.sx, p), y = Dot(a.sy, p);
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    // A voxel reaches this far around its centre's projection.
    const double rx = 0.5 * (std::abs(a.sx.x) + std::abs(a.sx.y) + std::abs(a.sx.z));
    const double ry = 0.5 * (std::abs(a.sy.x) + std::abs(a.sy.y) + std::abs(a.sy.z));
    left -= rx;
    right += rx;
    top -= ry;
    bottom += ry;
    const double margin = 2;
    view.scale = (side - 2 * margin) / std::max(right - left, bottom - top);
    picture.width = std::max(1, static_cast<int>(std::lround((right - left) * view.scale + 2 * margin)));
    picture.height = std::max(1, static_cast<int>(std::lround((bottom - top) * view.scale + 2 * margin)));
    view.panX = -view.scale * (left + right) / 2;
    view.panY = -view.scale * (top + bottom) / 2;
    RenderVoxels(surface, palette, view, picture);
    return picture;
}

}  // namespace quarvo
