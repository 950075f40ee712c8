// The voxel renderer: faces seen from each side lit apart, hidden faces
// left out, the nearer voxel in front whatever the order, no cracks between
// neighbouring faces at any angle or scale, and the tool's picture fitted
// around the model.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "sample_voxel.h"
#include "voxel_model.h"
#include "voxel_render.h"

namespace quarvo {
namespace {

using sample::VoxelGrid;

// Index i maps to red i, green 255 - i and blue i * 7 mod 256. Red rises with the index and green
// falls, so a test can tell colour 200 from colour 10 by red alone.
Palette TestPalette() {
    Palette p{};
    for (int i = 0; i < 256; ++i)
        p[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>(i * 7 % 256)};
    return p;
}

// Round-trips the grid through KVX bytes and the decoder, so tests render the faces the decoder
// derives. at(0) throws if no level came back.
VoxelLevel LevelOf(const VoxelGrid& grid) {
    VoxelModel model = ReadVoxelModel(sample::KvxBytes({grid}, sample::SampleVoxelPalette()));
    EXPECT_EQ(model.damage, VoxelDamage::None);
    return std::move(model.levels.at(0));
}

// Every cell is filled, so the box is solid; only its surface cells become stored voxels.
VoxelGrid Box(int x, int y, int z, int colour) {
    VoxelGrid g(x, y, z);
    std::fill(g.cells.begin(), g.cells.end(), colour);
    return g;
}

// The size goes in through the picture; RenderVoxels draws into its rgba and sets drawnVoxels.
VoxelPicture Render(const VoxelSurface& surface, VoxelView view, int w, int h) {
    VoxelPicture picture;
    picture.width = w;
    picture.height = h;
    RenderVoxels(surface, TestPalette(), view, picture);
    return picture;
}

// Pixels are RGBA, four bytes each, row by row; a nonzero alpha byte marks a drawn pixel. For
// example, x 3, y 2 at width 64 reads byte 4 * (2 * 64 + 3) + 3 = 527.
bool Covered(const VoxelPicture& p, int x, int y) { return p.rgba[4 * (static_cast<std::size_t>(y) * p.width + x) + 3] != 0; }

// Packs red into the low byte, green next and blue third, dropping alpha, so c & 0xFF is red and c
// >> 8 & 0xFF is green.
std::uint32_t ColourAt(const VoxelPicture& p, int x, int y) {
    const std::uint8_t* c = &p.rgba[4 * (static_cast<std::size_t>(y) * p.width + x)];
    return c[0] | c[1] << 8 | c[2] << 16;
}

std::set<std::uint32_t> Colours(const VoxelPicture& p) {
    std::set<std::uint32_t> seen;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (Covered(p, x, y)) seen.insert(ColourAt(p, x, y));
    return seen;
}

// One cube with all six faces stored (0x3F). Head on (yaw 0, pitch 0) or straight down (pitch 90)
// only one face shows, turning by 45 degrees adds a side, and tilting as well adds the top or
// bottom. The count of distinct colours is the count of visible faces, so each face must get its
// own shade.
TEST(VoxelRenderTest, EachVisibleSideOfACubeHasItsOwnLight) {
    const VoxelSurface cube = MakeVoxelSurface(LevelOf(Box(1, 1, 1, 100)));
    ASSERT_EQ(cube.voxels.size(), 1u);
    EXPECT_EQ(cube.voxels[0].faces, 0x3F);
    struct Case {
        double yaw, pitch;
        std::size_t sides;
    } cases[] = {{0, 0, 1}, {45, 0, 2}, {-45, 30, 3}, {0, 90, 1}, {0, -30, 2}, {135, -40, 3}};
    // Colour 100 is red 100, green 155. Each shade must stay at or below these values, and its
    // green must stay above 155 / 4 = 38, so lighting darkens but never nearly blacks out a face.
    const Rgb base = TestPalette()[100];
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "yaw " << c.yaw << " pitch " << c.pitch);
        const VoxelPicture p = Render(cube, {c.yaw, c.pitch, 20, 0, 0}, 64, 64);
        const std::set<std::uint32_t> colours = Colours(p);
        EXPECT_EQ(colours.size(), c.sides);
        EXPECT_EQ(p.drawnVoxels, 1u);
        for (std::uint32_t colour : colours) {
            // Shades of the palette's colour, never brighter than it.
            EXPECT_LE(colour & 0xFF, base.r);
            EXPECT_LE(colour >> 8 & 0xFF, base.g);
            EXPECT_GT(colour >> 8 & 0xFF, base.g / 4);
        }
    }
    // Head on, the face is the voxel's square: 20 x 20 pixels.
    const VoxelPicture front = Render(cube, {0, 0, 20, 0, 0}, 64, 64);
    // At scale 20 one voxel seen head on covers exactly 20 x 20 = 400 pixels, with no bleed into
    // neighbouring pixels.
    int covered = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) covered += Covered(front, x, y);
    EXPECT_EQ(covered, 400);
}

