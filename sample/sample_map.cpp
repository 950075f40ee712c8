/*
 * Builds two map designs, a small four-sector sample and a grid of triangles, and serialises a
 * MapFile to little-endian bytes. MapBuilder appends each sector's loops as walls that point to
 * the next corner of their loop, and records which sector owns each wall. Finish must run after
 * every sector is added, because it pairs each wall with the wall that runs along the same edge in
 * the other direction and fills in the far wall and sector. The design functions then set the
 * start position and adjust the finished walls, and MapBytes writes the header, sectors, walls and
 * sprites in a fixed field order.
 */
#include "sample_map.h"

#include <map>
#include <utility>

namespace quarvo::sample {

namespace {

struct Corner {
    std::int32_t x, y;
};

// Sectors are added loop by loop; the walls' far sides are joined once all
// sectors are there, by finding each wall's reverse.
class MapBuilder {
public:
    explicit MapBuilder(std::int32_t version) { map_.version = version; map_.supported = true; }

    // Adds a sector from its loops, in the order given; `floor` fills in the
    // floor's tile, shade and tags. Returns its number.
    int AddSector(const std::vector<std::vector<Corner>>& loops, const MapSector& floor) {
        MapSector sector = floor;
        // firstWall is the number of walls that exist before this sector, and wallCount covers all
        // of its loops, so each sector's walls are contiguous.
        sector.firstWall = static_cast<std::int16_t>(map_.walls.size());
        std::vector<MapLoop> sectorLoops;
        for (const auto& loop : loops) {
            const int first = static_cast<int>(map_.walls.size());
            for (std::size_t i = 0; i < loop.size(); ++i) {
                MapWall wall;
                wall.x = loop[i].x;
                wall.y = loop[i].y;
                // The wall at the last corner points back to the loop's first wall, which closes
                // the loop: a four-corner loop starting at wall 10 gets nextPoint 11, 12, 13, 10.
                wall.nextPoint = static_cast<std::int16_t>(i + 1 < loop.size() ? first + static_cast<int>(i) + 1 : first);
                wall.tile = 1;
                wall.xRepeat = 8;
                wall.yRepeat = 8;
                map_.walls.push_back(wall);
                map_.wallEnds.push_back(wall.nextPoint);
                // owner_ runs parallel to map_.walls and gives Finish the sector that lies behind
                // a matched wall.
                owner_.push_back(static_cast<int>(map_.sectors.size()));
            }
            // Each loop is recorded as its first wall and its wall count.
            sectorLoops.push_back({first, static_cast<int>(loop.size())});
        }
        sector.wallCount = static_cast<std::int16_t>(map_.walls.size() - static_cast<std::size_t>(sector.firstWall));
        map_.sectors.push_back(sector);
        map_.loops.push_back(std::move(sectorLoops));
        return static_cast<int>(map_.sectors.size()) - 1;
    }

    void AddSprite(const MapSprite& sprite) { map_.sprites.push_back(sprite); }

    MapFile& Map() { return map_; }

    // Joins walls that run along each other in opposite directions; walls
    // with nothing behind them block (flags bit 0).
    MapFile Finish() {
        // Keys are directed edges, from start corner to end corner. A second wall with the same
        // directed edge replaces the first.
        std::map<std::pair<std::pair<int, int>, std::pair<int, int>>, int> byEnds;
        for (std::size_t w = 0; w < map_.walls.size(); ++w) {
            const MapWall& a = map_.walls[w];
            const MapWall& b = map_.walls[static_cast<std::size_t>(a.nextPoint)];
            byEnds[{{a.x, a.y}, {b.x, b.y}}] = static_cast<int>(w);
        }
        for (std::size_t w = 0; w < map_.walls.size(); ++w) {
            MapWall& a = map_.walls[w];
            const MapWall& b = map_.walls[static_cast<std::size_t>(a.nextPoint)];
            // A neighbour shares the edge in the opposite direction, which is why outlines and
            // holes must run opposite ways.
            const auto back = byEnds.find({{b.x, b.y}, {a.x, a.y}});
            if (back == byEnds.end()) {
                // Unmatched walls get flags 1. Matched walls keep their flags and get nextWall and
                // nextSector.
                a.flags = 1;
                continue;
            }
            a.nextWall = static_cast<std::int16_t>(back->second);
            a.nextSector = static_cast<std::int16_t>(owner_[static_cast<std::size_t>(back->second)]);
        }
        // Returns a copy. The builder's own map also carries the links.
        return map_;
    }

private:
    MapFile map_;
    std::vector<int> owner_;
};

MapSector Floor(std::int16_t tile, std::int8_t shade, std::int32_t floorZ, std::int16_t lotag = 0,
                std::int16_t hitag = 0) {
    MapSector s;
    s.floorTile = tile;
    s.floorShade = shade;
    s.floorZ = floorZ;
    // For a floor at 4,096 this puts the ceiling at -28,672.
    s.ceilingZ = floorZ - 32 * 1024;
    s.ceilingTile = 1;
    s.lotag = lotag;
    s.hitag = hitag;
    return s;
}

MapSprite Sprite(std::int32_t x, std::int32_t y, std::int32_t z, std::int16_t tile, std::int16_t sector,
                 std::int16_t angle, std::int16_t lotag = 0) {
    MapSprite s;
    s.x = x;
    s.y = y;
    s.z = z;
    s.tile = tile;
    s.sector = sector;
    s.angle = angle;
    s.xRepeat = 64;
    s.yRepeat = 64;
    s.clipDistance = 32;
    s.owner = -1;
    s.lotag = lotag;
    return s;
}

// Writes the low size bytes of value, least significant first. The cast through uint64 writes
// negatives in two's complement, so an owner of -1 in two bytes becomes FF FF.
void Put(std::vector<std::uint8_t>& out, std::int64_t value, int size) {
    for (int i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i)));
}

}  // namespace

