/*
 * Puts the group tree's listing into a plain wxTreeCtrl under a hidden root. ShowListing appends
 * one node per category and records it in m_shown; a category's entry nodes are appended only when
 * it first expands, each carrying a CEntryItemData with its index into the listing's entries.
 * Lookups go back from an item to the listing: through m_shown for categories, through item data
 * for entries.
 */
#include "group_tree_ctrl.h"

#include "format.h"

CGroupTreeCtrl::CGroupTreeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxTreeCtrl(parent, id, pos, size,
                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE | wxBORDER_SUNKEN) {
    // The hidden root must exist before any listing is shown, because ShowListing and FillCategory
    // append beneath it.
    AddRoot(wxString());
    Bind(wxEVT_TREE_ITEM_EXPANDING, [this](wxTreeEvent& event) {
        FillCategory(event.GetItem());
        // Skip lets the control go on and expand the node, which now has its entries.
        event.Skip();
    });
}

wxString CGroupTreeCtrl::DisplayText(std::string_view raw) {
    return wxString::FromUTF8(quarvo::Windows1252ToUtf8(raw));
}

void CGroupTreeCtrl::ShowListing(std::shared_ptr<const quarvo::GroupListing> listing) {
    // Nothing is drawn until every category is in.
    Freeze();
    // Cleared first: its item ids and category pointers belong to the tree and listing being
    // replaced.
    m_shown.clear();
    DeleteAllItems();  // the control deletes each node's item data with it
    m_listing = std::move(listing);
    const wxTreeItemId root = AddRoot(wxString());
    if (m_listing) {
        for (const quarvo::ListedCategory& category : m_listing->categories) {
            const wxTreeItemId item = AppendItem(root, DisplayText(category.label));
            // The expand button then shows before any entry node exists.
            SetItemHasChildren(item, true);  // a category never stands empty
            m_shown.push_back({item, &category, false});
        }
    }
    Thaw();
}

void CGroupTreeCtrl::FillCategory(const wxTreeItemId& category) {
    ShownCategory* shown = Shown(category);
    if (!shown || shown->filled) return;
    // Marked before appending, so a later expansion never adds the entries twice.
    shown->filled = true;
    Freeze();
    for (std::uint32_t index : shown->category->entries) {
        AppendItem(category, DisplayText(m_listing->entries[index].Name()), -1, -1, new CEntryItemData(index));
    }
    Thaw();
}

CGroupTreeCtrl::ShownCategory* CGroupTreeCtrl::Shown(const wxTreeItemId& item) {
    // A linear search by item id; an id not found, such as the root or an entry, yields null.
    for (ShownCategory& shown : m_shown)
        if (shown.item == item) return &shown;
    return nullptr;
}

const CGroupTreeCtrl::ShownCategory* CGroupTreeCtrl::Shown(const wxTreeItemId& item) const {
    return const_cast<CGroupTreeCtrl*>(this)->Shown(item);
}

const quarvo::ListedEntry* CGroupTreeCtrl::Entry(const wxTreeItemId& item) const {
    if (!item.IsOk()) return nullptr;
    const auto* data = static_cast<const CEntryItemData*>(GetItemData(item));
    // A node without item data is a category or the root, so it has no entry.
    return data ? &m_listing->entries[data->m_index] : nullptr;
}

const quarvo::ListedCategory* CGroupTreeCtrl::Category(const wxTreeItemId& item) const {
    if (!item.IsOk()) return nullptr;
    const ShownCategory* shown = Shown(item);
    return shown ? shown->category : nullptr;
}

std::vector<quarvo::CategoryEntry> CGroupTreeCtrl::CategoryEntries(const wxTreeItemId& category) const {
    const quarvo::ListedCategory* listed = Category(category);
    if (!listed) return {};
    return quarvo::CategoryEntries(*m_listing, *listed);
}