TEST(VoxelRenderTest, PlusXIsToTheRightSeenFromTheFront) {
    VoxelGrid g(3, 1, 1);
    g.Set(0, 0, 0, 10);
    g.Set(2, 0, 0, 200);
    const VoxelSurface s = MakeVoxelSurface(LevelOf(g));
    // By TestPalette, red is the palette index after shading, which keeps the two colours apart.
    const auto redOf = [](std::uint32_t c) { return static_cast<int>(c & 0xFF); };
    for (double yaw : {0.0, 180.0}) {
        const VoxelPicture p = Render(s, {yaw, 0, 10, 0, 0}, 60, 20);
        // Red grows with the index: the brighter red is colour 200.
        const int left = redOf(ColourAt(p, 20, 10)), right = redOf(ColourAt(p, 40, 10));
        ASSERT_TRUE(Covered(p, 20, 10) && Covered(p, 40, 10));
        if (yaw == 0) {
            EXPECT_LT(left, right) << "x 0 on the left";
        } else {
            EXPECT_GT(left, right) << "turned round, x 0 on the right";
        }
    }
}

// A hand-built voxel whose only visible face is its top. It must vanish from the side and from
// below, and appear once when seen from above (pitch 80).
TEST(VoxelRenderTest, FacesTheFileHidesAreNotDrawn) {
    VoxelLevel level;
    level.xsize = level.ysize = level.zsize = 1;
    level.columnStart = {0, 1};
    level.slabs = {{0, 1, kFaceTop, 0}};
    level.colours = {50};
    const VoxelSurface s = MakeVoxelSurface(level);
    EXPECT_TRUE(Colours(Render(s, {0, 0, 10, 0, 0}, 30, 30)).empty()) << "from the side";
    EXPECT_EQ(Colours(Render(s, {0, 80, 10, 0, 0}, 30, 30)).size(), 1u) << "from above";
    EXPECT_TRUE(Colours(Render(s, {0, -60, 10, 0, 0}, 30, 30)).empty()) << "from below";
}

// The same two voxels are given in both orders. The centre pixel must carry colour 200 (red 200,
// far above 150) each time, so depth, not list order, decides what is in front.
TEST(VoxelRenderTest, NearerVoxelIsInFrontWhateverTheOrder) {
    VoxelSurface s;
    s.xsize = 1;
    s.ysize = 4;
    s.zsize = 1;
    // Seen from the +y side, y 3 is nearer.
    const VoxelSurface::Voxel far{0, 0, 0, 10, 0x3F}, near{0, 3, 0, 200, 0x3F};
    for (int order = 0; order < 2; ++order) {
        s.voxels = order ? std::vector{near, far} : std::vector{far, near};
        const VoxelPicture p = Render(s, {0, 0, 10, 0, 0}, 40, 40);
        ASSERT_TRUE(Covered(p, 20, 20));
        EXPECT_GT(ColourAt(p, 20, 20) & 0xFF, 150u) << "order " << order;
    }
}