MapFile SampleMapDesign() {
    // Walls are numbered in the order added: the hole 0-3, the outline 4-9, the corridor 10-13,
    // the far room 14-19 and the platform 20-23. Finish joins the hole to the platform, wall 6 to
    // corridor wall 13, and corridor wall 11 to room wall 18.
    MapBuilder b(7);
    // Outlines run clockwise as drawn (y down), holes the other way.
    b.AddSector({{{1536, 1536}, {1536, 2560}, {2560, 2560}, {2560, 1536}},  // the hole, first
                 {{0, 0}, {4096, 0}, {4096, 1536}, {4096, 2560}, {4096, 4096}, {0, 4096}}},
                Floor(1, 0, 0, 0, 0));
    // The corridor's west wall runs from (4096, 2560) to (4096, 1536), the reverse of wall 6.
    // Sector 0's outline has extra corners at those two points so that the edges match exactly.
    b.AddSector({{{4096, 1536}, {6144, 1536}, {6144, 2560}, {4096, 2560}}}, Floor(513, 6, 0, 1, 0));
    // The far room likewise has corners at (6144, 1536) and (6144, 2560), so that one of its walls
    // meets the corridor's east wall.
    b.AddSector({{{6144, 512}, {8192, 512}, {8192, 3584}, {6144, 3584}, {6144, 2560}, {6144, 1536}}},
                Floor(512, 2, 4096, 0, 0));
    // The platform in the hole; its tile is in no ART file: a flat colour.
    b.AddSector({{{1536, 1536}, {2560, 1536}, {2560, 2560}, {1536, 2560}}}, Floor(77, 12, -8192, 20, 3));
    // Sprite sector arguments are sector numbers in the order added: 0 the outer room, 3 the
    // platform, 2 the far room and 1 the corridor.
    b.AddSprite(Sprite(512, 3584, 0, 2, 0, 0));
    b.AddSprite(Sprite(3584, 512, 0, 2, 0, 0));
    b.AddSprite(Sprite(2048, 2048, -8192, 4, 3, 0, 7));
    b.AddSprite(Sprite(7168, 2048, 4096, 0, 2, 1024));
    b.AddSprite(Sprite(5120, 2048, 0, 257, 1, 512));
    MapFile& map = b.Map();
    map.startX = 1024;
    map.startY = 3072;
    map.startZ = 0;
    map.startAngle = 0;  // east, towards the corridor
    map.startSector = 0;
    MapFile done = b.Finish();
    // One opening blocked by its flags (bit 6) though a sector lies behind it.
    done.walls[6].flags = 0x40;
    return done;
}

