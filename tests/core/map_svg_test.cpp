// The map as SVG: a viewBox in map units around everything drawn, one line
// per wall in the group of its kind, a dot per sprite, the sectors' floors
// with the even-odd rule, and the start arrow pointing the start angle.

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>

#include "map_svg.h"
#include "sample_map.h"

namespace quarvo {
namespace {

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The part of the picture between `<g id="ID"` and its `</g>`.
std::string Group(const std::string& svg, const std::string& id) {
    const std::size_t start = svg.find("<g id=\"" + id + "\"");
    if (start == std::string::npos) return {};
    return svg.substr(start, svg.find("</g>", start) - start);
}

TEST(MapSvgTest, DrawsWallsSpritesSectorsAndStart) {
    const MapFile map = ReadMapFile(sample::MapBytes(sample::SampleMapDesign()));
    const std::string svg = MapToSvg(map);
    // Walls reach from 0,0 to 8192,4096; the margin is a twentieth of the
    // larger side.
    EXPECT_NE(svg.find("viewBox=\"-409.6 -409.6 9011.2 4915.2\""), std::string::npos) << svg.substr(0, 300);
    std::size_t between = 0;
    for (std::size_t w = 0; w < map.walls.size(); ++w) between += WallBetweenSectors(map, w);
    EXPECT_EQ(between, 12u);  // around the platform, and the corridor's two ends
    EXPECT_EQ(Count(Group(svg, "sector-walls"), "<line "), between);
    EXPECT_EQ(Count(Group(svg, "solid-walls"), "<line "), map.walls.size() - between);
    EXPECT_NE(Group(svg, "solid-walls").find("<line x1=\"0\" y1=\"4096\" x2=\"0\" y2=\"0\""), std::string::npos);
    EXPECT_EQ(Count(Group(svg, "sprites"), "<circle "), map.sprites.size());
    EXPECT_NE(Group(svg, "sprites").find("cx=\"7168\" cy=\"2048\""), std::string::npos);
    // One path per sector, the hole's loop and the outline in one path.
    const std::string sectors = Group(svg, "sectors");
    EXPECT_NE(sectors.find("fill-rule=\"evenodd\""), std::string::npos);
    EXPECT_EQ(Count(sectors, "<path "), 4u);
    EXPECT_NE(sectors.find("d=\"M1536 1536 L1536 2560 L2560 2560 L2560 1536 Z M0 0 L4096 0"), std::string::npos);
    EXPECT_EQ(Count(svg, "id=\"start\""), 1u);
}

TEST(MapSvgTest, StartArrowPointsAlongTheAngle) {
    struct Case {
        int angle;
        double dx, dy;  // the tip's direction from the centre
    } cases[] = {{0, 1, 0}, {512, 0, 1}, {1024, -1, 0}, {1536, 0, -1}, {2048 + 512, 0, 1}};
    for (const Case& c : cases) {
        const StartArrow a = StartArrowAt(100, 200, c.angle, 40);
        EXPECT_NEAR(a.tip.x, 100 + 20 * c.dx, 1e-9) << c.angle;
        EXPECT_NEAR(a.tip.y, 200 + 20 * c.dy, 1e-9) << c.angle;
        // The barbs lie behind the centre, on either side.
        EXPECT_NEAR((a.left.x + a.right.x) / 2, 100 - 20 * c.dx, 1e-9);
        EXPECT_NEAR((a.left.y + a.right.y) / 2, 200 - 20 * c.dy, 1e-9);
    }
}

TEST(MapSvgTest, EmptyMapIsAPictureAroundTheStart) {
    MapFile map;
    map.supported = true;
    map.version = 7;
    map.startX = -100;
    map.startY = 50;
    const std::string svg = MapToSvg(map);
    // At least 1,024 units across, so an empty map is not a point.
    EXPECT_NE(svg.find("viewBox=\"-663.2 -513.2 1126.4 1126.4\""), std::string::npos) << svg;
    EXPECT_EQ(Count(svg, "<line "), 0u);
    EXPECT_TRUE(svg.ends_with("</svg>\n"));
}

}  // namespace
}  // namespace quarvo
