// libFuzzer target: reads the input as a level map, then checks what the
// reader promises: only versions 7 and 8 read, records only as far as the
// data backs them, every loop inside the walls read and inside its sector's
// range, each wall's end the next in its loop, and the SVG writer and the
// even-odd test safe on whatever was read.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "map_file.h"
#include "map_svg.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "invariant broken: %s\n", what.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quarvo;
    const std::span<const std::uint8_t> bytes(data, size);
    const MapFile map = ReadMapFile(bytes);
    if (!map.supported) {
        if (!map.sectors.empty() || !map.walls.empty() || !map.sprites.empty()) Fail("records of an unread map");
        if (map.UnsupportedText().empty()) Fail("no text for an unread map");
        return 0;
    }
    if (map.version != 7 && map.version != 8) Fail("another version read");
    const std::size_t records =
        map.sectors.size() * kMapSectorBytes + map.walls.size() * kMapWallBytes + map.sprites.size() * kMapSpriteBytes;
    if (records > size) Fail("more records than bytes");
    if (map.loops.size() != map.sectors.size()) Fail("loops not one list a sector");
    if (map.wallEnds.size() != map.walls.size()) Fail("wall ends not one a wall");
    for (std::size_t s = 0; s < map.loops.size(); ++s) {
        const MapSector& sector = map.sectors[s];
        for (const MapLoop& loop : map.loops[s]) {
            if (loop.count < 1 || loop.first < sector.firstWall ||
                static_cast<std::size_t>(loop.first) + static_cast<std::size_t>(loop.count) > map.walls.size() ||
                loop.first + loop.count > sector.firstWall + sector.wallCount)
                Fail("loop outside its sector's walls");
            for (int i = 0; i < loop.count; ++i) {
                const std::int32_t expected = i + 1 < loop.count ? loop.first + i + 1 : loop.first;
                if (map.wallEnds[static_cast<std::size_t>(loop.first + i)] != expected) Fail("wall end not the next in its loop");
            }
        }
        SectorContains(map, s, sector.firstWall, 0.5);
    }
    const std::string svg = MapToSvg(map);
    if (svg.rfind("<?xml", 0) != 0 || svg.find("</svg>") == std::string::npos) Fail("SVG not whole");
    return 0;
}
