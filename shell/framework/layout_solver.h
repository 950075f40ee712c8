#pragma once
// Placement of a template's rectangles when their contents need more room:
// pure geometry in pixels, no window involved.
//
// Where a content would not fit its rectangle, the rectangle grows, boxes to
// its right or below move along, group boxes widen to keep enclosing what
// they held, and the host's client size grows with them.

#include <wx/gdicmn.h>

#include <vector>

// One rectangle for the placement solver. All values in pixels.
struct LayoutBox {
    wxRect rect;          // as the template gives it
    wxSize need;          // least size its contents need; 0 where there is no need
    bool groupBox = false;
};

// Minimal spacing kept when a grown rectangle pushes another one, in pixels.
struct LayoutSpacing {
    int gapX = 4, gapY = 2;  // between neighbours, when they had at least that
    int margin = 8;          // inside group boxes and at the host's edges
};

// Places the boxes: each keeps at least its template size, grows to its need,
// and pushes boxes to its right or below (as far as the original gap between
// them does not absorb the growth). Group boxes move their contents and grow
// to enclose them. `client` is the template's client size; the result's
// client size is at least that.
struct LayoutResult {
    std::vector<wxRect> rects;
    wxSize client;
};
LayoutResult SolveLayout(const std::vector<LayoutBox>& boxes, wxSize client,
                         const LayoutSpacing& spacing = {});
