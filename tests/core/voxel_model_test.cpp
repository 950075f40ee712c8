// Voxel models: the sample group's model decodes to what its generator
// built (every level, the solid inside, colours, faces, palette); damaged
// files give what could be read and say what is wrong.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "entry_bytes.h"
#include "group_listing.h"
#include "little_endian.h"
#include "sample_voxel.h"
#include "voxel_model.h"

namespace quarvo {
namespace {

using Bytes = std::vector<std::uint8_t>;
using sample::VoxelGrid;

// What the model says about every cell of its box: solid or not, and the
// colour and faces of the stored ones.
void ExpectLevelMatches(const VoxelLevel& level, const VoxelGrid& grid) {
    ASSERT_EQ(level.xsize, grid.xsize);
    ASSERT_EQ(level.ysize, grid.ysize);
    ASSERT_EQ(level.zsize, grid.zsize);
    EXPECT_EQ(level.xpivot, grid.xpivot);
    EXPECT_EQ(level.ypivot, grid.ypivot);
    EXPECT_EQ(level.zpivot, grid.zpivot);
    for (int x = 0; x < grid.xsize; ++x)
        for (int y = 0; y < grid.ysize; ++y) {
            SCOPED_TRACE(testing::Message() << "column " << x << "," << y);
            std::vector<bool> solid(grid.zsize, false);
            for (const VoxelRun& run : level.SolidRuns(x, y))
                for (int z = run.top; z < run.top + run.length; ++z) {
                    ASSERT_LT(z, grid.zsize);
                    solid[z] = true;
                }
            for (int z = 0; z < grid.zsize; ++z) ASSERT_EQ(solid[z], grid.Solid(x, y, z)) << "z " << z;
            // Every stored voxel is a surface cell of the grid, in its colour;
            // every surface cell is stored.
            int stored = 0;
            for (const VoxelSlab& slab : level.Column(x, y))
                for (int i = 0; i < slab.length; ++i) {
                    const int z = slab.top + i;
                    ++stored;
                    ASSERT_EQ(level.Colour(slab, i), grid.At(x, y, z)) << "z " << z;
                    const std::uint8_t exposed = sample::ExposedFaces(grid, x, y, z);
                    EXPECT_EQ(slab.faces & 0x0F, exposed & 0x0F) << "z " << z;
                    if (i == 0) {
                        EXPECT_EQ(slab.faces & kFaceTop, exposed & kFaceTop) << "z " << z;
                    }
                    if (i == slab.length - 1) {
                        EXPECT_EQ(slab.faces & kFaceBottom, exposed & kFaceBottom) << "z " << z;
                    }
                }
            int surface = 0;
            for (int z = 0; z < grid.zsize; ++z) surface += grid.Solid(x, y, z) && sample::ExposedFaces(grid, x, y, z) != 0;
            EXPECT_EQ(stored, surface);
        }
}

TEST(VoxelModelTest, SampleModelDecodesToWhatTheGeneratorBuilt) {
    GroupFile file(QUARVO_SAMPLE_GROUP);
    const GroupListing listing = ListGroup(file);
    const auto entry = std::ranges::find_if(listing.entries, [](const ListedEntry& e) { return e.Name() == "RED.KVX"; });
    ASSERT_NE(entry, listing.entries.end());
    const EntryBytes bytes = ReadEntryBytes(file, entry->Location());
    const VoxelModel model = ReadVoxelModel(bytes.bytes);
    EXPECT_EQ(model.damage, VoxelDamage::None);

    const std::vector<VoxelGrid> levels = sample::SampleVoxelLevels();
    ASSERT_EQ(levels.size(), 2u);
    ASSERT_EQ(model.levels.size(), levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "level " << i);
        ExpectLevelMatches(model.levels[i], levels[i]);
    }
    // The second level is the first halved.
    EXPECT_EQ(model.levels[1].xsize, (model.levels[0].xsize + 1) / 2);
    ASSERT_TRUE(model.palette.has_value());
    EXPECT_EQ(*model.palette, *ParsePalette(sample::SampleVoxelPalette()));
    // The model has a closed room and a tunnel: hidden bottoms over solid
    // and visible bottoms over air both occur.
    bool gapFilled = false, gapOpen = false;
    const VoxelLevel& first = model.levels[0];
    for (int x = 0; x < first.xsize; ++x)
        for (int y = 0; y < first.ysize; ++y) {
            const auto column = first.Column(x, y);
            for (std::size_t k = 0; k + 1 < column.size(); ++k) {
                if (column[k].top + column[k].length == column[k + 1].top) continue;
                ((column[k].faces & kFaceBottom) ? gapOpen : gapFilled) = true;
            }
        }
    EXPECT_TRUE(gapFilled);
    EXPECT_TRUE(gapOpen);
}

// A column of three slabs: the gap under a hidden bottom face is solid, the
// one under a visible bottom face is not, touching slabs merge.
TEST(VoxelModelTest, SolidRunsFillUnderHiddenBottomFaces) {
    VoxelLevel level;
    level.xsize = level.ysize = 1;
    level.zsize = 40;
    level.columnStart = {0, 4};
    level.slabs = {{2, 3, kFaceTop, 0}, {10, 2, 0x0F, 3}, {12, 1, kFaceBottom, 5}, {20, 4, kFaceTop | kFaceBottom, 6}};
    level.colours.assign(10, 7);
    const std::vector<VoxelRun> runs = level.SolidRuns(0, 0);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].top, 2);
    EXPECT_EQ(runs[0].length, 11);  // 2..12: solid under the first, touching the third
    EXPECT_EQ(runs[1].top, 20);
    EXPECT_EQ(runs[1].length, 4);
}

