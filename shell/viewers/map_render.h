#pragma once
// The map viewer's drawing and pointing, kept free of the toolkit so that
// both are tested by their pixels: the level from above as RGB bytes (floors
// filled even-odd over each sector's loops, with their tile or a flat
// colour, walls as lines, sprites as marks, the start as an arrow), and what
// lies under a point.

#include <cstdint>
#include <vector>

#include "group_art.h"
#include "map_file.h"
#include "palette.h"

// Where the map lies in a window: `scale` pixels per map unit, the map point
// `centreX`, `centreY` at the window's centre.
struct MapView {
    double centreX = 0, centreY = 0, scale = 1;
    int width = 0, height = 0;

    double ScreenX(double x) const { return (x - centreX) * scale + width / 2.0; }
    double ScreenY(double y) const { return (y - centreY) * scale + height / 2.0; }
    double MapX(double sx) const { return (sx - width / 2.0) / scale + centreX; }
    double MapY(double sy) const { return (sy - height / 2.0) / scale + centreY; }
};

inline constexpr double kMinMapScale = 1.0 / 1024;
inline constexpr double kMaxMapScale = 4;

// The view of a `width` x `height` window that shows all walls, sprites and
// the start with a small margin.
MapView FitMapView(const quarvo::MapFile& map, int width, int height);

// What the picture needs besides the map: the group's palette and the floor
// tiles it holds. Made once when the map is read.
struct MapScene {
    quarvo::MapFile map;
    quarvo::TilesByNumber floors;
    quarvo::Palette palette{};
    std::vector<int> wallSector;  // per wall, the sector whose loops hold it (-1 none)
};
MapScene MakeMapScene(quarvo::MapFile map, const std::vector<std::vector<std::uint8_t>>& artFiles,
                      const quarvo::Palette& palette);

struct MapPixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // row-major, 3 bytes a pixel
};

// The colours the picture uses, for tests and the legend.
inline constexpr std::uint32_t kMapBackground = 0x101418;
inline constexpr std::uint32_t kMapSolidWall = 0xF4F4F0;
inline constexpr std::uint32_t kMapSectorWall = 0x8A94A2;
inline constexpr std::uint32_t kMapSpriteMark = 0xFF9020;
inline constexpr std::uint32_t kMapStartArrow = 0x30E060;
// The flat colour of a floor whose tile the group's art does not hold.
std::uint32_t FlatFloorColour(const quarvo::MapSector& sector);
// A colour darkened by a shade: 0 as it is, 31 and over nearly black, a
// negative shade a little brighter.
std::uint32_t Shaded(std::uint32_t rgb, int shade);

MapPixels RenderMap(const MapScene& scene, const MapView& view);

// What is under a window point: a sprite mark or a wall line within a few
// pixels first, then the sector whose floor holds the point.
struct MapHit {
    enum class Kind { None, Sector, Wall, Sprite } kind = Kind::None;
    int index = -1;
    friend bool operator==(const MapHit&, const MapHit&) = default;
};
MapHit HitTestMap(const MapScene& scene, const MapView& view, double sx, double sy);
