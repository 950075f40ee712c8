/*
 * Turns a parsed map into an RGB picture, and finds what lies under a window point, using only the
 * view's map-to-screen transform. MakeMapScene gathers once what every render needs: the floor
 * tiles the sectors use, the palette, and, for each wall, the sector whose loops list it.
 * RenderMap paints in a fixed order, so each later layer covers the earlier ones: background, each
 * sector's floor filled by ScanEdges, walls between sectors, the other walls, sprite marks, and
 * finally the start arrow. HitTestMap checks sprites first, then walls, then sectors.
 */
#include "viewers/map_render.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "map_svg.h"

namespace {

// A polygon side in screen pixels, from (ax, ay) to (bx, by); the even-odd fill does not care
// which way it runs.
struct Edge {
    double ax, ay, bx, by;
};

// Texels of a floor are 16 map units a side, as the games draw them.
constexpr double kFloorTexel = 16;
// Odd, so the mark centres on the sprite's pixel: with 5, kSpriteMark / 2 is 2 and the mark spans
// -2..2, with a rim at -3 and 3, seven pixels a side in all.
constexpr int kSpriteMark = 5;     // pixels a side
// Handed to StartArrowAt as the arrow's size, the same whatever the zoom.
constexpr double kArrowPixels = 28;
// For sprites it is tested on each axis, a square reaching 4 pixels each way; for walls it is a
// distance.
constexpr double kPickPixels = 4;  // how near a wall or sprite the pointer must be

// Writes into the MapPixels it wraps, which must outlive it; Put drops pixels outside the picture,
// so callers may draw past the edges.
class Canvas {
public:
    explicit Canvas(MapPixels& pixels) : p_(pixels) {}
    int Width() const { return p_.width; }
    int Height() const { return p_.height; }
    void Put(int x, int y, std::uint32_t rgb) {
        if (x < 0 || y < 0 || x >= p_.width || y >= p_.height) return;
        // Row-major, three bytes a pixel; converting y to size_t before multiplying keeps the
        // index out of int arithmetic.
        std::uint8_t* px = &p_.rgb[(static_cast<std::size_t>(y) * p_.width + x) * 3];
        // rgb packs red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; each cast keeps the
        // low byte.
        px[0] = static_cast<std::uint8_t>(rgb >> 16);
        px[1] = static_cast<std::uint8_t>(rgb >> 8);
        px[2] = static_cast<std::uint8_t>(rgb);
    }

private:
    MapPixels& p_;
};

// Calls fill(row, firstColumn, endColumn) for the pixel centres inside the
// edges by the even-odd rule, row by row, within the canvas.
template <typename Fill>
void ScanEdges(const std::vector<Edge>& edges, int width, int height, Fill fill) {
    // Nothing to fill without edges.
    if (edges.empty()) return;
    double top = std::numeric_limits<double>::max(), bottom = std::numeric_limits<double>::lowest();
    for (const Edge& e : edges) {
        top = std::min({top, e.ay, e.by});
        bottom = std::max({bottom, e.ay, e.by});
    }
    // Only rows within the edges' extent and the canvas are scanned, so the off-screen part of a
    // big sector costs nothing.
    const int firstRow = std::max(0, static_cast<int>(std::floor(top)));
    const int lastRow = std::min(height - 1, static_cast<int>(std::ceil(bottom)));
    std::vector<double> crossings;
    for (int row = firstRow; row <= lastRow; ++row) {
        // Each row is sampled at its pixel centres, y = row + 0.5.
        const double yc = row + 0.5;
        crossings.clear();
        // An edge counts when its ends lie on opposite sides of yc. The strict > counts a vertex
        // lying exactly on yc once where the outline passes through it, and twice or never at a
        // peak, and it never counts a horizontal edge, so the division below never sees zero.
        for (const Edge& e : edges)
            if ((e.ay > yc) != (e.by > yc)) crossings.push_back(e.ax + (yc - e.ay) * (e.bx - e.ax) / (e.by - e.ay));
        // Sorted, the crossings pair up: the spans between crossings 0 and 1, 2 and 3, and so on
        // are inside; an odd last crossing is dropped.
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // A column is inside when its centre x + 0.5 lies between the crossings, which shifts
            // both by -0.5; e.g. crossings 3.2 and 7.9 give 2.7 and 7.4, so columns 3 to 7 (end
            // 8). The clamps keep far-off crossings within reach of an int before the cast.
            const double from = std::max(crossings[i] - 0.5, -1.0), to = std::min(crossings[i + 1] - 0.5, width + 1.0);
            const int first = std::max(0, static_cast<int>(std::ceil(from)));
            const int end = std::min(width, static_cast<int>(std::ceil(to)));
            if (first < end) fill(row, first, end);
        }
    }
}

