#pragma once
// The view's group tree: shows a group's listing, its categories at the top
// level (the root is hidden) and their entries below.
//
// A category's entries are added when it is first expanded, so that a group
// of a million entries opens with twelve nodes; the expand buttons, the
// order and everything read from the listing are the same either way.
//
// An entry node owns a CEntryItemData, its index in the listing; a category
// node has no item data. "No data: a category" is the only test anywhere.

#include <wx/treectrl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "extraction.h"
#include "group_listing.h"

// The item data of an entry node: where it stands in the listing's entries.
class CEntryItemData : public wxTreeItemData {
public:
    explicit CEntryItemData(std::uint32_t index) : m_index(index) {}
    std::uint32_t m_index;
};

class CGroupTreeCtrl : public wxTreeCtrl {
public:
    CGroupTreeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);

    // Shows the listing's categories, collapsed; no listing shows nothing.
    void ShowListing(std::shared_ptr<const quarvo::GroupListing> listing);
    void DeleteAllNodes() { ShowListing(nullptr); }

    // Adds a category's entry nodes unless they are there (expanding does it).
    void FillCategory(const wxTreeItemId& category);

    // The listing's entry of an entry node (raw 8-bit name, size, offset);
    // null for a category node or no node.
    const quarvo::ListedEntry* Entry(const wxTreeItemId& item) const;
    bool IsEntryNode(const wxTreeItemId& item) const { return Entry(item) != nullptr; }
    // The hidden root, which an empty tree reports as its selection, is no category.
    bool IsCategoryNode(const wxTreeItemId& item) const { return Category(item) != nullptr; }
    // The listing's category of a category node; null for anything else.
    const quarvo::ListedCategory* Category(const wxTreeItemId& item) const;
    // The entries of a category node, in display order, from the listing.
    std::vector<quarvo::CategoryEntry> CategoryEntries(const wxTreeItemId& category) const;

    // Text for display: entry names and labels are 8-bit Windows-1252.
    static wxString DisplayText(std::string_view raw);

private:
    struct ShownCategory {
        wxTreeItemId item;
        const quarvo::ListedCategory* category;
        bool filled;
    };
    ShownCategory* Shown(const wxTreeItemId& item);
    const ShownCategory* Shown(const wxTreeItemId& item) const;

    std::shared_ptr<const quarvo::GroupListing> m_listing;
    std::vector<ShownCategory> m_shown;  // at most twelve
};
