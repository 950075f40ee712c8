// The map reader: versions 7 and 8 read in full, other versions refused with
// their number, loops found whatever their order, even-odd containment, and
// damaged maps read as far as their meaning is clear, with a note.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "entry_bytes.h"
#include "group_listing.h"
#include "map_file.h"
#include "sample_map.h"
#include "text_lookup.h"

namespace quarvo {
namespace {

using Bytes = std::vector<std::uint8_t>;

void ExpectSameMap(const MapFile& read, const MapFile& design) {
    EXPECT_TRUE(read.supported);
    EXPECT_EQ(read.version, design.version);
    EXPECT_EQ(read.startX, design.startX);
    EXPECT_EQ(read.startY, design.startY);
    EXPECT_EQ(read.startZ, design.startZ);
    EXPECT_EQ(read.startAngle, design.startAngle);
    EXPECT_EQ(read.startSector, design.startSector);
    EXPECT_EQ(read.sectors, design.sectors);
    EXPECT_EQ(read.walls, design.walls);
    EXPECT_EQ(read.sprites, design.sprites);
    EXPECT_EQ(read.loops, design.loops);
    EXPECT_EQ(read.wallEnds, design.wallEnds);
}

void PutInt16(Bytes& bytes, std::size_t at, std::int16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(value) >> 8);
}

std::size_t SectorAt(std::size_t index) { return kMapHeaderBytes + 2 + index * kMapSectorBytes; }
std::size_t WallAt(const MapFile& m, std::size_t index) {
    return SectorAt(m.sectors.size()) + 2 + index * kMapWallBytes;
}

bool HasDamage(const MapFile& map, const std::string& words) {
    for (const std::string& d : map.damage)
        if (d.find(words) != std::string::npos) return true;
    return false;
}

TEST(MapFileTest, ReadsEveryFieldTheWriterWrote) {
    for (const MapFile& design : {sample::SampleMapDesign(), sample::GridMapDesign(7, 3)}) {
        SCOPED_TRACE(design.version);
        const MapFile read = ReadMapFile(sample::MapBytes(design));
        ExpectSameMap(read, design);
        EXPECT_FALSE(read.Damaged()) << read.DamageText();
    }
}

// The sample group's map is the generator's, byte for byte in meaning.
TEST(MapFileTest, SampleGroupMapIsTheGeneratorsMap) {
    GroupFile file(QUARVO_SAMPLE_GROUP);
    const GroupListing listing = ListGroup(file);
    const auto entry = std::ranges::find_if(listing.entries, [](const ListedEntry& e) { return e.Name() == "E1L1.MAP"; });
    ASSERT_NE(entry, listing.entries.end());
    const MapFile map = ReadMapFile(ReadEntryBytes(file, entry->Location()).bytes);
    ExpectSameMap(map, sample::SampleMapDesign());
    EXPECT_FALSE(map.Damaged());
}

// The hole's loop comes first in the room's walls; the room is its outline
// less the hole, and the platform fills the hole.
TEST(MapFileTest, HoleLoopFirstIsStillAHole) {
    const MapFile map = ReadMapFile(sample::MapBytes(sample::SampleMapDesign()));
    ASSERT_EQ(map.loops.size(), 4u);
    EXPECT_EQ(map.loops[0], (std::vector<MapLoop>{{0, 4}, {4, 6}}));
    struct Case {
        double x, y;
        int sector;  // the one sector holding the point, -1 none
    } cases[] = {
        {512, 512, 0},     {2048, 2048, 3}, {5000, 2000, 1}, {7000, 600, 2},
        {5000, 1000, -1},  {9000, 2000, -1}, {1536.5, 2000, 3}, {1535.5, 2000, 0},
    };
    for (const Case& c : cases)
        for (std::size_t s = 0; s < map.sectors.size(); ++s)
            EXPECT_EQ(SectorContains(map, s, c.x, c.y), static_cast<int>(s) == c.sector)
                << c.x << "," << c.y << " sector " << s;
    // Each wall runs to the next in its loop; a loop's last one to its first.
    EXPECT_EQ(map.wallEnds[3], 0);
    EXPECT_EQ(map.wallEnds[4], 5);
    EXPECT_EQ(map.wallEnds[9], 4);
}

TEST(MapFileTest, BlockingComesFromTheFlagsAlone) {
    const MapFile map = ReadMapFile(sample::MapBytes(sample::SampleMapDesign()));
    // Wall 6 opens onto the corridor but its flags (bit 6) block it.
    EXPECT_TRUE(WallBetweenSectors(map, 6));
    EXPECT_TRUE(map.walls[6].Blocks());
    EXPECT_TRUE(WallBetweenSectors(map, 11));
    EXPECT_FALSE(map.walls[11].Blocks());
    EXPECT_FALSE(WallBetweenSectors(map, 5));
    EXPECT_TRUE(map.walls[5].Blocks());
    MapWall wall;
    for (const auto& [flags, blocks] : std::vector<std::pair<int, bool>>{{0, false}, {1, true}, {0x40, true}, {0x41, true}, {0xBE, false}}) {
        wall.flags = static_cast<std::int16_t>(flags);
        EXPECT_EQ(wall.Blocks(), blocks) << flags;
    }
}

TEST(MapFileTest, OtherVersionsAreNamedAndNotRead) {
    const Bytes good = sample::MapBytes(sample::SampleMapDesign());
    for (std::int32_t version : {4, 5, 6, 9, 0, -7}) {
        Bytes bytes = good;
        std::memcpy(bytes.data(), &version, 4);
        const MapFile map = ReadMapFile(bytes);
        EXPECT_FALSE(map.supported);
        EXPECT_TRUE(map.sectors.empty() && map.walls.empty() && map.sprites.empty());
        EXPECT_EQ(map.UnsupportedText(), "map version " + std::to_string(version) + " is not supported");
    }
    Bytes encrypted = good;
    std::memcpy(encrypted.data(), "BLM\x1a", 4);
    EXPECT_FALSE(ReadMapFile(encrypted).supported);
    EXPECT_TRUE(ReadMapFile(encrypted).encrypted);
    EXPECT_EQ(ReadMapFile(Bytes{7, 0}).UnsupportedText(), "the file is too short to be a map");
}

TEST(MapFileTest, Version8AllowsMoreThanVersion7) {
    const MapFile design = sample::GridMapDesign(1, 513);  // 1,026 sectors
    Bytes bytes = sample::MapBytes(design);
    EXPECT_FALSE(ReadMapFile(bytes).Damaged());
    bytes[0] = 7;
    const MapFile seven = ReadMapFile(bytes);
    EXPECT_EQ(seven.sectors.size(), design.sectors.size());  // read all the same
    EXPECT_EQ(seven.damage, std::vector<std::string>{"more sectors (1,026) than version 7 allows (1,024)"});
    EXPECT_EQ(MapLimitsFor(8).walls, 16384u);
    EXPECT_EQ(MapLimitsFor(7).sprites, 4096u);
}

// Cut anywhere, the map gives the whole records before the cut and says
// which table ended early.
TEST(MapFileTest, TruncatedMapsKeepWholeRecords) {
    const MapFile design = sample::SampleMapDesign();
    const Bytes bytes = sample::MapBytes(design);
    const std::size_t wallsStart = WallAt(design, 0), spritesStart = WallAt(design, design.walls.size()) + 2;
    struct Case {
        std::size_t length;
        std::size_t sectors, walls, sprites;
        std::string damage;
    } cases[] = {
        {10, 0, 0, 0, "the header is cut short"},
        {kMapHeaderBytes, 0, 0, 0, "the file ends before the sectors"},
        {SectorAt(2) + 39, 2, 0, 0, "the sectors end after 2 of 4"},
        {wallsStart + 5 * kMapWallBytes + 1, 4, 5, 0, "the walls end after 5 of 24"},
        {spritesStart + 3 * kMapSpriteBytes, 4, 24, 3, "the sprites end after 3 of 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const MapFile map = ReadMapFile(std::span(bytes.data(), c.length));
        EXPECT_TRUE(map.supported);
        EXPECT_EQ(map.sectors.size(), c.sectors);
        EXPECT_EQ(map.walls.size(), c.walls);
        EXPECT_EQ(map.sprites.size(), c.sprites);
        ASSERT_FALSE(map.damage.empty());
        EXPECT_EQ(map.damage.front(), c.damage);
        for (std::size_t i = 0; i < map.sprites.size(); ++i) EXPECT_EQ(map.sprites[i], design.sprites[i]);
    }
    // Every prefix reads without fault, and loops only ever name walls read.
    for (std::size_t n = 0; n <= bytes.size(); ++n) {
        const MapFile map = ReadMapFile(std::span(bytes.data(), n));
        for (const auto& loops : map.loops)
            for (const MapLoop& loop : loops) ASSERT_LE(static_cast<std::size_t>(loop.first + loop.count), map.walls.size());
    }
}

TEST(MapFileTest, BadWallReferencesAreNotedAndContained) {
    const MapFile design = sample::SampleMapDesign();
    const Bytes good = sample::MapBytes(design);
    {
        Bytes bytes = good;
        PutInt16(bytes, SectorAt(2), 900);  // first wall past the last
        const MapFile map = ReadMapFile(bytes);
        EXPECT_TRUE(map.loops[2].empty());
        EXPECT_TRUE(HasDamage(map, "1 sector has walls outside the map (first: sector 2)")) << map.DamageText();
        EXPECT_EQ(map.loops[1], design.loops[1]);
    }
    {
        Bytes bytes = good;
        PutInt16(bytes, SectorAt(3) + 2, 30);  // the last sector's walls run past the end
        const MapFile map = ReadMapFile(bytes);
        EXPECT_EQ(map.loops[3], (std::vector<MapLoop>{{20, 4}}));
        EXPECT_TRUE(HasDamage(map, "walls run past the last wall (first: sector 3)")) << map.DamageText();
    }
    {
        Bytes bytes = good;
        PutInt16(bytes, WallAt(design, 12) + 12, 99);  // next sector out of range
        PutInt16(bytes, WallAt(design, 13) + 8, -5);   // next point out of range
        const MapFile map = ReadMapFile(bytes);
        EXPECT_FALSE(WallBetweenSectors(map, 12));
        EXPECT_TRUE(HasDamage(map, "2 walls refer to walls or sectors that do not exist (first: wall 12)"))
            << map.DamageText();
    }
}

// Two sectors claiming the same walls: the first keeps them, the second is
// not drawn, and every wall stays in one loop.
TEST(MapFileTest, SectorsSharingWallsKeepTheFirstClaim) {
    const MapFile design = sample::SampleMapDesign();
    Bytes bytes = sample::MapBytes(design);
    PutInt16(bytes, SectorAt(1), 12);  // the corridor reaches into the far room's walls
    PutInt16(bytes, SectorAt(1) + 2, 4);
    const MapFile map = ReadMapFile(bytes);
    EXPECT_EQ(map.loops[1], (std::vector<MapLoop>{{12, 2}, {14, 2}}));  // neither closes as stored
    EXPECT_TRUE(map.loops[2].empty());
    std::vector<int> inLoops(map.walls.size(), 0);
    for (const auto& loops : map.loops)
        for (const MapLoop& loop : loops)
            for (int i = 0; i < loop.count; ++i) ++inLoops[static_cast<std::size_t>(loop.first + i)];
    EXPECT_TRUE(std::ranges::all_of(inLoops, [](int n) { return n <= 1; }));
    EXPECT_TRUE(HasDamage(map, "1 sector shares walls with an earlier one and is not drawn (first: sector 2)"))
        << map.DamageText();
}

// A loop that leads elsewhere than its next wall or its start is closed
// where it breaks off; the walls after it start a loop of their own.
TEST(MapFileTest, LoopsThatDoNotCloseAreClosedWhereTheyBreak) {
    const MapFile design = sample::SampleMapDesign();
    Bytes bytes = sample::MapBytes(design);
    PutInt16(bytes, WallAt(design, 6) + 8, 2);  // the outline's third wall leads into the hole
    PutInt16(bytes, WallAt(design, 19) + 8, 17);  // the far room's last wall does not lead back
    const MapFile map = ReadMapFile(bytes);
    EXPECT_EQ(map.loops[0], (std::vector<MapLoop>{{0, 4}, {4, 3}, {7, 3}}));
    EXPECT_EQ(map.loops[2], (std::vector<MapLoop>{{14, 6}}));
    EXPECT_EQ(map.wallEnds[6], 4);
    EXPECT_EQ(map.damage, std::vector<std::string>{"3 loops do not close (first in sector 0)"});
}

TEST(MapFileTest, DamageTextListsAFewAndCountsTheRest) {
    MapFile map;
    map.damage = {"a", "b", "c"};
    EXPECT_EQ(map.DamageText(), "a; b; c");
    EXPECT_EQ(map.DamageText(2), "a; b; and 1 more");
}


// The damage is written whole in the lookup's language, the numbers placed
// where the translation puts them, in whatever order.
TEST(MapFileTest, DamageIsWrittenThroughTheTextLookup) {
    SetTextLookup([](std::string_view english) -> std::string {
        if (english == "more sectors (%1) than version %2 allows (%3)") return "v%2: %3 < %1";
        if (english == "map version %1 is not supported") return "[%1]";
        if (english == "; and %1 more") return " +%1";
        return std::string(english);
    });
    Bytes bytes = sample::MapBytes(sample::GridMapDesign(1, 513));
    bytes[0] = 7;
    const MapFile seven = ReadMapFile(bytes);
    bytes[0] = 9;
    const std::string unsupported = ReadMapFile(bytes).UnsupportedText();
    MapFile listed;
    listed.damage = {"a", "b"};
    const std::string counted = listed.DamageText(1);
    SetTextLookup(nullptr);
    EXPECT_EQ(seven.damage, std::vector<std::string>{"v7: 1,024 < 1,026"});
    EXPECT_EQ(unsupported, "[9]");
    EXPECT_EQ(counted, "a +1");
    // A value is put in as it is, never read for placeholders itself.
    EXPECT_EQ(FillPlaceholders("%2 %1 %3 %% %", {"%2", "b"}), "b %2 %3 %% %");
}

}  // namespace
}  // namespace quarvo
