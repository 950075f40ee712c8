// The template builder on real windows: every template built with the system
// font (no text clipped, nothing overlapping that did not overlap in the
// template). The placement rules on plain rectangles are tested apart.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <cmath>
#include <vector>

#include "framework/layout_solver.h"
#include "framework/resource_ids.h"
#include "framework/template_builder.h"

namespace {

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