// A box's outline is convex: any gap within a row or a column of covered
// pixels is a crack between faces.
TEST(VoxelRenderTest, NoCracksAtAnyAngleOrScale) {
    const VoxelSurface box = MakeVoxelSurface(LevelOf(Box(12, 9, 7, 77)));
    struct Case {
        double yaw, pitch, scale;
    } cases[] = {{30, 20, 0.7}, {-45, 30, 1}, {10, 60, 2.5}, {123, -35, 6}, {0, 0, 3}, {200, 89, 1.3}, {77, 12, 1.9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "yaw " << c.yaw << " pitch " << c.pitch << " scale " << c.scale);
        const VoxelPicture p = Render(box, {c.yaw, c.pitch, c.scale, 0, 0}, 160, 160);
        // Counts the rows that have any coverage, to compare with the height that VoxelViewExtent
        // predicts, within 2.5 pixels.
        int rows = 0;
        for (int y = 0; y < p.height; ++y) {
            int first = -1, last = -1, count = 0;
            for (int x = 0; x < p.width; ++x)
                if (Covered(p, x, y)) {
                    if (first < 0) first = x;
                    last = x;
                    ++count;
                }
            if (count == 0) continue;
            ++rows;
            ASSERT_EQ(count, last - first + 1) << "row " << y;
        }
        for (int x = 0; x < p.width; ++x) {
            int first = -1, last = -1, count = 0;
            for (int y = 0; y < p.height; ++y)
                if (Covered(p, x, y)) {
                    if (first < 0) first = y;
                    last = y;
                    ++count;
                }
            if (count == 0) continue;
            ASSERT_EQ(count, last - first + 1) << "column " << x;
        }
        double w = 0, h = 0;
        VoxelViewExtent(box, {c.yaw, c.pitch, c.scale, 0, 0}, w, h);
        EXPECT_NEAR(rows, h, 2.5);
    }
}

TEST(VoxelRenderTest, FittedScaleKeepsTheModelInThePicture) {
    const VoxelSurface box = MakeVoxelSurface(LevelOf(Box(20, 6, 30, 9)));
    for (double yaw : {0.0, 33.0, 90.0, 250.0})
        for (double pitch : {-60.0, 0.0, 45.0}) {
            // The fitted extent must stay within 300 - 16 by 200 - 16 pixels, and the larger of
            // the two ratios must be 1. The model therefore reaches that limit on one axis.
            const double scale = FitVoxelScale(box, yaw, pitch, 300, 200);
            double w = 0, h = 0;
            VoxelViewExtent(box, {yaw, pitch, scale, 0, 0}, w, h);
            EXPECT_LE(w, 300 - 16 + 1e-6);
            EXPECT_LE(h, 200 - 16 + 1e-6);
            EXPECT_NEAR(std::max(w / (300 - 16), h / (200 - 16)), 1.0, 1e-6);
            const VoxelPicture p = Render(box, {yaw, pitch, scale, 0, 0}, 300, 200);
            // The top and bottom rows of the picture stay clear at every angle.
            for (int x = 0; x < 300; ++x) EXPECT_FALSE(Covered(p, x, 0) || Covered(p, x, 199));
        }
}

// The thumbnail's longer side is 512 pixels. The model's bounding box must reach within 5 percent
// of each edge, while the far corners stay clear.
TEST(VoxelRenderTest, ThumbnailIsTheThreeQuarterViewFittedTo512) {
    const VoxelModel model = ReadVoxelModel(sample::SampleVoxelModel());
    const VoxelPicture p = RenderVoxelThumbnail(model.levels.at(0), *model.palette);
    EXPECT_EQ(std::max(p.width, p.height), 512);
    int left = p.width, right = -1, top = p.height, bottom = -1;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (Covered(p, x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // The model fills the picture but for the margin; the corners are clear.
    EXPECT_LE(left, 0.05 * p.width);
    EXPECT_GE(right, 0.95 * p.width);
    EXPECT_LE(top, 0.05 * p.height);
    EXPECT_GE(bottom, 0.95 * p.height);
    EXPECT_FALSE(Covered(p, 0, 0));
    EXPECT_FALSE(Covered(p, p.width - 1, p.height - 1));
    EXPECT_GE(Colours(p).size(), 8u) << "bands, roof, plinth, each lit by face";
}

}  // namespace
}  // namespace quarvo
