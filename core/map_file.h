#pragma once
// The games' level maps (.MAP), versions 7 and 8. All numbers little-endian:
// int32 version; int32 x, y, z and int16 angle and sector of the start
// position; then uint16 count and 40-byte records of the sectors, the same
// for the 32-byte walls and the 44-byte sprites. Version 8 only allows more
// records than version 7. y grows southward, z downward in units 16 times
// finer than x and y's.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace quarvo {

inline constexpr std::size_t kMapHeaderBytes = 4 + 3 * 4 + 2 + 2;
inline constexpr std::size_t kMapSectorBytes = 40;
inline constexpr std::size_t kMapWallBytes = 32;
inline constexpr std::size_t kMapSpriteBytes = 44;
// The most a version 8 map can use; bytes after its tables are not read.
inline constexpr std::size_t kMapMostBytes =
    kMapHeaderBytes + 3 * 2 + 4096 * kMapSectorBytes + 16384 * kMapWallBytes + 16384 * kMapSpriteBytes;

struct MapSector {
    std::int16_t firstWall = 0, wallCount = 0;
    std::int32_t ceilingZ = 0, floorZ = 0;
    std::int16_t ceilingFlags = 0, floorFlags = 0;
    std::int16_t ceilingTile = 0, ceilingSlope = 0;
    std::int8_t ceilingShade = 0;
    std::uint8_t ceilingPalette = 0, ceilingXPanning = 0, ceilingYPanning = 0;
    std::int16_t floorTile = 0, floorSlope = 0;
    std::int8_t floorShade = 0;
    std::uint8_t floorPalette = 0, floorXPanning = 0, floorYPanning = 0;
    std::uint8_t visibility = 0, filler = 0;
    std::int16_t lotag = 0, hitag = 0, extra = 0;
    friend bool operator==(const MapSector&, const MapSector&) = default;
};

struct MapWall {
    std::int32_t x = 0, y = 0;
    std::int16_t nextPoint = 0, nextWall = -1, nextSector = -1;
    std::int16_t flags = 0, tile = 0, maskTile = 0;
    std::int8_t shade = 0;
    std::uint8_t palette = 0, xRepeat = 0, yRepeat = 0, xPanning = 0, yPanning = 0;
    std::int16_t lotag = 0, hitag = 0, extra = 0;

    // Blocking is in the flags (bits 0 and 6), whatever lies behind the wall.
    bool Blocks() const { return (flags & 0x41) != 0; }
    friend bool operator==(const MapWall&, const MapWall&) = default;
};

struct MapSprite {
    std::int32_t x = 0, y = 0, z = 0;
    std::int16_t flags = 0, tile = 0;
    std::int8_t shade = 0;
    std::uint8_t palette = 0, clipDistance = 0, filler = 0, xRepeat = 0, yRepeat = 0;
    std::int8_t xOffset = 0, yOffset = 0;
    std::int16_t sector = 0, status = 0, angle = 0, owner = 0;
    std::int16_t xVelocity = 0, yVelocity = 0, zVelocity = 0;
    std::int16_t lotag = 0, hitag = 0, extra = 0;
    friend bool operator==(const MapSprite&, const MapSprite&) = default;
};

// One closed loop of a sector's walls: `count` walls from `first` on, each
// joined to the next and the last back to the first.
struct MapLoop {
    int first = 0;
    int count = 0;
    friend bool operator==(const MapLoop&, const MapLoop&) = default;
};

struct MapFile {
    std::int32_t version = 0;
    bool supported = false;  // versions 7 and 8; nothing else is read
    bool encrypted = false;  // begins with "BLM"
    bool tooShort = false;   // fewer than 4 bytes: not even a version
    std::int32_t startX = 0, startY = 0, startZ = 0;
    std::int16_t startAngle = 0;   // 0-2047, 0 east, 512 south
    std::int16_t startSector = 0;
    std::vector<MapSector> sectors;
    std::vector<MapWall> walls;
    std::vector<MapSprite> sprites;
    // Each sector's loops, in wall order; the outline need not be first.
    std::vector<std::vector<MapLoop>> loops;
    // Per wall, the wall its line runs to: the next one in its loop (the
    // loop's first after its last), -1 for a wall in no sector's loops.
    std::vector<std::int32_t> wallEnds;
    // What was damaged, a short phrase each ("the walls end after 12 of 40");
    // empty for a sound map.
    std::vector<std::string> damage;

    bool Damaged() const { return !damage.empty(); }
    // The text for a map that is not read: "map version 9 is not supported".
    std::string UnsupportedText() const;
    // The damage phrases joined with "; ", at most `limit` of them and a count
    // of the rest.
    std::string DamageText(std::size_t limit = 5) const;
};

// The most records version 7 and version 8 allow (sectors, walls, sprites).
struct MapLimits {
    std::size_t sectors, walls, sprites;
};
MapLimits MapLimitsFor(std::int32_t version);

// Reads a map held in memory. Never fails: a map of another version gives
// `supported == false` and nothing else; damage gives what could be read and
// the damage phrases. Wall references that point nowhere are kept as stored;
// the sector's wall range and loops never do.
MapFile ReadMapFile(std::span<const std::uint8_t> data);

// Whether a point lies inside the sector, by the even-odd rule over all its
// loops (a hole is outside whichever loop comes first).
bool SectorContains(const MapFile& map, std::size_t sector, double x, double y);

// Whether a wall has a sector on its other side that the map holds.
bool WallBetweenSectors(const MapFile& map, std::size_t wall);

}  // namespace quarvo
