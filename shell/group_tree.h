#pragma once
// The view's group tree, whatever control draws it: the listing's categories
// at the top level and their entries below, a name column and a size column
// where the platform's control has columns.
//
// Nodes are named by where they stand in the listing, never by a toolkit
// handle, so that the view and the tests speak of them the same way on every
// platform. The control reads the listing in place.

#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "group_listing.h"

class wxWindow;

// A category (position == kNone) or one of its entries, by its place in the
// category's display order.
struct GroupTreeNode {
    static constexpr std::uint32_t kNone = UINT32_MAX;
    std::uint32_t category = kNone;  // index into listing.categories
    std::uint32_t position = kNone;  // index into that category's entries

    static GroupTreeNode OfCategory(std::uint32_t category) { return {category, kNone}; }
    static GroupTreeNode OfEntry(std::uint32_t category, std::uint32_t position) { return {category, position}; }
    bool IsOk() const { return category != kNone; }
    bool IsCategory() const { return IsOk() && position == kNone; }
    bool IsEntry() const { return IsOk() && position != kNone; }
    friend bool operator==(const GroupTreeNode&, const GroupTreeNode&) = default;
};

// Sent to the tree's parent with the tree's id. Selection: the selection or
// the cursor changed (node: the cursor, possibly not ok). Activated: Enter
// or a double-click on a node (node: that node).
class CGroupTreeEvent : public wxCommandEvent {
public:
    CGroupTreeEvent(wxEventType type, int id, GroupTreeNode node) : wxCommandEvent(type, id), m_node(node) {}
    GroupTreeNode Node() const { return m_node; }
    wxEvent* Clone() const override { return new CGroupTreeEvent(*this); }

private:
    GroupTreeNode m_node;
};
wxDECLARE_EVENT(EVT_GROUP_TREE_SELECTION, CGroupTreeEvent);
wxDECLARE_EVENT(EVT_GROUP_TREE_ACTIVATED, CGroupTreeEvent);

class CGroupTree {
public:
    // The platform's tree control as a child of `parent`.
    static CGroupTree* Create(wxWindow* parent, wxWindowID id);
    virtual ~CGroupTree() = default;

    // The window to place in a sizer, focus and bind to.
    virtual wxWindow* Window() = 0;

    // Shows the listing's categories, collapsed, nothing selected; null shows
    // nothing. The listing is kept and read in place.
    virtual void ShowListing(std::shared_ptr<const quarvo::GroupListing> listing) = 0;
    const quarvo::GroupListing* Listing() const { return m_listing.get(); }

    // The cursor (the focused node), and the selected nodes in tree order.
    virtual GroupTreeNode Current() const = 0;
    virtual std::vector<GroupTreeNode> Selection() const = 0;
    // Makes `node` the cursor and the only selected node, expands its
    // category when it is an entry, and scrolls it into view; a node that is
    // not ok selects nothing. Sends the selection event, as a click does.
    virtual void Select(GroupTreeNode node) = 0;
    virtual void Expand(std::uint32_t category) = 0;
    virtual void Collapse(std::uint32_t category) = 0;
    virtual bool IsExpanded(std::uint32_t category) const = 0;
    // Where a shown node is drawn, in screen coordinates (a click there
    // reaches it); empty when it is not shown (its category collapsed).
    virtual wxRect NodeScreenRect(GroupTreeNode node) = 0;

    // What a node stands for in the listing; null when it is no such node.
    const quarvo::ListedCategory* Category(GroupTreeNode node) const;
    const quarvo::ListedEntry* Entry(GroupTreeNode node) const;
    // The text a node shows in the name column.
    wxString NodeText(GroupTreeNode node) const;
    // The selected entries in tree order (categories in the selection left out).
    std::vector<quarvo::CategoryEntry> SelectedEntries() const;

    // Entry names and labels are 8-bit Windows-1252.
    static wxString DisplayText(std::string_view raw);

protected:
    std::shared_ptr<const quarvo::GroupListing> m_listing;
};
