#pragma once
// The view's group tree: a tree control that the core's catalogue fills
// through the GroupTree interface, so the program and the tool classify and
// order entries with the same code.
//
// Category nodes are made in the control at once (there are at most twelve,
// and the catalogue keeps their handles); entry nodes are staged and put into
// the control in one pass by FillStagedEntries, in their final order, while
// the control is frozen. A group of 100,000 entries then costs one append per
// entry instead of a redraw or a sort per entry.
//
// The root is hidden, so categories stand at the top level. An entry node
// owns a CEntryItemData; a category node has no item data. "No data: a
// category" is the only test anywhere.

#include <wx/treectrl.h>

#include <memory>
#include <string>
#include <vector>

#include "extraction.h"
#include "group_tree.h"

// The item data of an entry node: its location and its raw 8-bit name (the
// control shows the name decoded).
class CEntryItemData : public wxTreeItemData {
public:
    explicit CEntryItemData(std::string rawName) : m_rawName(std::move(rawName)) {}
    quarvo::EntryLocation m_location;
    std::string m_rawName;
    bool m_hasLocation = false;  // set once the catalogue has attached it
};

class CGroupTreeCtrl : public wxTreeCtrl, public quarvo::GroupTree {
public:
    CGroupTreeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);
    ~CGroupTreeCtrl() override;

    // Deletes every node, releasing every location, and drops what is staged.
    void DeleteAllNodes();
    // Puts the staged entry nodes under their categories, in staged order,
    // and shows the result.
    void FillStagedEntries();

    // GroupTree. Nodes are category item ids or staged entries.
    Node AppendChild(Node parent, std::string_view text) override;
    void SortChildren(Node parent) override;
    void SetNodeData(Node node, std::unique_ptr<quarvo::EntryLocation> location) noexcept override;
    void DeleteNode(Node node) noexcept override;

    // The entry data of a node; null for a category node or no node.
    const CEntryItemData* EntryData(const wxTreeItemId& item) const;
    bool IsEntryNode(const wxTreeItemId& item) const { return EntryData(item) != nullptr; }
    // The hidden root, which an empty tree reports as its selection, is no category.
    bool IsCategoryNode(const wxTreeItemId& item) const {
        return item.IsOk() && item != GetRootItem() && !IsEntryNode(item);
    }
    // The entries under a category node, from its first child from sibling to sibling.
    std::vector<quarvo::CategoryEntry> CategoryEntries(const wxTreeItemId& category) const;
    // The sizes of those entries, in the same order.
    std::vector<std::int32_t> CategorySizes(const wxTreeItemId& category) const;

    // Text for display: entry names and labels are 8-bit Windows-1252.
    static wxString DisplayText(std::string_view raw);

protected:
    int OnCompareItems(const wxTreeItemId& a, const wxTreeItemId& b) override;

private:
    struct StagedCategory {
        wxTreeItemId item;
        std::vector<std::unique_ptr<CEntryItemData>> entries;
    };
    StagedCategory* FindStaged(Node category);
    StagedCategory* FindStagedOwner(const CEntryItemData* entry, std::size_t* index);
    void EndFreeze();

    std::vector<StagedCategory> m_staged;
    bool m_frozenForLoad = false;

    // Own class info, so that wxMSW sorts through OnCompareItems too.
    wxDECLARE_CLASS(CGroupTreeCtrl);
};