// Cuts a line to the rectangle (Liang-Barsky); false when none of it is inside.
bool ClipLine(double& x0, double& y0, double& x1, double& y1, double minX, double minY, double maxX, double maxY) {
    // t runs from 0 at (x0, y0) to 1 at (x1, y1); each side of the rectangle narrows [t0, t1],
    // where p[i] < 0 means the line enters across that side and p[i] > 0 means it leaves.
    double t0 = 0, t1 = 1;
    const double dx = x1 - x0, dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - minX, maxX - x0, y0 - minY, maxY - y0};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this side: wholly outside when the start is beyond it, else this side sets
        // no limit.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    // Both ends are worked out from the old start, because x0 and y0 are overwritten first.
    const double sx = x0, sy = y0;
    x0 = sx + t0 * dx; y0 = sy + t0 * dy;
    x1 = sx + t1 * dx; y1 = sy + t1 * dy;
    return true;
}

// Steps along the longer axis, one sample a pixel, flooring each point; thick adds a second pixel
// beside each one, to the right on steep lines and below on flat ones, for a stroke two pixels
// wide.
void DrawLine(Canvas& canvas, double x0, double y0, double x1, double y1, std::uint32_t rgb, bool thick) {
    // Clipping to a 2-pixel margin bounds the step count by the canvas size however far off screen
    // a zoomed wall reaches, while the line still runs past the visible edge.
    if (!ClipLine(x0, y0, x1, y1, -2, -2, canvas.Width() + 2, canvas.Height() + 2)) return;
    const double dx = x1 - x0, dy = y1 - y0;
    // E.g. from (0, 0) to (10, 3): 10 steps, 11 samples, y rising 0.3 a sample.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::max(std::fabs(dx), std::fabs(dy)))));
    const bool steep = std::fabs(dy) > std::fabs(dx);
    for (int i = 0; i <= steps; ++i) {
        const int x = static_cast<int>(std::floor(x0 + dx * i / steps));
        const int y = static_cast<int>(std::floor(y0 + dy * i / steps));
        canvas.Put(x, y, rgb);
        if (thick) canvas.Put(x + (steep ? 1 : 0), y + (steep ? 0 : 1), rgb);
    }
}

// A remainder in [0, modulus) for a positive modulus, unlike %, so textures repeat evenly across
// negative positions: FloorMod(-1, 64) is 63.
int FloorMod(std::int64_t value, int modulus) {
    const auto m = static_cast<int>(value % modulus);
    return m < 0 ? m + modulus : m;
}

// t is where the point projects onto the line, clamped to the segment, and 0 when the segment is a
// single point.
double DistanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay, length = dx * dx + dy * dy;
    const double t = length == 0 ? 0 : std::clamp(((px - ax) * dx + (py - ay) * dy) / length, 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

}  // namespace

MapView FitMapView(const quarvo::MapFile& map, int width, int height) {
    // The bounds begin at the start point, so a map without walls or sprites still gets a centre.
    double minX = map.startX, maxX = map.startX, minY = map.startY, maxY = map.startY;
    const auto extend = [&](double x, double y) {
        minX = std::min(minX, x); maxX = std::max(maxX, x);
        minY = std::min(minY, y); maxY = std::max(maxY, y);
    };
    for (const auto& w : map.walls) extend(w.x, w.y);
    for (const auto& s : map.sprites) extend(s.x, s.y);
    MapView view;
    view.width = width;
    view.height = height;
    view.centreX = (minX + maxX) / 2;
    view.centreY = (minY + maxY) / 2;
    constexpr double kMargin = 16;
    const double spanX = std::max(maxX - minX, 256.0), spanY = std::max(maxY - minY, 256.0);
    // Spans under 256 units count as 256, so tiny maps are not blown up. E.g. a 400 x 300 window
    // and a 2000 x 1000 map give min(368 / 2000, 268 / 1000) = 0.184 pixels a unit; a window under
    // 32 pixels gives a scale of zero or less, which the clamp raises to kMinMapScale.
    const double scale = std::min((width - 2 * kMargin) / spanX, (height - 2 * kMargin) / spanY);
    view.scale = std::clamp(scale, kMinMapScale, kMaxMapScale);
    return view;
}

