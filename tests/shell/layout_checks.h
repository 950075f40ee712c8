#pragma once
// Checks of a laid-out window on the real controls: no text clipped, each
// control inside its parent, where controls stand to each other, and the
// order Tab visits them in.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/resource_ids.h"
#include "resource.h"
#include "modal_answerer.h"  // PumpUntil

namespace layout_checks {

inline std::string Describe(wxWindow* w) {
    return wxString(w->GetClassInfo()->GetClassName()).utf8_string() + " \"" + w->GetLabel().utf8_string() + "\"";
}

inline void ForEachControl(wxWindow* parent, const std::function<void(wxWindow*)>& visit) {
    for (wxWindow* child : parent->GetChildren()) {
        if (child->IsTopLevel() || !child->IsShown()) continue;
        visit(child);
        ForEachControl(child, visit);
    }
}

// Every control whose text does not fit the rectangle it was given, or that
// sticks out of its parent's client area.
inline std::vector<std::string> ClippedControls(wxWindow* top) {
    std::vector<std::string> clipped;
    ForEachControl(top, [&](wxWindow* w) {
        const wxSize size = w->GetSize();
        const wxSize best = w->GetBestSize();
        bool fits = true;
        if (wxDynamicCast(w, wxStaticBox)) {
            fits = w->GetTextExtent(static_cast<wxStaticBox*>(w)->GetLabelText()).x <= size.x;
        } else if (wxDynamicCast(w, wxStaticText) || wxDynamicCast(w, wxButton) || wxDynamicCast(w, wxCheckBox) ||
                   wxDynamicCast(w, wxStaticBitmap)) {
            fits = size.x >= best.x && size.y >= best.y;
        } else if (wxDynamicCast(w, wxTextCtrl)) {
            fits = size.y >= best.y;
        } else if (auto* list = wxDynamicCast(w, wxListBox)) {
            for (unsigned i = 0; i < list->GetCount(); ++i)
                fits = fits && list->GetTextExtent(list->GetString(i)).x < size.x;
        }
        if (!fits)
            clipped.push_back(Describe(w) + " " + std::to_string(size.x) + "x" + std::to_string(size.y) +
                              " < " + std::to_string(best.x) + "x" + std::to_string(best.y));
        const wxRect room(w->GetParent()->GetClientSize());
        if (!room.Contains(w->GetRect())) clipped.push_back(Describe(w) + " outside its parent");
    });
    return clipped;
}

// A control named by its resource id, by the start of its text, or as the
// first picture.
struct Ref {
    int id = 0;
    const char* label = nullptr;
    bool picture = false;
};
inline Ref Id(int id) { return {id, nullptr, false}; }
inline Ref Text(const char* label) { return {0, label, false}; }
inline Ref Picture() { return {0, nullptr, true}; }

inline wxWindow* Find(wxWindow* top, const Ref& ref) {
    if (ref.id) return top->FindWindow(WxId(ref.id));
    wxWindow* found = nullptr;
    ForEachControl(top, [&](wxWindow* w) {
        if (found) return;
        if (ref.picture ? wxDynamicCast(w, wxStaticBitmap) != nullptr
                        : (wxDynamicCast(w, wxStaticText) || wxDynamicCast(w, wxStaticBox)) &&
                              w->GetLabel().StartsWith(ref.label))
            found = w;
    });
    return found;
}

inline std::string Name(const Ref& ref) {
    if (ref.id) return "#" + std::to_string(ref.id);
    return ref.picture ? std::string("picture") : std::string(ref.label);
}

enum class Rel {
    LeftOf,     // a ends before b starts, across
    Above,      // a ends before b starts, down
    Inside,     // a lies within b
    SameRow,    // a and b share their top
    RightHalf,  // a's centre is in the right half of b
    CentredIn,  // a's centre is b's centre across, within 2 pixels
};

struct Relation {
    Ref a;
    Rel rel;
    Ref b;  // unused for a relation to the top window
};

// A control's rectangle in the client coordinates of `top`. A child stands
// in its parent's client area, whose origin is found through the parent's
// own ClientToScreen: a GTK group box reports its screen position at its
// client area, below its label, not at its frame.
inline wxRect RectIn(wxWindow* top, wxWindow* w) {
    if (w == top) return wxRect(top->GetClientSize());
    wxWindow* parent = w->GetParent();
    if (parent == top) return w->GetRect();
    const wxPoint clientOrigin = parent->ClientToScreen(wxPoint(0, 0)) - top->ClientToScreen(wxPoint(0, 0));
    return wxRect(clientOrigin + w->GetPosition(), w->GetSize());
}

inline void CheckRelations(wxWindow* top, const std::vector<Relation>& relations) {
    for (const Relation& r : relations) {
        wxWindow* a = Find(top, r.a);
        wxWindow* b = r.rel == Rel::RightHalf || r.rel == Rel::CentredIn ? top : Find(top, r.b);
        const std::string what = Name(r.a) + " / " + (b == top ? std::string("window") : Name(r.b));
        ASSERT_TRUE(a && b) << what << ": not found";
        const wxRect ra = RectIn(top, a), rb = RectIn(top, b);
        const int centreA = ra.x + ra.width / 2, centreB = rb.x + rb.width / 2;
        switch (r.rel) {
        case Rel::LeftOf: EXPECT_LT(ra.GetRight(), rb.x) << what << " left of"; break;
        case Rel::Above: EXPECT_LT(ra.GetBottom(), rb.y) << what << " above"; break;
        case Rel::Inside: EXPECT_TRUE(rb.Contains(ra)) << what << " inside"; break;
        case Rel::SameRow: EXPECT_EQ(ra.y, rb.y) << what << " same row"; break;
        case Rel::RightHalf: EXPECT_GT(centreA, centreB) << what << " right half"; break;
        case Rel::CentredIn: EXPECT_NEAR(centreA, centreB, 2) << what << " centred"; break;
        }
    }
}

// The resource ids of the controls that Tab visits from `first` on, pressed
// on the keyboard, until the focus comes back to `first` (at most `limit`).
inline std::vector<int> TabOrder(wxWindow* first, int limit = 12) {
    std::vector<int> order;
    first->SetFocus();
    if (!PumpUntil([&] { return wxWindow::FindFocus() == first; }, 2000)) return order;
    order.push_back(ResourceId(first->GetId()));
    wxUIActionSimulator keys;
    wxWindow* at = first;
    for (int i = 0; i < limit; ++i) {
        keys.Char(WXK_TAB);
        PumpUntil([&] { return wxWindow::FindFocus() != at; }, 1000);
        at = wxWindow::FindFocus();
        if (!at || at == first) break;
        order.push_back(ResourceId(at->GetId()));
    }
    return order;
}

// The browser form: the tree in its group box on the left, the three group
// boxes stacked on the right, each label left of its field.
inline std::vector<Relation> FormRelations() {
    const Ref contents = Text("Group File Contents"), file = Text("Selected File Information"),
              filetype = Text("Selected Filetype Information"), progress = Text("Extraction Progress");
    return {
        {Id(IDC_GROUP_TREE), Rel::Inside, contents},
        {contents, Rel::LeftOf, file},
        {contents, Rel::LeftOf, filetype},
        {contents, Rel::LeftOf, progress},
        {file, Rel::Above, filetype},
        {filetype, Rel::Above, progress},
        {Text("File size (in bytes):"), Rel::Inside, file},
        {Id(IDC_FILE_SIZE), Rel::Inside, file},
        {Text("File size (in bytes):"), Rel::LeftOf, Id(IDC_FILE_SIZE)},
        {Text("Total number of files:"), Rel::Inside, filetype},
        {Text("Total file size (in bytes):"), Rel::Inside, filetype},
        {Id(IDC_TOTAL_FILES), Rel::Inside, filetype},
        {Id(IDC_TOTAL_SIZE), Rel::Inside, filetype},
        {Text("Total number of files:"), Rel::LeftOf, Id(IDC_TOTAL_FILES)},
        {Text("Total file size (in bytes):"), Rel::LeftOf, Id(IDC_TOTAL_SIZE)},
        {Text("Total number of files:"), Rel::Above, Text("Total file size (in bytes):")},
        {Id(IDC_TOTAL_FILES), Rel::Above, Id(IDC_TOTAL_SIZE)},
        {Id(IDC_PROGRESS), Rel::Inside, progress},
    };
}

// The form fills the view: the tree's box from the left edge to the boxes on
// the right, from the top to the bottom; the boxes on the right reach the
// right edge. `slack`: the most a margin may take.
inline void CheckFormFillsView(wxWindow* view, int slack = 16) {
    const wxRect client(view->GetClientSize());
    const wxRect contents = RectIn(view, Find(view, Text("Group File Contents")));
    const wxRect file = RectIn(view, Find(view, Text("Selected File Information")));
    EXPECT_LE(contents.x, slack);
    EXPECT_LE(contents.y, slack);
    EXPECT_GE(contents.GetBottom(), client.GetBottom() - slack);
    EXPECT_GE(contents.GetRight(), file.x - slack);
    EXPECT_GE(file.GetRight(), client.GetRight() - slack);
    EXPECT_LE(file.GetRight(), client.GetRight());
}

}  // namespace layout_checks
