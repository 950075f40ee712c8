// The layout solver and the template builder: the placement rules on plain
// rectangles, and every template built for real with the system font (no text
// clipped, nothing overlapping that did not overlap in the template).
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <cmath>
#include <vector>

#include "layout_solver.h"
#include "resource_ids.h"
#include "template_builder.h"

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

bool TextClipped(const TemplateLayout::Item& item) {
    using dlgres::Kind;
    const wxSize size = item.window->GetSize();
    const wxSize best = item.window->GetBestSize();
    switch (item.tmpl->kind) {
    case Kind::Text:
    case Kind::TextCentre:
    case Kind::PushButton:
    case Kind::CheckBox:
        return !item.text.empty() && (size.x < best.x || size.y < best.y);
    case Kind::GroupBox:
        return item.window->GetTextExtent(static_cast<wxStaticBox*>(item.window)->GetLabelText()).x >
               size.x;
    case Kind::Edit:
        return size.y < best.y;
    default:
        return false;
    }
}

bool Overlaps(const wxRect& a, const wxRect& b) { return a.Intersects(b); }

// Every template, built on a panel with the system font: no control's text is
// clipped, controls that were apart stay apart, and every control lies inside
// the client size that Arrange asks for.
TEST(TemplateLayout, EveryTemplateFitsItsTexts) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "layout");
    for (const dlgres::DialogTemplate& tmpl : dlgres::kDialogTemplates) {
        SCOPED_TRACE(tmpl.id);
        auto* panel = new wxPanel(frame);
        TemplateLayout layout;
        layout.Build(panel, tmpl);
        // Long values in the fields that show data.
        layout.SetText(IDC_FILE_SIZE, "2,147,483,647");
        layout.SetText(IDC_TOTAL_SIZE, "-2,147,483,648");
        layout.SetText(IDC_OVERWRITE_PATH, "/home/someone/games/duke3d/extracted/TILES000.ART");
        const wxSize client = layout.Arrange();
        EXPECT_GE(client.x, layout.ToPixels(tmpl.cx, 0).x);
        const auto& items = layout.Items();
        ASSERT_EQ(int(items.size()), tmpl.count);
        for (size_t i = 0; i < items.size(); ++i) {
            SCOPED_TRACE(items[i].tmpl->text);
            EXPECT_FALSE(TextClipped(items[i]));
            const wxRect r = items[i].window->GetRect();
            EXPECT_LE(r.GetRight() + 1, client.x);
            EXPECT_LE(r.GetBottom() + 1, client.y);
            for (size_t j = i + 1; j < items.size(); ++j) {
                const bool before = Overlaps(layout.TemplateRect(*items[i].tmpl),
                                             layout.TemplateRect(*items[j].tmpl));
                if (!before) {
                    EXPECT_FALSE(Overlaps(r, items[j].window->GetRect())) << items[j].tmpl->text;
                }
            }
        }
        // Tab order is template order.
        wxWindowList::compatibility_iterator node = panel->GetChildren().GetFirst();
        for (const TemplateLayout::Item& item : items) {
            ASSERT_TRUE(node);
            EXPECT_EQ(node->GetData(), item.window);
            node = node->GetNext();
        }
        panel->Destroy();
    }
    frame->Destroy();
}

// The layout follows the host's font: a larger font gives larger rectangles
// and still clips nothing.
TEST(TemplateLayout, FollowsTheHostFont) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "layout");
    const dlgres::DialogTemplate* tmpl = FindDialogTemplate(IDD_OPTIONS);
    ASSERT_TRUE(tmpl);
    wxSize sizes[2];
    for (int k = 0; k < 2; ++k) {
        auto* panel = new wxPanel(frame);
        if (k == 1) panel->SetFont(panel->GetFont().Scaled(1.5f));
        TemplateLayout layout;
        layout.Build(panel, *tmpl);
        sizes[k] = layout.Arrange();
        for (const TemplateLayout::Item& item : layout.Items()) EXPECT_FALSE(TextClipped(item));
        panel->Destroy();
    }
    EXPECT_GT(sizes[1].x, sizes[0].x);
    EXPECT_GT(sizes[1].y, sizes[0].y);
    frame->Destroy();
}