// A model of n levels of one voxel each, with or without a palette.
Bytes SmallModel(int levels, bool palette) {
    std::vector<VoxelGrid> grids;
    for (int i = 0; i < levels; ++i) {
        VoxelGrid g(1, 1, 1 + i);
        for (int z = 0; z < g.zsize; ++z) g.Set(0, 0, z, 10 + i);
        grids.push_back(g);
    }
    return sample::KvxBytes(grids, palette ? sample::SampleVoxelPalette() : Bytes{});
}

TEST(VoxelModelTest, LevelsAreReadUntilThePaletteAtMostFive) {
    struct Case {
        int stored;
        bool palette;
        std::size_t read;
    } cases[] = {{1, true, 1}, {2, true, 2}, {5, true, 5}, {6, true, 5}, {1, false, 1}, {3, false, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " levels, palette " << c.palette);
        const VoxelModel model = ReadVoxelModel(SmallModel(c.stored, c.palette));
        ASSERT_EQ(model.levels.size(), c.read);
        for (std::size_t i = 0; i < c.read; ++i) {
            EXPECT_EQ(model.levels[i].zsize, static_cast<int>(i + 1));
            ASSERT_EQ(model.levels[i].colours.size(), i + 1);
            EXPECT_EQ(model.levels[i].colours[0], 10 + i);
        }
        EXPECT_EQ(model.palette.has_value(), c.palette);
        EXPECT_FALSE(model.Damaged());
        EXPECT_EQ(model.damage, c.palette ? VoxelDamage::None : VoxelDamage::NoPalette);
    }
}

// Offsets of the sample's first level, for the damage cases.
constexpr std::size_t kXOffsets = kVoxelLevelHeaderBytes;

