// The bundled sample group carries real art and palettes for the viewers:
// its ART entries read undamaged, with clear and coloured pixels, and its
// PALETTE.DAT and .PAL entries hold whole palettes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "art_file.h"
#include "entry_bytes.h"
#include "extraction.h"
#include "group_directory.h"
#include "group_file_source.h"
#include "palette.h"

namespace quarvo {
namespace {

bool HasExtension(std::string name, std::string_view extension) {
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name.size() > extension.size() && name.ends_with(extension);
}

TEST(SampleGroupTest, ArtAndPalettesAreRealContent) {
    GroupFile file(QUARVO_SAMPLE_GROUP);
    std::vector<CategoryEntry> entries;
    {
        GroupFileSource source(file);
        ASSERT_EQ(ReadGroupDirectory(source, [&](const GroupEntry& e) { entries.push_back({e.name, {e.size, e.offset}}); }),
                  DirectoryStatus::Complete);
    }

    // The group's palette is its PALETTE.DAT, read through the listing.
    const GroupPalette found = FindGroupPalette(ListGroup(file), file);
    EXPECT_FALSE(found.fallback);
    const auto paletteEntry =
        std::ranges::find_if(entries, [](const CategoryEntry& e) { return e.name == "PALETTE.DAT"; });
    ASSERT_NE(paletteEntry, entries.end());
    EXPECT_EQ(found.colours, ParsePalette(ReadEntryBytes(file, paletteEntry->location).bytes));
    int artFiles = 0, palettes = 0;
    std::size_t clear = 0, pixels = 0;
    for (const CategoryEntry& e : entries) {
        if (HasExtension(e.name, ".PAL")) {
            ++palettes;
            EXPECT_TRUE(ParsePalette(ReadEntryBytes(file, e.location).bytes).has_value()) << e.name;
        }
        if (!HasExtension(e.name, ".ART")) continue;
        ++artFiles;
        const EntryBytes bytes = ReadEntryBytes(file, e.location);
        const ArtFile art = ReadArtFile(bytes.bytes);
        EXPECT_EQ(art.damage, ArtDamage::None) << e.name;
        EXPECT_EQ(art.tiles.size(), static_cast<std::size_t>(art.declaredTiles)) << e.name;
        for (const ArtTile& t : art.tiles) {
            pixels += t.pixels.size();
            clear += static_cast<std::size_t>(std::ranges::count(t.pixels, kTransparentIndex));
        }
    }
    EXPECT_EQ(artFiles, 3);
    EXPECT_GT(clear, 0u);
    EXPECT_GT(pixels - clear, clear);  // mostly drawn, not mostly clear
    EXPECT_GE(palettes, 1);
}

}  // namespace
}  // namespace quarvo