// A host's factory makes some controls itself: the builder asks it once per
// control, places what it made with the need it gave, makes the rest, keeps
// Items() in template order and, when asked, stacks the group boxes first.
TEST(TemplateLayout, HostControlsFromAFactory) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "layout");
    const dlgres::DialogTemplate* tmpl = FindDialogTemplate(IDD_BROWSER_FORM);
    ASSERT_TRUE(tmpl);
    for (const bool boxesFirst : {false, true}) {
        SCOPED_TRACE(boxesFirst);
        auto* panel = new wxPanel(frame);
        int asked = 0;
        TemplateBuildOptions options;
        options.factory = [&](wxWindow* host, const dlgres::ControlTemplate& c,
                              wxWindowID id) -> HostControl {
            ++asked;
            if (c.kind != dlgres::Kind::TreeView) return {};
            EXPECT_EQ(id, WxId(IDC_GROUP_TREE));
            return {new wxPanel(host, id), wxSize(600, 0)};
        };
        options.groupBoxesFirst = boxesFirst;
        TemplateLayout layout;
        layout.Build(panel, *tmpl, options);
        const wxSize client = layout.Arrange();
        EXPECT_EQ(asked, tmpl->count);

        wxWindow* tree = layout.Find(IDC_GROUP_TREE);
        ASSERT_TRUE(tree);
        EXPECT_TRUE(wxDynamicCast(tree, wxPanel));
        EXPECT_EQ(tree->GetId(), WxId(IDC_GROUP_TREE));
        EXPECT_GE(tree->GetSize().x, 600);
        EXPECT_LE(tree->GetRect().GetRight() + 1, client.x);

        const auto& items = layout.Items();
        ASSERT_EQ(int(items.size()), tmpl->count);
        std::vector<wxWindow*> boxes, others;
        for (int i = 0; i < tmpl->count; ++i) {
            const dlgres::ControlTemplate& c = tmpl->controls[i];
            EXPECT_EQ(items[i].tmpl, &c);
            EXPECT_EQ(items[i].hostMade, c.kind == dlgres::Kind::TreeView);
            if (c.kind == dlgres::Kind::GroupBox) {
                EXPECT_TRUE(wxDynamicCast(items[i].window, wxStaticBox));
                boxes.push_back(items[i].window);
            } else {
                others.push_back(items[i].window);
            }
        }
        // The box around the tree grew with it.
        EXPECT_TRUE(boxes.front()->GetRect().Contains(tree->GetRect()));

        std::vector<wxWindow*> stacked(panel->GetChildren().begin(), panel->GetChildren().end());
        std::vector<wxWindow*> expected;
        if (boxesFirst) {
            expected = boxes;
            expected.insert(expected.end(), others.begin(), others.end());
        } else {
            for (const TemplateLayout::Item& item : items) expected.push_back(item.window);
        }
        EXPECT_EQ(stacked, expected);
        panel->Destroy();
    }
    frame->Destroy();
}

// Dialog units become pixels with the host's font: by default both corners
// are rounded down; the other way rounds position and size each to the
// nearest pixel, as wx's own conversion does.
TEST(TemplateLayout, DialogUnitsRoundedEitherWay) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "layout");
    const dlgres::DialogTemplate* tmpl = FindDialogTemplate(IDD_ABOUT);
    ASSERT_TRUE(tmpl);
    for (const UnitRounding rounding : {UnitRounding::Corners, UnitRounding::PositionAndSize}) {
        auto* panel = new wxPanel(frame);
        TemplateBuildOptions options;
        options.rounding = rounding;
        TemplateLayout layout;
        layout.Build(panel, *tmpl, options);
        const wxSize base = DialogUnitBase(panel);
        for (int i = 0; i < tmpl->count; ++i) {
            const dlgres::ControlTemplate& c = tmpl->controls[i];
            SCOPED_TRACE(i);
            const wxRect r = layout.TemplateRect(c);
            const double x = c.x * base.x / 4.0, y = c.y * base.y / 8.0;
            const double right = (c.x + c.cx) * base.x / 4.0, bottom = (c.y + c.cy) * base.y / 8.0;
            if (rounding == UnitRounding::Corners) {
                EXPECT_EQ(r.x, int(x));
                EXPECT_EQ(r.y, int(y));
                EXPECT_EQ(r.x + r.width, int(right));
                EXPECT_EQ(r.y + r.height, int(bottom));
            } else {
                EXPECT_LE(std::abs(r.x - x), 0.5);
                EXPECT_LE(std::abs(r.y - y), 0.5);
                EXPECT_LE(std::abs(r.width - (right - x)), 0.5);
                EXPECT_LE(std::abs(r.height - (bottom - y)), 0.5);
            }
        }
        panel->Destroy();
    }
    frame->Destroy();
}

}  // namespace
