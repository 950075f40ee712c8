/*
 * Maps tree nodes to the listing's categories and entries, checking each index against m_listing.
 * It turns them into display text or into name-and-location pairs for the selection. Nodes that do
 * not resolve give null, empty text, or no pair.
 */
#include "group_tree.h"

#include "format.h"
#include "translation.h"

wxDEFINE_EVENT(EVT_GROUP_TREE_SELECTION, CGroupTreeEvent);
wxDEFINE_EVENT(EVT_GROUP_TREE_ACTIVATED, CGroupTreeEvent);

wxString CGroupTree::DisplayText(std::string_view raw) {
    // Entry names are held as Windows-1252 bytes and are converted to UTF-8 for display.
    return wxString::FromUTF8(quarvo::Windows1252ToUtf8(raw));
}

const quarvo::ListedCategory* CGroupTree::Category(GroupTreeNode node) const {
    if (!m_listing || !node.IsOk() || node.category >= m_listing->categories.size()) return nullptr;
    return &m_listing->categories[node.category];
}

const quarvo::ListedEntry* CGroupTree::Entry(GroupTreeNode node) const {
    const quarvo::ListedCategory* category = node.IsEntry() ? Category(node) : nullptr;
    if (!category || node.position >= category->entries.size()) return nullptr;
    // A node's position indexes the category's own list, which holds indices into the listing-wide
    // entries.
    return &m_listing->entries[category->entries[node.position]];
}

wxString CGroupTree::NodeText(GroupTreeNode node) const {
    if (const quarvo::ListedEntry* entry = Entry(node)) return DisplayText(entry->Name());
    // Category labels go through the catalog; entry names are shown as stored.
    if (const quarvo::ListedCategory* category = node.IsCategory() ? Category(node) : nullptr)
        return TranslatedText(category->label);
    return wxString();
}

std::vector<quarvo::CategoryEntry> CGroupTree::SelectedEntries() const {
    std::vector<quarvo::CategoryEntry> entries;
    for (const GroupTreeNode& node : Selection())
        if (const quarvo::ListedEntry* entry = Entry(node))
            entries.push_back({std::string(entry->Name()), entry->Location()});
    return entries;
}
