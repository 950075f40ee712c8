#pragma once
// A map drawn from above as an SVG picture: the sectors' floors (even-odd
// over their loops), the walls as lines (solid ones dark, those between
// sectors light), the sprites as dots and the start position as an arrow.
// The viewBox is in map units, y growing downward as in the map.

#include <string>

#include "map_file.h"

namespace quarvo {

// The picture of a map read with ReadMapFile; a map with nothing in it gives
// an empty picture around the start position.
std::string MapToSvg(const MapFile& map);

// The corners of the start arrow, in map units: tip, left barb, back notch,
// right barb. `length` is the arrow's length. Shared with the viewer.
struct MapPoint {
    double x, y;
};
struct StartArrow {
    MapPoint tip, left, notch, right;
};
StartArrow StartArrowAt(double x, double y, int angle, double length);

}  // namespace quarvo
