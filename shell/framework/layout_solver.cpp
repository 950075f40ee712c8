/*
 * Computes a shift (sx, sy) and a growth (gw, gh) for each box by relaxation, where each value
 * only ever rises. Each round pushes right and lower neighbours, aligns boxes that share a
 * template edge, and makes group boxes follow and enclose their contents. Rounds repeat until one
 * changes nothing, or until 200 rounds have run. The final rectangles are the template ones plus
 * these offsets, and the client size grows to hold them. A last pass stretches near-full-width
 * boxes into extra width and re-centres centred ones.
 */
#include "framework/layout_solver.h"

#include <algorithm>
#include <cstdlib>

namespace {

int Right(const wxRect& r) { return r.x + r.width; }
int Bottom(const wxRect& r) { return r.y + r.height; }

bool Encloses(const wxRect& outer, const wxRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && Right(inner) <= Right(outer) &&
           Bottom(inner) <= Bottom(outer);
}

bool OverlapY(const wxRect& a, const wxRect& b) { return a.y < Bottom(b) && b.y < Bottom(a); }
bool OverlapX(const wxRect& a, const wxRect& b) { return a.x < Right(b) && b.x < Right(a); }

}  // namespace

LayoutResult SolveLayout(const std::vector<LayoutBox>& boxes, wxSize client,
                         const LayoutSpacing& spacing) {
    const size_t n = boxes.size();
    std::vector<int> sx(n, 0), sy(n, 0), gw(n, 0), gh(n, 0);
    for (size_t i = 0; i < n; ++i) {
        // Growth is how far the need exceeds the template size; a need of 0 or below the rect
        // gives 0, so no box shrinks.
        gw[i] = std::max(0, boxes[i].need.x - boxes[i].rect.width);
        gh[i] = std::max(0, boxes[i].need.y - boxes[i].rect.height);
    }
    // g holds i only when g is a group box whose template rect encloses i's; such pairs are left
    // to the group pass rather than pushed as neighbours.
    auto contains = [&](size_t g, size_t i) {
        return g != i && boxes[g].groupBox && Encloses(boxes[g].rect, boxes[i].rect);
    };
    // A box counts as right of (below) another when it starts where the other
    // ends, allowing a pixel or two of overlap from rounding.
    const int slop = 2;

    bool changed = true;
    // Values only rise, so the loop stops once a round raises nothing; 200 rounds is the upper
    // bound.
    for (int round = 0; changed && round < 200; ++round) {
        changed = false;
        auto raise = [&](int& value, int wanted) {
            if (wanted > value) {
                value = wanted;
                changed = true;
            }
        };
        for (size_t i = 0; i < n; ++i) {
            const wxRect& a = boxes[i].rect;
            for (size_t j = 0; j < n; ++j) {
                if (i == j || contains(i, j) || contains(j, i)) continue;
                const wxRect& b = boxes[j].rect;
                if (OverlapY(a, b) && b.x >= Right(a) - slop) {
                    // The gap kept is the template gap capped at gapX, so growth uses up any wider
                    // gap first. Example: a at x 10, width 50 (right 60), grows by 20; b is at x
                    // 70, so keep = min(10, 4) = 4 and wanted = 60 + 0 + 20 + 4 - 70 = 14. b moves
                    // to 84, 4 pixels past a's new right edge of 80.
                    const int keep = std::min(std::max(0, b.x - Right(a)), spacing.gapX);
                    raise(sx[j], Right(a) + sx[i] + gw[i] + keep - b.x);
                }
                if (OverlapX(a, b) && b.y >= Bottom(a) - slop) {
                    const int keep = std::min(std::max(0, b.y - Bottom(a)), spacing.gapY);
                    raise(sy[j], Bottom(a) + sy[i] + gh[i] + keep - b.y);
                }
            }
        }
        // Edges that lined up in the template stay lined up: a column of
        // fields moves as one, and boxes of one span grow together.
        for (size_t i = 0; i < n; ++i) {
            for (size_t j = 0; j < n; ++j) {
                // Boxes that start at the same template x all take the largest shift among them;
                // those of equal width also take the largest growth.
                if (i == j || boxes[i].rect.x != boxes[j].rect.x) continue;
                raise(sx[j], sx[i]);
                if (boxes[i].rect.width == boxes[j].rect.width) raise(gw[j], gw[i]);
            }
        }
        for (size_t g = 0; g < n; ++g) {
            if (!boxes[g].groupBox) continue;
            const wxRect& box = boxes[g].rect;
            for (size_t i = 0; i < n; ++i) {
                if (!contains(g, i)) continue;
                const wxRect& r = boxes[i].rect;
                raise(sx[i], sx[g]);
                raise(sy[i], sy[g]);
                // The inner margin is the one the template left at the group's right (bottom),
                // capped at spacing.margin.
                const int marginX = std::min(Right(box) - Right(r), spacing.margin);
                const int marginY = std::min(Bottom(box) - Bottom(r), spacing.margin);
                // The group grows until its shifted right edge reaches the child's shifted and
                // grown right edge plus that margin.
                raise(gw[g], Right(r) + sx[i] + gw[i] + marginX - Right(box) - sx[g]);
                raise(gh[g], Bottom(r) + sy[i] + gh[i] + marginY - Bottom(box) - sy[g]);
            }
        }
    }

    LayoutResult result;
    result.client = client;
    result.rects.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const wxRect& r = boxes[i].rect;
        result.rects[i] = wxRect(r.x + sx[i], r.y + sy[i], r.width + gw[i], r.height + gh[i]);
        // The same capped-margin rule applies at the host's edges; a box that was flush with the
        // edge, or past it, keeps no margin.
        const int marginX = std::min(std::max(0, client.x - Right(r)), spacing.margin);
        const int marginY = std::min(std::max(0, client.y - Bottom(r)), spacing.margin);
        result.client.x = std::max(result.client.x, Right(result.rects[i]) + marginX);
        result.client.y = std::max(result.client.y, Bottom(result.rects[i]) + marginY);
    }

    // When the host grew wider, boxes that spanned it keep their right margin
    // and boxes that were centred in it stay centred.
    const int extra = result.client.x - client.x;
    if (extra > 0) {
        for (size_t i = 0; i < n; ++i) {
            const wxRect& r = boxes[i].rect;
            wxRect& placed = result.rects[i];
            const int left = r.x, right = client.x - Right(r);
            // A box at least 80% of the template client width counts as spanning and keeps its
            // right distance. Example: client 400, box at x 8 with width 384 (right gap 8), new
            // client 450: width becomes 450 - 8 - 8 = 434.
            if (r.width * 10 >= client.x * 8) {
                placed.width = std::max(placed.width, result.client.x - right - placed.x);
            } else if (std::abs(left - right) * 100 <= client.x * 3) {
                placed.x = std::max(placed.x, (result.client.x - placed.width) / 2);
            }
        }
    }
    return result;
}
