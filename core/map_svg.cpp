/*
 * Turns a parsed map into one SVG document, drawn from above. The box around the start position,
 * every wall point and every sprite sets the viewBox. Layers then follow in drawing order: white
 * background, sector fills, walls between sectors, solid walls, sprite dots and the start arrow.
 * The margin, arrow length and dot radius are fractions of the box's longer side, so they scale
 * with the map.
 */
#include "map_svg.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

namespace quarvo {

StartArrow StartArrowAt(double x, double y, int angle, double length) {
    // 2048 units to the turn, 0 east, 512 south (y grows southward).
    const double a = (angle & 2047) * (2 * 3.14159265358979323846 / 2048.0);
    const double dx = std::cos(a), dy = std::sin(a);
    // Maps a point given along the heading and across it into map coordinates by rotating it and
    // adding the start position; at angle 0, a positive `across` points south.
    const auto at = [&](double along, double across) {
        return MapPoint{x + dx * along - dy * across, y + dy * along + dx * across};
    };
    // With length 100, heading east from (0,0): tip (50,0), left (-50,-33.3), notch (-25,0), right
    // (-50,33.3), which gives a notched arrow around the start point.
    return {at(length / 2, 0), at(-length / 2, -length / 3), at(-length / 4, 0), at(-length / 2, length / 3)};
}

std::string MapToSvg(const MapFile& map) {
    // The box starts at the start position, so it has a place even when the map has no walls or
    // sprites.
    double minX = map.startX, minY = map.startY, maxX = map.startX, maxY = map.startY;
    const auto extend = [&](double x, double y) {
        minX = std::min(minX, x); maxX = std::max(maxX, x);
        minY = std::min(minY, y); maxY = std::max(maxY, y);
    };
    for (const MapWall& w : map.walls) extend(w.x, w.y);
    for (const MapSprite& s : map.sprites) extend(s.x, s.y);
    // At least 1,024 units each way, so that an empty map is not a point.
    constexpr double kLeast = 1024;
    // The growth is split over both sides, which keeps the content centred; a width of 200 grows
    // by 412 each way to 1024.
    if (maxX - minX < kLeast) { const double grow = (kLeast - (maxX - minX)) / 2; minX -= grow; maxX += grow; }
    if (maxY - minY < kLeast) { const double grow = (kLeast - (maxY - minY)) / 2; minY -= grow; maxY += grow; }
    // With a longer side of 2000, the margin is 100, the arrow 80 long and each dot of radius 10;
    // the shorter side gets the same sizes.
    const double span = std::max(maxX - minX, maxY - minY);
    const double margin = span / 20;
    const double arrow = span / 25;
    const double dot = span / 200;

    std::ostringstream svg;
    // The classic locale writes numbers with a dot and no digit grouping whatever the global
    // locale, as SVG needs.
    svg.imbue(std::locale::classic());
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" << minX - margin << ' ' << minY - margin << ' '
        << (maxX - minX) + 2 * margin << ' ' << (maxY - minY) + 2 * margin << "\">\n"
        << "<rect x=\"" << minX - margin << "\" y=\"" << minY - margin << "\" width=\"" << (maxX - minX) + 2 * margin
        << "\" height=\"" << (maxY - minY) + 2 * margin << "\" fill=\"#ffffff\"/>\n";

    svg << "<g id=\"sectors\" fill=\"#e4e8ee\" fill-rule=\"evenodd\" stroke=\"none\">\n";
    // One path per non-empty sector, numbered by its position in `loops`. Each loop is a subpath
    // closed with Z, and the even-odd rule turns loops lying inside others into holes.
    for (std::size_t s = 0; s < map.loops.size(); ++s) {
        if (map.loops[s].empty()) continue;
        svg << "<path data-sector=\"" << s << "\" d=\"";
        for (const MapLoop& loop : map.loops[s]) {
            for (int i = 0; i < loop.count; ++i) {
                // A loop is `count` consecutive wall records starting at index `first`; each
                // record's point is one corner of the outline.
                const MapWall& w = map.walls[static_cast<std::size_t>(loop.first + i)];
                svg << (i == 0 ? "M" : " L") << w.x << ' ' << w.y;
            }
            svg << " Z ";
        }
        svg << "\"/>\n";
    }
    svg << "</g>\n";

    // Walls between sectors first, so the solid ones are drawn over them.
    for (const bool solid : {false, true}) {
        svg << "<g id=\"" << (solid ? "solid-walls" : "sector-walls") << "\" stroke=\"" << (solid ? "#202020" : "#a8b0bc")
            << "\" stroke-width=\"" << (solid ? 2 : 1) << "\" vector-effect=\"non-scaling-stroke\" stroke-linecap=\"round\">\n";
        for (std::size_t w = 0; w < map.walls.size(); ++w) {
            // A negative `wallEnds` entry means this wall has no line to draw; otherwise it is the
            // index of the wall whose point ends the line.
            const std::int32_t end = map.wallEnds[w];
            // The first pass keeps walls for which WallBetweenSectors is true and the second those
            // for which it is false, so each wall with an end is drawn once.
            if (end < 0 || WallBetweenSectors(map, w) == solid) continue;
            const MapWall& a = map.walls[w];
            const MapWall& b = map.walls[static_cast<std::size_t>(end)];
            svg << "<line x1=\"" << a.x << "\" y1=\"" << a.y << "\" x2=\"" << b.x << "\" y2=\"" << b.y
                << "\" vector-effect=\"non-scaling-stroke\"/>\n";
        }
        svg << "</g>\n";
    }

    svg << "<g id=\"sprites\" fill=\"#d04020\">\n";
    for (const MapSprite& s : map.sprites)
        svg << "<circle cx=\"" << s.x << "\" cy=\"" << s.y << "\" r=\"" << dot << "\"/>\n";
    svg << "</g>\n";

    // The arrow takes the map's start angle in the 2048-unit turn that StartArrowAt expects.
    const StartArrow a = StartArrowAt(map.startX, map.startY, map.startAngle, arrow);
    svg << "<polygon id=\"start\" fill=\"#20a040\" points=\"" << a.tip.x << ',' << a.tip.y << ' ' << a.left.x << ','
        << a.left.y << ' ' << a.notch.x << ',' << a.notch.y << ' ' << a.right.x << ',' << a.right.y << "\"/>\n";
    svg << "</svg>\n";
    return svg.str();
}

}  // namespace quarvo