// Each square gives two sectors, six walls and one sprite, so a 50 by 50 grid gives 5,000 sectors
// and 15,000 walls.
MapFile GridMapDesign(int columns, int rows) {
    MapBuilder b(8);
    constexpr std::int32_t kSide = 1024;
    // Each square is two triangles: three walls a sector keeps 5,000 sectors
    // within version 8's wall limit.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const std::int32_t x = c * kSide, y = r * kSide;
            // Floor tiles cycle through 1, 512 and 513 by the sum of column and row.
            const auto tile = static_cast<std::int16_t>((c + r) % 3 == 0 ? 1 : (c + r) % 3 == 1 ? 512 : 513);
            const auto shade = static_cast<std::int8_t>((c * 7 + r * 3) % 16);
            // The upper triangle's closing edge, from (x+1024, y+1024) back to (x, y), is the
            // reverse of the lower triangle's first edge, so Finish joins the pair. Edges shared
            // with neighbouring squares also run opposite ways, so only the walls on the grid's
            // border are left blocking.
            const int upper = b.AddSector({{{x, y}, {x + kSide, y}, {x + kSide, y + kSide}}}, Floor(tile, shade, 0));
            b.AddSector({{{x, y}, {x + kSide, y + kSide}, {x, y + kSide}}}, Floor(1, shade, 0));
            // At three quarters across and one quarter down the square, the sprite lies above the
            // diagonal, inside the upper triangle it names.
            b.AddSprite(Sprite(x + kSide * 3 / 4, y + kSide / 4, 0, 2, static_cast<std::int16_t>(upper), 0));
        }
    MapFile& map = b.Map();
    // The start point is the position of the first square's sprite.
    map.startX = kSide * 3 / 4;
    map.startY = kSide / 4;
    map.startAngle = 512;
    return b.Finish();
}

// The header is 20 bytes, and a 2-byte count comes before each table. Sectors take 40 bytes, walls
// 32 and sprites 44, so the sample map's 4 sectors, 24 walls and 5 sprites come to 1,174 bytes.
std::vector<std::uint8_t> MapBytes(const MapFile& m) {
    std::vector<std::uint8_t> out;
    Put(out, m.version, 4);
    Put(out, m.startX, 4); Put(out, m.startY, 4); Put(out, m.startZ, 4);
    Put(out, m.startAngle, 2); Put(out, m.startSector, 2);
    Put(out, static_cast<std::int64_t>(m.sectors.size()), 2);
    for (const MapSector& s : m.sectors) {
        Put(out, s.firstWall, 2); Put(out, s.wallCount, 2);
        Put(out, s.ceilingZ, 4); Put(out, s.floorZ, 4);
        Put(out, s.ceilingFlags, 2); Put(out, s.floorFlags, 2);
        Put(out, s.ceilingTile, 2); Put(out, s.ceilingSlope, 2);
        Put(out, s.ceilingShade, 1);
        Put(out, s.ceilingPalette, 1); Put(out, s.ceilingXPanning, 1); Put(out, s.ceilingYPanning, 1);
        Put(out, s.floorTile, 2); Put(out, s.floorSlope, 2);
        Put(out, s.floorShade, 1);
        Put(out, s.floorPalette, 1); Put(out, s.floorXPanning, 1); Put(out, s.floorYPanning, 1);
        Put(out, s.visibility, 1); Put(out, s.filler, 1);
        Put(out, s.lotag, 2); Put(out, s.hitag, 2); Put(out, s.extra, 2);
    }
    Put(out, static_cast<std::int64_t>(m.walls.size()), 2);
    for (const MapWall& w : m.walls) {
        Put(out, w.x, 4); Put(out, w.y, 4);
        Put(out, w.nextPoint, 2); Put(out, w.nextWall, 2); Put(out, w.nextSector, 2);
        Put(out, w.flags, 2); Put(out, w.tile, 2); Put(out, w.maskTile, 2);
        Put(out, w.shade, 1);
        Put(out, w.palette, 1); Put(out, w.xRepeat, 1); Put(out, w.yRepeat, 1); Put(out, w.xPanning, 1); Put(out, w.yPanning, 1);
        Put(out, w.lotag, 2); Put(out, w.hitag, 2); Put(out, w.extra, 2);
    }
    Put(out, static_cast<std::int64_t>(m.sprites.size()), 2);
    for (const MapSprite& s : m.sprites) {
        Put(out, s.x, 4); Put(out, s.y, 4); Put(out, s.z, 4);
        Put(out, s.flags, 2); Put(out, s.tile, 2);
        Put(out, s.shade, 1);
        Put(out, s.palette, 1); Put(out, s.clipDistance, 1); Put(out, s.filler, 1); Put(out, s.xRepeat, 1); Put(out, s.yRepeat, 1);
        Put(out, s.xOffset, 1); Put(out, s.yOffset, 1);
        Put(out, s.sector, 2); Put(out, s.status, 2); Put(out, s.angle, 2); Put(out, s.owner, 2);
        Put(out, s.xVelocity, 2); Put(out, s.yVelocity, 2); Put(out, s.zVelocity, 2);
        Put(out, s.lotag, 2); Put(out, s.hitag, 2); Put(out, s.extra, 2);
    }
    return out;
}

}  // namespace quarvo::sample
