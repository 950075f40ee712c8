/*
 * Parses a version 7 or 8 map held in memory into sectors, walls and sprites, then derives each
 * sector's wall loops and each wall's end point. ReadMapFile checks the leading bytes and reads
 * the header through Fields. It then reads the three tables in order with ReadTable, stopping
 * after the first table cut short. FindLoops runs on whatever was read. Problems are gathered as
 * translated phrases in MapFile::damage instead of failing, and SectorContains and
 * WallBetweenSectors query the finished MapFile.
 */
#include "map_file.h"

#include <algorithm>
#include <cstring>

#include "little_endian.h"
#include "text_lookup.h"

namespace quarvo {

namespace {

// The records are read field by field from a cursor that the caller has
// checked holds the whole record.
class Fields {
public:
    explicit Fields(const std::uint8_t* p) : p_(p) {}
    std::int32_t I32() { return Take<std::int32_t>(ReadInt32Le(p_), 4); }
    std::int16_t I16() { return Take<std::int16_t>(ReadInt16Le(p_), 2); }
    std::uint16_t U16() { return Take<std::uint16_t>(ReadUint16Le(p_), 2); }
    std::int8_t I8() { return Take<std::int8_t>(static_cast<std::int8_t>(*p_), 1); }
    std::uint8_t U8() { return Take<std::uint8_t>(*p_, 1); }

private:
    // The value is read from p_ while the argument is evaluated, before Take advances p_, so each
    // accessor returns the field at the old position.
    template <typename T>
    T Take(T value, int size) {
        p_ += size;
        return value;
    }
    const std::uint8_t* p_;
};

// The cursor is taken by value, so the caller's copy never moves. The reads follow the record's
// byte order: 4+8+8+2+3+4+1+3+7 = 40 bytes, matching kMapSectorBytes.
MapSector ReadSector(Fields f) {
    MapSector s;
    s.firstWall = f.I16(); s.wallCount = f.I16();
    s.ceilingZ = f.I32(); s.floorZ = f.I32();
    s.ceilingFlags = f.I16(); s.floorFlags = f.I16();
    s.ceilingTile = f.I16(); s.ceilingSlope = f.I16();
    s.ceilingShade = f.I8();
    s.ceilingPalette = f.U8(); s.ceilingXPanning = f.U8(); s.ceilingYPanning = f.U8();
    s.floorTile = f.I16(); s.floorSlope = f.I16();
    s.floorShade = f.I8();
    s.floorPalette = f.U8(); s.floorXPanning = f.U8(); s.floorYPanning = f.U8();
    s.visibility = f.U8(); s.filler = f.U8();
    s.lotag = f.I16(); s.hitag = f.I16(); s.extra = f.I16();
    return s;
}

// The same pattern over the wall record: 8+12+1+5+6 = 32 bytes.
MapWall ReadWall(Fields f) {
    MapWall w;
    w.x = f.I32(); w.y = f.I32();
    w.nextPoint = f.I16(); w.nextWall = f.I16(); w.nextSector = f.I16();
    w.flags = f.I16(); w.tile = f.I16(); w.maskTile = f.I16();
    w.shade = f.I8();
    w.palette = f.U8(); w.xRepeat = f.U8(); w.yRepeat = f.U8(); w.xPanning = f.U8(); w.yPanning = f.U8();
    w.lotag = f.I16(); w.hitag = f.I16(); w.extra = f.I16();
    return w;
}

// The sprite record: 12+4+1+5+2+8+6+6 = 44 bytes.
MapSprite ReadSprite(Fields f) {
    MapSprite s;
    s.x = f.I32(); s.y = f.I32(); s.z = f.I32();
    s.flags = f.I16(); s.tile = f.I16();
    s.shade = f.I8();
    s.palette = f.U8(); s.clipDistance = f.U8(); s.filler = f.U8(); s.xRepeat = f.U8(); s.yRepeat = f.U8();
    s.xOffset = f.I8(); s.yOffset = f.I8();
    s.sector = f.I16(); s.status = f.I16(); s.angle = f.I16(); s.owner = f.I16();
    s.xVelocity = f.I16(); s.yVelocity = f.I16(); s.zVelocity = f.I16();
    s.lotag = f.I16(); s.hitag = f.I16(); s.extra = f.I16();
    return s;
}

// A comma goes before each digit whose remaining count is a multiple of three. For 1234567, the
// commas fall before indexes 1 and 4, giving "1,234,567".
std::string Count(std::size_t n) {
    std::string digits = std::to_string(n), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// A table's damage, one whole sentence each so that it translates.
struct TableTexts {
    const char* endsBefore;
    const char* tooMany;    // %1 declared, %2 version, %3 limit
    const char* endsAfter;  // %1 read, %2 declared
};
// One phrase set per table, so a single ReadTable reports for all three in the table's own words.
constexpr TableTexts kSectorTexts{QN_("the file ends before the sectors"),
                                  QN_("more sectors (%1) than version %2 allows (%3)"),
                                  QN_("the sectors end after %1 of %2")};
constexpr TableTexts kWallTexts{QN_("the file ends before the walls"),
                                QN_("more walls (%1) than version %2 allows (%3)"),
                                QN_("the walls end after %1 of %2")};
constexpr TableTexts kSpriteTexts{QN_("the file ends before the sprites"),
                                  QN_("more sprites (%1) than version %2 allows (%3)"),
                                  QN_("the sprites end after %1 of %2")};

// Reads one table: a uint16 count, then that many records. Only whole records
// are read; a table cut short is damage, and nothing after it can be placed.
template <typename Record, typename ReadFn>
bool ReadTable(std::span<const std::uint8_t> data, std::size_t& at, std::size_t recordSize, std::size_t limit,
               std::int32_t version, const TableTexts& texts, ReadFn read, std::vector<Record>& out,
               std::vector<std::string>& damage) {
    // `at` never passes data.size(), since only whole fields are consumed, so this subtraction
    // cannot wrap. Fewer than two bytes means the count itself is missing.
    if (data.size() - at < 2) {
        damage.push_back(LookUpText(texts.endsBefore));
        return false;
    }
    const std::size_t declared = ReadUint16Le(data.data() + at);
    at += 2;
    // An over-limit count is only noted; its records are still read as far as the data goes, and
    // the next table is still read.
    if (declared > limit)
        damage.push_back(FillPlaceholders(LookUpText(texts.tooMany),
                                          {Count(declared), std::to_string(version), Count(limit)}));
    // A declared 40 walls with 400 bytes left gives 400 / 32 = 12 whole records. Twelve are read,
    // and "the walls end after 12 of 40" is noted.
    const std::size_t whole = std::min(declared, (data.size() - at) / recordSize);
    out.reserve(whole);
    for (std::size_t i = 0; i < whole; ++i, at += recordSize) out.push_back(read(Fields(data.data() + at)));
    if (whole < declared) {
        damage.push_back(FillPlaceholders(LookUpText(texts.endsAfter), {Count(whole), Count(declared)}));
        return false;
    }
    return true;
}

// Splits each sector's walls into loops and notes what does not fit.
void FindLoops(MapFile& map) {
    const std::size_t wallCount = map.walls.size();
    // -1 stays for each wall that no sector's loop claims.
    map.wallEnds.assign(wallCount, -1);
    map.loops.resize(map.sectors.size());
    std::size_t outside = 0, cutRanges = 0, shared = 0, open = 0, badLinks = 0;
    std::size_t firstOutside = 0, firstCut = 0, firstShared = 0, firstOpen = 0, firstBadLink = 0;
    // Marks walls already taken by an earlier sector, so overlaps are found in sector order.
    std::vector<bool> claimed(wallCount, false);
    for (std::size_t s = 0; s < map.sectors.size(); ++s) {
        const MapSector& sector = map.sectors[s];
        const long first = sector.firstWall;
        long end = first + static_cast<long>(sector.wallCount);
        // A negative start or count, or a start past the last wall when walls are expected, skips
        // the sector; its loops stay empty.
        if (first < 0 || sector.wallCount < 0 || (sector.wallCount > 0 && static_cast<std::size_t>(first) >= wallCount)) {
            if (outside++ == 0) firstOutside = s;
            continue;
        }
        if (sector.wallCount == 0) continue;
        // A range running past the table is clipped and still drawn. With firstWall 10, wallCount
        // 8 and 15 walls, end becomes 15 and walls 10-14 are used.
        if (static_cast<std::size_t>(end) > wallCount) {
            if (cutRanges++ == 0) firstCut = s;
            end = static_cast<long>(wallCount);
        }
        // A wall belongs to one sector: a range that overlaps an earlier
        // sector's has no clear outline and is left undrawn.
        if (std::any_of(claimed.begin() + first, claimed.begin() + end, [](bool c) { return c; })) {
            if (shared++ == 0) firstShared = s;
            continue;
        }
        std::fill(claimed.begin() + first, claimed.begin() + end, true);
        // Walls 4, 5, 6 with nextPoint 5, 6, 4 give one loop {4, 3}. If wall 6 pointed to 9
        // instead, the loop would still be {4, 3}, counted open, and the next loop would start at
        // 7.
        for (long start = first; start < end;) {
            long last = start;
            // A loop runs on while each wall leads to the one after it and
            // ends at the wall that leads back to its start. A wall leading
            // anywhere else, or the sector's walls running out, ends it there:
            // it is closed as drawn.
            while (true) {
                const long next = map.walls[static_cast<std::size_t>(last)].nextPoint;
                if (next == start) break;
                if (next != last + 1 || last + 1 >= end) {
                    if (open++ == 0) firstOpen = s;
                    break;
                }
                ++last;
            }
            map.loops[s].push_back({static_cast<int>(start), static_cast<int>(last - start + 1)});
            // Every loop, open or closed, gets its last wall led back to its first, so drawing
            // stays within the loop.
            for (long w = start; w < last; ++w) map.wallEnds[static_cast<std::size_t>(w)] = static_cast<std::int32_t>(w + 1);
            map.wallEnds[static_cast<std::size_t>(last)] = static_cast<std::int32_t>(start);
            start = last + 1;
        }
    }
    // Link checks cover every wall, including walls in no loop. Only the first bad wall's index is
    // kept.
    for (std::size_t w = 0; w < wallCount; ++w) {
        const MapWall& wall = map.walls[w];
        const bool badSector = wall.nextSector < -1 || wall.nextSector >= static_cast<long>(map.sectors.size());
        const bool badWall = wall.nextWall < -1 || wall.nextWall >= static_cast<long>(wallCount);
        const bool badPoint = wall.nextPoint < 0 || wall.nextPoint >= static_cast<long>(wallCount);
        // The counter only advances for a bad wall, since && skips the increment otherwise.
        if ((badSector || badWall || badPoint) && badLinks++ == 0) firstBadLink = w;
    }
    // The English rule picks the form; the catalogue holds both.
    const auto note = [&](std::size_t count, const char* one, const char* many, std::size_t first) {
        // A count of 1 picks the singular phrase. A count of 3 open loops first seen in sector 2
        // gives "3 loops do not close (first in sector 2)".
        if (count)
            map.damage.push_back(FillPlaceholders(LookUpText(count == 1 ? one : many), {Count(count), std::to_string(first)}));
    };
    note(outside, QN_("%1 sector has walls outside the map (first: sector %2)"),
         QN_("%1 sectors have walls outside the map (first: sector %2)"), firstOutside);
    note(cutRanges, QN_("%1 sector's walls run past the last wall (first: sector %2)"),
         QN_("%1 sectors' walls run past the last wall (first: sector %2)"), firstCut);
    note(shared, QN_("%1 sector shares walls with an earlier one and is not drawn (first: sector %2)"),
         QN_("%1 sectors share walls with an earlier one and is not drawn (first: sector %2)"), firstShared);
    note(open, QN_("%1 loop does not close (first in sector %2)"), QN_("%1 loops do not close (first in sector %2)"),
         firstOpen);
    note(badLinks, QN_("%1 wall refers to walls or sectors that do not exist (first: wall %2)"),
         QN_("%1 walls refer to walls or sectors that do not exist (first: wall %2)"), firstBadLink);
}

}  // namespace

// Any version other than 8 gets version 7's limits.
MapLimits MapLimitsFor(std::int32_t version) {
    if (version == 8) return {4096, 16384, 16384};
    return {1024, 8192, 4096};
}

// The first flag set picks the text. With neither set, the stored version is named.
std::string MapFile::UnsupportedText() const {
    if (tooShort) return LookUpText(QN_("the file is too short to be a map"));
    if (encrypted) return LookUpText(QN_("encrypted maps (beginning with \"BLM\") are not supported"));
    return FillPlaceholder(LookUpText(QN_("map version %1 is not supported")), std::to_string(version));
}

// Seven phrases with limit 5 give the first five joined by "; ", followed by "; and 2 more".
std::string MapFile::DamageText(std::size_t limit) const {
    std::string text;
    for (std::size_t i = 0; i < damage.size() && i < limit; ++i) {
        if (i) text += "; ";
        text += damage[i];
    }
    if (damage.size() > limit)
        text += FillPlaceholder(LookUpText(QN_("; and %1 more")), std::to_string(damage.size() - limit));
    return text;
}

MapFile ReadMapFile(std::span<const std::uint8_t> data) {
    MapFile map;
    // The "BLM" test comes before the length test, so a three-byte "BLM" file is reported as
    // encrypted, not too short.
    if (data.size() >= 3 && std::memcmp(data.data(), "BLM", 3) == 0) {
        map.encrypted = true;
        return map;
    }
    if (data.size() < 4) {
        map.tooShort = true;
        return map;
    }
    map.version = ReadInt32Le(data.data());
    // Other versions return with supported false and no damage phrases.
    if (map.version != 7 && map.version != 8) return map;
    map.supported = true;
    if (data.size() < kMapHeaderBytes) {
        map.damage.push_back(LookUpText(QN_("the header is cut short")));
        return map;
    }
    // The header fields start after the 4-byte version: 12 bytes of position and 2 each for angle
    // and sector, 20 bytes in all.
    Fields header(data.data() + 4);
    map.startX = header.I32();
    map.startY = header.I32();
    map.startZ = header.I32();
    map.startAngle = header.I16();
    map.startSector = header.I16();
    std::size_t at = kMapHeaderBytes;
    const MapLimits limits = MapLimitsFor(map.version);
    // A table is read only when the one before it was whole, because a cut-short table leaves the
    // next table's start unknown.
    if (ReadTable(data, at, kMapSectorBytes, limits.sectors, map.version, kSectorTexts, ReadSector, map.sectors, map.damage) &&
        ReadTable(data, at, kMapWallBytes, limits.walls, map.version, kWallTexts, ReadWall, map.walls, map.damage))
        ReadTable(data, at, kMapSpriteBytes, limits.sprites, map.version, kSpriteTexts, ReadSprite, map.sprites, map.damage);
    // Loops are found even from partial tables, so a damaged map still gets the outlines its walls
    // allow.
    FindLoops(map);
    return map;
}

// Casts a ray from the point towards +x and flips `inside` at each crossing with an edge of any of
// the sector's loops.
bool SectorContains(const MapFile& map, std::size_t sector, double x, double y) {
    if (sector >= map.loops.size()) return false;
    bool inside = false;
    for (const MapLoop& loop : map.loops[sector])
        for (int i = 0; i < loop.count; ++i) {
            const MapWall& a = map.walls[static_cast<std::size_t>(loop.first + i)];
            // The modulo wraps the last wall back to the loop's first, the same edge wallEnds
            // records.
            const MapWall& b = map.walls[static_cast<std::size_t>(loop.first + (i + 1) % loop.count)];
            // Half-open in y, so a vertex on the ray counts once.
            if ((a.y > y) != (b.y > y)) {
                // a.y and b.y differ here, since the test above needs one end above y and the
                // other not. From (0,0) to (10,10), y = 5 gives crossX = 5, so a point with x = 2
                // flips.
                const double crossX = a.x + (y - a.y) * (static_cast<double>(b.x) - a.x) / (static_cast<double>(b.y) - a.y);
                if (x < crossX) inside = !inside;
            }
        }
    return inside;
}

bool WallBetweenSectors(const MapFile& map, std::size_t wall) {
    // A nextSector of -1, or one beyond the sector table, counts as no sector behind the wall.
    const std::int16_t next = map.walls[wall].nextSector;
    return next >= 0 && static_cast<std::size_t>(next) < map.sectors.size();
}

}  // namespace quarvo
