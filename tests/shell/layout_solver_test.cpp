// The layout solver: the placement rules on plain rectangles, no windows.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/layout_solver.h"

namespace {

TEST(SolveLayout, GrowthPushesNeighboursAndGroupBoxes) {
    LayoutSpacing spacing;
    spacing.gapX = 4;
    spacing.gapY = 2;
    spacing.margin = 8;
    // A group box (0) around a label (1) with a field to its right (2), and
    // a button (3) under the box.
    std::vector<LayoutBox> boxes = {
        {wxRect(10, 10, 200, 40), {}, true},
        {wxRect(20, 20, 60, 16), wxSize(100, 16)},
        {wxRect(90, 20, 80, 16), {}},
        {wxRect(150, 60, 60, 24), {}},
    };
    const LayoutResult r = SolveLayout(boxes, wxSize(220, 90), spacing);
    EXPECT_EQ(r.rects[1], wxRect(20, 20, 100, 16));     // grew to its need
    EXPECT_EQ(r.rects[2].x, 20 + 100 + 4);               // pushed, keeping 4 of its 10-pixel gap
    EXPECT_EQ(r.rects[0].GetRight() + 1, r.rects[2].GetRight() + 1 + 8);  // box encloses it
    EXPECT_EQ(r.rects[3], boxes[3].rect);                // nothing grew above it
    EXPECT_EQ(r.client.x, r.rects[0].GetRight() + 1 + 8);
    EXPECT_EQ(r.client.y, 90);
}

TEST(SolveLayout, GapsAbsorbGrowthAndHeightsPushDown) {
    std::vector<LayoutBox> boxes = {
        {wxRect(10, 10, 100, 16), wxSize(0, 40)},   // wraps to more lines
        {wxRect(10, 40, 100, 16), {}},              // 14 pixels lower
        {wxRect(200, 40, 40, 16), {}},              // beside, not below
        {wxRect(10, 10, 120, 16), wxSize(126, 0)},  // overlapping sibling grows into a wide gap
        {wxRect(300, 10, 20, 16), {}},
    };
    const LayoutResult r = SolveLayout(boxes, wxSize(330, 70));
    EXPECT_EQ(r.rects[0].height, 40);
    EXPECT_EQ(r.rects[1].y, 10 + 40 + 2);
    EXPECT_EQ(r.rects[2].y, 40);
    EXPECT_EQ(r.rects[4].x, 300);
    EXPECT_EQ(r.client.y, std::max(70, r.rects[1].GetBottom() + 1 + 8));
}

TEST(SolveLayout, WiderHostKeepsSpanningAndCentredBoxes) {
    std::vector<LayoutBox> boxes = {
        {wxRect(10, 10, 100, 16), wxSize(300, 16)},  // makes the host wider
        {wxRect(4, 40, 192, 16), {}},                // spans the host
        {wxRect(75, 70, 50, 20), {}},                // centred
    };
    const LayoutResult r = SolveLayout(boxes, wxSize(200, 100));
    EXPECT_EQ(r.client.x, 10 + 300 + 8);
    EXPECT_EQ(r.rects[1].x, 4);
    EXPECT_EQ(r.client.x - (r.rects[1].GetRight() + 1), 4);
    EXPECT_NEAR(r.rects[2].x + r.rects[2].width / 2, r.client.x / 2, 1);
}

TEST(SolveLayout, AlignedColumnsAndSpansStayAligned) {
    // Two rows of label + field, fields in one column, inside two boxes of
    // one span; only the second label grows.
    std::vector<LayoutBox> boxes = {
        {wxRect(10, 10, 200, 30), {}, true},
        {wxRect(10, 50, 200, 30), {}, true},
        {wxRect(20, 20, 60, 12), {}},
        {wxRect(90, 20, 60, 12), {}},
        {wxRect(20, 60, 60, 12), wxSize(110, 12)},
        {wxRect(90, 60, 60, 12), {}},
    };
    const LayoutResult r = SolveLayout(boxes, wxSize(220, 90));
    EXPECT_GT(r.rects[5].x, 90);
    EXPECT_EQ(r.rects[3].x, r.rects[5].x);          // the column moved as one
    EXPECT_EQ(r.rects[0].width, r.rects[1].width);  // the boxes kept one width
    EXPECT_GE(r.rects[0].GetRight(), r.rects[3].GetRight());
}

}  // namespace
