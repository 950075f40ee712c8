#include "group_tree_ctrl.h"

#include <algorithm>

#include "format.h"

wxIMPLEMENT_CLASS(CGroupTreeCtrl, wxTreeCtrl);

CGroupTreeCtrl::CGroupTreeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxTreeCtrl(parent, id, pos, size,
                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE | wxBORDER_SUNKEN) {
    AddRoot(wxString());
}

CGroupTreeCtrl::~CGroupTreeCtrl() = default;

wxString CGroupTreeCtrl::DisplayText(std::string_view raw) {
    return wxString::FromUTF8(quarvo::Windows1252ToUtf8(raw));
}

void CGroupTreeCtrl::DeleteAllNodes() {
    // Stays frozen until FillStagedEntries: the load inserts category nodes
    // one by one, and nobody should see them before their entries.
    if (!m_frozenForLoad) {
        Freeze();
        m_frozenForLoad = true;
    }
    m_staged.clear();
    DeleteAllItems();  // the control deletes each node's item data with it
    AddRoot(wxString());
}

void CGroupTreeCtrl::EndFreeze() {
    if (m_frozenForLoad) {
        m_frozenForLoad = false;
        Thaw();
    }
}

void CGroupTreeCtrl::FillStagedEntries() {
    if (!m_frozenForLoad) {
        Freeze();
        m_frozenForLoad = true;
    }
    // Walk the categories in the control's (sorted) order.
    wxTreeItemIdValue cookie;
    for (wxTreeItemId category = GetFirstChild(GetRootItem(), cookie); category.IsOk();
         category = GetNextChild(GetRootItem(), cookie)) {
        StagedCategory* staged = FindStaged(category.GetID());
        if (!staged) continue;
        for (auto& entry : staged->entries) {
            if (!entry->m_hasLocation) continue;  // never shown without its location
            const wxString text = DisplayText(entry->m_rawName);
            AppendItem(category, text, -1, -1, entry.release());
        }
    }
    m_staged.clear();
    EndFreeze();
}

CGroupTreeCtrl::StagedCategory* CGroupTreeCtrl::FindStaged(Node category) {
    for (auto& staged : m_staged)
        if (staged.item.GetID() == category) return &staged;
    return nullptr;
}

CGroupTreeCtrl::StagedCategory* CGroupTreeCtrl::FindStagedOwner(const CEntryItemData* entry,
                                                                std::size_t* index) {
    for (auto& staged : m_staged) {
        // The catalogue only ever touches the entry it appended last.
        for (std::size_t i = staged.entries.size(); i-- > 0;) {
            if (staged.entries[i].get() == entry) {
                *index = i;
                return &staged;
            }
        }
    }
    return nullptr;
}

quarvo::GroupTree::Node CGroupTreeCtrl::AppendChild(Node parent, std::string_view text) {
    if (!parent) {
        const wxTreeItemId item = AppendItem(GetRootItem(), DisplayText(text));
        if (!item.IsOk()) return nullptr;
        m_staged.push_back({item, {}});
        return item.GetID();
    }
    StagedCategory* staged = FindStaged(parent);
    if (!staged) return nullptr;
    staged->entries.push_back(std::make_unique<CEntryItemData>(std::string(text)));
    return staged->entries.back().get();
}

void CGroupTreeCtrl::SortChildren(Node parent) {
    if (!parent) {
        wxTreeCtrl::SortChildren(GetRootItem());
        return;
    }
    if (StagedCategory* staged = FindStaged(parent)) {
        std::stable_sort(staged->entries.begin(), staged->entries.end(), [](const auto& a, const auto& b) {
            return quarvo::TreeTextLess(a->m_rawName, b->m_rawName);
        });
    }
}

int CGroupTreeCtrl::OnCompareItems(const wxTreeItemId& a, const wxTreeItemId& b) {
    // Only category nodes are sorted in the control; their labels are ASCII,
    // but go back to the raw bytes so the collation is the core's.
    const std::string ra = quarvo::Utf8ToWindows1252(GetItemText(a).utf8_string());
    const std::string rb = quarvo::Utf8ToWindows1252(GetItemText(b).utf8_string());
    if (quarvo::TreeTextLess(ra, rb)) return -1;
    if (quarvo::TreeTextLess(rb, ra)) return 1;
    return 0;
}

void CGroupTreeCtrl::SetNodeData(Node node, std::unique_ptr<quarvo::EntryLocation> location) noexcept {
    auto* entry = static_cast<CEntryItemData*>(node);
    entry->m_location = *location;
    entry->m_hasLocation = true;
}

void CGroupTreeCtrl::DeleteNode(Node node) noexcept {
    if (StagedCategory* staged = FindStaged(node)) {
        const wxTreeItemId item = staged->item;
        m_staged.erase(m_staged.begin() + (staged - m_staged.data()));
        Delete(item);
        return;
    }
    std::size_t index = 0;
    if (StagedCategory* owner = FindStagedOwner(static_cast<CEntryItemData*>(node), &index))
        owner->entries.erase(owner->entries.begin() + static_cast<std::ptrdiff_t>(index));
}

const CEntryItemData* CGroupTreeCtrl::EntryData(const wxTreeItemId& item) const {
    if (!item.IsOk()) return nullptr;
    return static_cast<const CEntryItemData*>(GetItemData(item));
}

std::vector<quarvo::CategoryEntry> CGroupTreeCtrl::CategoryEntries(const wxTreeItemId& category) const {
    std::vector<quarvo::CategoryEntry> entries;
    entries.reserve(GetChildrenCount(category, false));
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(category, cookie); child.IsOk();
         child = GetNextChild(category, cookie)) {
        if (const CEntryItemData* data = EntryData(child)) entries.push_back({data->m_rawName, data->m_location});
    }
    return entries;
}

std::vector<std::int32_t> CGroupTreeCtrl::CategorySizes(const wxTreeItemId& category) const {
    std::vector<std::int32_t> sizes;
    sizes.reserve(GetChildrenCount(category, false));
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(category, cookie); child.IsOk();
         child = GetNextChild(category, cookie)) {
        if (const CEntryItemData* data = EntryData(child)) sizes.push_back(data->m_location.size);
    }
    return sizes;
}
