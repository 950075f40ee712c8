#pragma once
// The group tree as a wxTreeCtrl: the native tree view on Windows, which the
// platform's accessibility reads. Names only, no size column.
//
// A category's entries are added when it is first expanded, so that a group
// of a million entries opens with twelve nodes; the expand buttons, the
// order and everything read from the listing are the same either way. Every
// node's item data is its GroupTreeNode.

#include <wx/treectrl.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "group_tree.h"

class CGroupTreeWx : public wxTreeCtrl, public CGroupTree {
public:
    CGroupTreeWx(wxWindow* parent, wxWindowID id);

    wxWindow* Window() override { return this; }
    void ShowListing(std::shared_ptr<const quarvo::GroupListing> listing) override;
    GroupTreeNode Current() const override;
    std::vector<GroupTreeNode> Selection() const override;
    void Select(GroupTreeNode node) override;
    void Expand(std::uint32_t category) override;
    void Collapse(std::uint32_t category) override;
    bool IsExpanded(std::uint32_t category) const override;
    wxRect NodeScreenRect(GroupTreeNode node) override;

    // The control's item of a node, its category filled first; not ok for no node.
    wxTreeItemId ItemOf(GroupTreeNode node);
    GroupTreeNode NodeOf(const wxTreeItemId& item) const;

private:
    struct ShownCategory {
        wxTreeItemId item;
        std::vector<wxTreeItemId> entries;  // filled when first expanded
        bool filled = false;
    };
    void FillCategory(std::uint32_t category);
    // Sends a tree event to the parent; true when a handler took it.
    bool Send(wxEventType type, GroupTreeNode node);

    std::vector<ShownCategory> m_shown;  // one per category of the listing
    bool m_selecting = false;            // Select() sends one event of its own
};