MapScene MakeMapScene(quarvo::MapFile map, const std::vector<std::vector<std::uint8_t>>& artFiles,
                      const quarvo::Palette& palette) {
    MapScene scene;
    std::set<std::int32_t> wanted;
    // Only the tiles that some sector uses as its floor are taken from the art.
    for (const auto& s : map.sectors) wanted.insert(s.floorTile);
    scene.floors = quarvo::PickTiles(artFiles, wanted);
    scene.palette = palette;
    // Walls that no loop lists keep -1.
    scene.wallSector.assign(map.walls.size(), -1);
    // The loops of sector s hold walls first to first + count - 1.
    for (std::size_t s = 0; s < map.loops.size(); ++s)
        for (const quarvo::MapLoop& loop : map.loops[s])
            for (int i = 0; i < loop.count; ++i) scene.wallSector[static_cast<std::size_t>(loop.first + i)] = static_cast<int>(s);
    // The map moves into the scene only after the loops above have been read from it.
    scene.map = std::move(map);
    return scene;
}

std::uint32_t FlatFloorColour(const quarvo::MapSector& sector) {
    // Sectors with the same floor tile look alike; muted, so walls stand out.
    const auto h = static_cast<std::uint32_t>(static_cast<std::uint16_t>(sector.floorTile)) * 2654435761u;
    const std::uint32_t r = 60 + (h >> 8) % 50, g = 66 + (h >> 16) % 50, b = 76 + (h >> 24) % 50;
    return r << 16 | g << 8 | b;
}

std::uint32_t Shaded(std::uint32_t rgb, int shade) {
    // The games' 32 shade tables go from the colour to black; without them
    // each component is scaled the same way.
    const int level = std::clamp(32 - shade, 0, 40);
    const auto part = [&](int bits) { return std::min<std::uint32_t>(255, ((rgb >> bits) & 0xFF) * level / 32) << bits; };
    return part(16) | part(8) | part(0);
}

