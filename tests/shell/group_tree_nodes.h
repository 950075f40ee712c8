#pragma once
// The group tree's nodes found by the texts it shows, through the tree's
// interface alone, so that the tests run on every tree control.

#include <wx/string.h>

#include <cstdint>
#include <string>
#include <vector>

#include "group_tree.h"

inline std::uint32_t CategoryCount(const CGroupTree& tree) {
    return tree.Listing() ? static_cast<std::uint32_t>(tree.Listing()->categories.size()) : 0;
}

inline std::uint32_t EntryCount(const CGroupTree& tree, std::uint32_t category) {
    const quarvo::ListedCategory* listed = tree.Category(GroupTreeNode::OfCategory(category));
    return listed ? static_cast<std::uint32_t>(listed->entries.size()) : 0;
}

// The category with the label, or the entry with the name in it; not ok when
// there is none.
inline GroupTreeNode FindNode(const CGroupTree& tree, const wxString& category, const wxString& entry = wxString()) {
    for (std::uint32_t c = 0; c < CategoryCount(tree); ++c) {
        if (tree.NodeText(GroupTreeNode::OfCategory(c)) != category) continue;
        if (entry.empty()) return GroupTreeNode::OfCategory(c);
        for (std::uint32_t p = 0; p < EntryCount(tree, c); ++p)
            if (tree.NodeText(GroupTreeNode::OfEntry(c, p)) == entry) return GroupTreeNode::OfEntry(c, p);
    }
    return GroupTreeNode();
}

// The first entry with the name, in whatever category.
inline GroupTreeNode FindEntry(const CGroupTree& tree, const wxString& name) {
    for (std::uint32_t c = 0; c < CategoryCount(tree); ++c)
        for (std::uint32_t p = 0; p < EntryCount(tree, c); ++p)
            if (tree.NodeText(GroupTreeNode::OfEntry(c, p)) == name) return GroupTreeNode::OfEntry(c, p);
    return GroupTreeNode();
}

// The category labels (no node given), or one category's entry names.
inline std::vector<std::string> NodeTexts(const CGroupTree& tree, GroupTreeNode parent = GroupTreeNode()) {
    std::vector<std::string> texts;
    if (!parent.IsOk()) {
        for (std::uint32_t c = 0; c < CategoryCount(tree); ++c)
            texts.push_back(tree.NodeText(GroupTreeNode::OfCategory(c)).utf8_string());
    } else if (parent.IsCategory()) {
        for (std::uint32_t p = 0; p < EntryCount(tree, parent.category); ++p)
            texts.push_back(tree.NodeText(GroupTreeNode::OfEntry(parent.category, p)).utf8_string());
    }
    return texts;
}

// "Category/entry" for every entry, in tree order.
inline std::vector<std::string> AllEntryTexts(const CGroupTree& tree) {
    std::vector<std::string> texts;
    for (std::uint32_t c = 0; c < CategoryCount(tree); ++c)
        for (std::uint32_t p = 0; p < EntryCount(tree, c); ++p)
            texts.push_back((tree.NodeText(GroupTreeNode::OfCategory(c)) + "/" +
                             tree.NodeText(GroupTreeNode::OfEntry(c, p))).utf8_string());
    return texts;
}