TEST(VoxelModelTest, DamageIsReportedWithWhatCouldBeRead) {
    const Bytes good = sample::SampleVoxelModel();
    const VoxelModel whole = ReadVoxelModel(good);
    const std::size_t firstLevel = 4 + ReadUint32Le(good.data());
    const auto xs = static_cast<std::size_t>(whole.levels[0].xsize);
    const std::size_t xyOffsets = kXOffsets + (xs + 1) * 4;
    struct Case {
        const char* name;
        std::function<void(Bytes&)> damage;
        VoxelDamage expected;
        std::size_t levels;
        bool palette;
    } cases[] = {
        {"empty", [](Bytes& b) { b.clear(); }, VoxelDamage::TruncatedHeader, 0, false},
        {"short header", [](Bytes& b) { b.resize(20); }, VoxelDamage::TruncatedHeader, 0, false},
        {"cut in the first level", [&](Bytes& b) { b.resize(firstLevel / 2); }, VoxelDamage::TruncatedLevel, 1, false},
        {"cut in the palette", [&](Bytes& b) { b.resize(b.size() - 100); }, VoxelDamage::TruncatedPalette, 2, false},
        {"negative size", [](Bytes& b) { b[4 + 3] = 0x80; }, VoxelDamage::BadSizes, 0, true},
        {"tables larger than the level", [](Bytes& b) { b[4 + 5] = 0x40; }, VoxelDamage::BadSizes, 0, true},
        {"x offset out of range", [&](Bytes& b) { b[kXOffsets + 4 * 3 + 2] = 0x7F; }, VoxelDamage::OffsetOutOfRange, 2,
         true},
        {"column running backwards",
         [&](Bytes& b) {
             // Column (0, 5) ends before it starts.
             b[xyOffsets + 2 * 6] = 0;
             b[xyOffsets + 2 * 6 + 1] = 0;
         },
         VoxelDamage::OffsetOutOfRange, 2, true},
        {"slab longer than its column",
         [&](Bytes& b) {
             // The first slab of the first column that has one claims 255 voxels.
             const std::size_t data = kXOffsets + ReadUint32Le(b.data() + kXOffsets);
             b[data + 1] = 255;
         },
         VoxelDamage::TruncatedSlab, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes = good;
        c.damage(bytes);
        const VoxelModel model = ReadVoxelModel(bytes);
        EXPECT_EQ(model.damage, c.expected);
        EXPECT_TRUE(model.Damaged());
        EXPECT_FALSE(VoxelDamageText(model.damage).empty());
        EXPECT_EQ(model.levels.size(), c.levels);
        EXPECT_EQ(model.palette.has_value(), c.palette);
        for (const VoxelLevel& level : model.levels) {
            // Whatever was read is consistent: every column within the slabs,
            // every slab within the colours.
            ASSERT_EQ(level.columnStart.size(), static_cast<std::size_t>(level.xsize) * level.ysize + 1);
            EXPECT_EQ(level.columnStart.back(), level.slabs.size());
            for (const VoxelSlab& slab : level.slabs) EXPECT_LE(slab.firstColour + slab.length, level.colours.size());
        }
    }
}

// Two columns pointing at the same bytes: the second is refused, so that
// offsets can never make more voxels than the file holds bytes.
TEST(VoxelModelTest, OverlappingColumnsAreReadOnce) {
    Bytes level;
    const auto put = [&level](std::uint32_t v, int width) {
        for (int i = 0; i < width; ++i) level.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    for (std::uint32_t v : {2u, 1u, 40u, 0u, 0u, 0u}) put(v, 4);  // 2 x 1 x 40, pivot 0
    const std::uint32_t tables = 3 * 4 + 2 * 2 * 2;
    put(tables, 4);
    put(tables, 4);  // x 1 starts where x 0 does
    put(tables + 30, 4);
    for (int x = 0; x < 2; ++x) {
        put(0, 2);
        put(30, 2);
    }
    level.insert(level.end(), {0, 27, 0x3F});
    level.insert(level.end(), 27, 9);
    Bytes file;
    for (int i = 0; i < 4; ++i) file.push_back(static_cast<std::uint8_t>(level.size() >> (8 * i)));
    file.insert(file.end(), level.begin(), level.end());
    const VoxelModel model = ReadVoxelModel(file);
    EXPECT_EQ(model.damage, VoxelDamage::OffsetOutOfRange);
    ASSERT_EQ(model.levels.size(), 1u);
    EXPECT_EQ(model.levels[0].colours.size(), 27u);
    EXPECT_EQ(model.levels[0].Column(0, 0).size(), 1u);
    EXPECT_TRUE(model.levels[0].Column(1, 0).empty());
}

// Sizes that promise far more than the file holds cost nothing.
TEST(VoxelModelTest, HugeSizesAllocateNothing) {
    Bytes b;
    for (std::uint32_t v : {24u + 8u, 0x7FFFFFFFu, 0x7FFFFFFFu, 255u, 0u, 0u, 0u}) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    b.resize(b.size() + 8);
    const VoxelModel model = ReadVoxelModel(b);
    EXPECT_EQ(model.damage, VoxelDamage::BadSizes);
    EXPECT_TRUE(model.levels.empty());
}

}  // namespace
}  // namespace quarvo