MapPixels RenderMap(const MapScene& scene, const MapView& view) {
    MapPixels out;
    out.width = std::max(0, view.width);
    out.height = std::max(0, view.height);
    out.rgb.resize(static_cast<std::size_t>(out.width) * out.height * 3);
    // Background first; every layer below draws over it.
    for (std::size_t i = 0; i < out.rgb.size(); i += 3) {
        out.rgb[i] = kMapBackground >> 16 & 0xFF;
        out.rgb[i + 1] = kMapBackground >> 8 & 0xFF;
        out.rgb[i + 2] = kMapBackground & 0xFF;
    }
    Canvas canvas(out);
    const quarvo::MapFile& map = scene.map;
    std::vector<Edge> edges;
    for (std::size_t s = 0; s < map.sectors.size(); ++s) {
        const quarvo::MapSector& sector = map.sectors[s];
        // A sector's outline is all its loops together, so inner loops cut holes by the even-odd
        // rule.
        edges.clear();
        for (const quarvo::MapLoop& loop : map.loops[s])
            for (int i = 0; i < loop.count; ++i) {
                const auto& a = map.walls[static_cast<std::size_t>(loop.first + i)];
                // The last wall of a loop joins back to the first.
                const auto& b = map.walls[static_cast<std::size_t>(loop.first + (i + 1) % loop.count)];
                edges.push_back({view.ScreenX(a.x), view.ScreenY(a.y), view.ScreenX(b.x), view.ScreenY(b.y)});
            }
        // The flat colour fills sectors without a tile and also the tile's transparent texels.
        const std::uint32_t flat = Shaded(FlatFloorColour(sector), sector.floorShade);
        const auto tile = scene.floors.find(sector.floorTile);
        if (tile == scene.floors.end()) {
            ScanEdges(edges, out.width, out.height, [&](int row, int first, int end) {
                for (int x = first; x < end; ++x) canvas.Put(x, row, flat);
            });
            continue;
        }
        // The tile's colours at this shade, once per sector.
        std::uint32_t colours[256];
        for (int i = 0; i < 256; ++i) {
            const quarvo::Rgb& c = scene.palette[static_cast<std::size_t>(i)];
            colours[i] = Shaded(std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b, sector.floorShade);
        }
        colours[quarvo::kTransparentIndex] = flat;
        const quarvo::ArtTile& t = tile->second;
        ScanEdges(edges, out.width, out.height, [&](int row, int first, int end) {
            // v depends only on the row, so it is worked out once per span; a texel covers 16 map
            // units, so map y -5 falls in texel -1, which FloorMod turns into row height - 1.
            const int v = FloorMod(static_cast<std::int64_t>(std::floor(view.MapY(row + 0.5) / kFloorTexel)), t.height);
            for (int x = first; x < end; ++x) {
                const int u = FloorMod(static_cast<std::int64_t>(std::floor(view.MapX(x + 0.5) / kFloorTexel)), t.width);
                canvas.Put(x, row, colours[t.At(u, v)]);
            }
        });
    }
    // Walls between sectors first, so that solid walls are drawn over them.
    for (const bool solid : {false, true})
        for (std::size_t w = 0; w < map.walls.size(); ++w) {
            // The wall whose point ends this line; a negative value means no line is drawn.
            const std::int32_t end = map.wallEnds[w];
            // The first pass draws only walls between sectors, the second only the others, thick.
            if (end < 0 || quarvo::WallBetweenSectors(map, w) == solid) continue;
            const auto& a = map.walls[w];
            const auto& b = map.walls[static_cast<std::size_t>(end)];
            DrawLine(canvas, view.ScreenX(a.x), view.ScreenY(a.y), view.ScreenX(b.x), view.ScreenY(b.y),
                     solid ? kMapSolidWall : kMapSectorWall, solid);
        }
    for (const auto& s : map.sprites) {
        // The mark centres on the pixel that holds the sprite's point.
        const int cx = static_cast<int>(std::floor(view.ScreenX(s.x))), cy = static_cast<int>(std::floor(view.ScreenY(s.y)));
        // A dark rim keeps the mark visible on any floor.
        for (int dy = -kSpriteMark / 2 - 1; dy <= kSpriteMark / 2 + 1; ++dy)
            for (int dx = -kSpriteMark / 2 - 1; dx <= kSpriteMark / 2 + 1; ++dx)
                canvas.Put(cx + dx, cy + dy,
                           std::abs(dx) > kSpriteMark / 2 || std::abs(dy) > kSpriteMark / 2 ? kMapBackground : kMapSpriteMark);
    }
    // Tip, left, notch and right make a closed four-sided outline, filled by the same even-odd
    // scan as floors, last of all so that it stays on top.
    const quarvo::StartArrow arrow = quarvo::StartArrowAt(view.ScreenX(map.startX), view.ScreenY(map.startY),
                                                          map.startAngle, kArrowPixels);
    const quarvo::MapPoint corners[] = {arrow.tip, arrow.left, arrow.notch, arrow.right};
    std::vector<Edge> arrowEdges;
    for (int i = 0; i < 4; ++i)
        arrowEdges.push_back({corners[i].x, corners[i].y, corners[(i + 1) % 4].x, corners[(i + 1) % 4].y});
    ScanEdges(arrowEdges, out.width, out.height, [&](int row, int first, int end) {
        for (int x = first; x < end; ++x) canvas.Put(x, row, kMapStartArrow);
    });
    return out;
}

MapHit HitTestMap(const MapScene& scene, const MapView& view, double sx, double sy) {
    const quarvo::MapFile& map = scene.map;
    // The first sprite in map order within kPickPixels on both axes wins.
    for (std::size_t i = 0; i < map.sprites.size(); ++i) {
        const auto& s = map.sprites[i];
        if (std::fabs(view.ScreenX(s.x) - sx) <= kPickPixels && std::fabs(view.ScreenY(s.y) - sy) <= kPickPixels)
            return {MapHit::Kind::Sprite, static_cast<int>(i)};
    }
    // Walls: the nearest within kPickPixels; <= lets a later wall at the same distance win.
    double nearest = kPickPixels;
    int wall = -1;
    for (std::size_t w = 0; w < map.walls.size(); ++w) {
        const std::int32_t end = map.wallEnds[w];
        if (end < 0) continue;
        const auto& a = map.walls[w];
        const auto& b = map.walls[static_cast<std::size_t>(end)];
        const double d = DistanceToSegment(sx, sy, view.ScreenX(a.x), view.ScreenY(a.y), view.ScreenX(b.x), view.ScreenY(b.y));
        if (d <= nearest) {
            nearest = d;
            wall = static_cast<int>(w);
        }
    }
    if (wall >= 0) return {MapHit::Kind::Wall, wall};
    // With no mark or line near, the point is turned back into map units, and the first sector
    // that contains it wins.
    const double mx = view.MapX(sx), my = view.MapY(sy);
    for (std::size_t s = 0; s < map.sectors.size(); ++s)
        if (quarvo::SectorContains(map, s, mx, my)) return {MapHit::Kind::Sector, static_cast<int>(s)};
    // Kind None, index -1.
    return {};
}
