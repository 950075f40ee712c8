// convert of voxel models, run in-process: the PNG is the renderer's
// three-quarter picture in the model's palette, or in the group's when the
// model has none (said in a notice); damage is drawn as far as it was read
// and reported with status 3; a file with no level gives nothing.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli_fixtures.h"
#include "png_writer.h"
#include "run.h"
#include "sample_voxel.h"
#include "voxel_model.h"
#include "voxel_render.h"

namespace quarvo::cli {
namespace {

using testing::GroupBytes;
using testing::TempFolder;
using testing::WriteBytes;

std::string Text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A palette whose every index is the same blue, components 0-63.
std::string BluePalette() {
    std::string p;
    for (int i = 0; i < 256; ++i) p += std::string{'\x04', '\x08', '\x3C'};
    return p;
}

// The PNG the tool should write: the first level drawn in `palette`.
std::string ExpectedPng(const std::vector<std::uint8_t>& kvx, const Palette& palette) {
    const VoxelModel model = ReadVoxelModel(kvx);
    const VoxelPicture picture = RenderVoxelThumbnail(model.levels.at(0), palette);
    return Text(EncodeRgbaPng(picture.rgba, picture.width, picture.height));
}

TEST(VoxelConvertTest, ModelsBecomeTheirThreeQuarterPicture) {
    const std::vector<std::uint8_t> own = sample::SampleVoxelModel();
    const std::vector<std::uint8_t> bare = sample::KvxBytes(sample::SampleVoxelLevels(), {});
    std::vector<std::uint8_t> cut = own;
    cut.resize(cut.size() * 2 / 5);
    const Palette ownColours = *ReadVoxelModel(own).palette;
    const std::string bluePalette = BluePalette();
    const Palette blue = *ParsePalette(std::vector<std::uint8_t>(bluePalette.begin(), bluePalette.end()));

    TempFolder temp;
    const std::string group = (temp / "V.GRP").string();
    WriteBytes(group, GroupBytes({{"PALETTE.DAT", BluePalette()},
                                  {"RED.KVX", Text(own)},
                                  {"BARE.KVX", Text(bare)},
                                  {"CUT.KVX", Text(cut)},
                                  {"NONE.KVX", std::string(10, '\0')}}));
    const std::string prefix = "quarvo-cli: " + group + ": ";
    const struct {
        const char* entry;
        int status;
        std::string out, err;
    } cases[] = {
        {"RED.KVX", 0, ExpectedPng(own, ownColours), ""},
        {"BARE.KVX", 0, ExpectedPng(bare, blue),
         prefix + "BARE.KVX has no palette of its own: it is drawn in the group's (PALETTE.DAT)\n"},
        {"CUT.KVX", 3, ExpectedPng(cut, blue),
         prefix + "CUT.KVX has no palette of its own: it is drawn in the group's (PALETTE.DAT)\n" + prefix +
             "CUT.KVX is damaged: a detail level is cut short\n"},
        {"NONE.KVX", 3, "", prefix + "NONE.KVX is damaged: too short for a voxel model; nothing written\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        std::ostringstream out, err;
        Console console{out, err};
        const std::vector<std::string> args = {"convert", group, "-e", c.entry, "-o", "-"};
        EXPECT_EQ(c.status, RunCli(args, console));
        EXPECT_EQ(c.err, err.str());
        EXPECT_TRUE(out.str() == c.out) << out.str().size() << " bytes written, " << c.out.size() << " expected";
    }
    // The picture holds the model and is clear around it.
    const VoxelPicture picture = RenderVoxelThumbnail(ReadVoxelModel(own).levels.at(0), ownColours);
    EXPECT_EQ(std::max(picture.width, picture.height), 512);
    EXPECT_EQ(picture.rgba[3], 0);
    EXPECT_EQ(picture.rgba[4 * (static_cast<std::size_t>(picture.height / 2) * picture.width + picture.width / 2) + 3], 255);
}

}  // namespace
}  // namespace quarvo::cli
