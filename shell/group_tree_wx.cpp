#include "group_tree_wx.h"

#include <algorithm>

namespace {

class NodeData : public wxTreeItemData {
public:
    explicit NodeData(GroupTreeNode node) : m_node(node) {}
    GroupTreeNode m_node;
};

}  // namespace

#ifdef __WXMSW__
// The native tree view there; GTK has its own tree (group_tree_gtk.cpp).
CGroupTree* CGroupTree::Create(wxWindow* parent, wxWindowID id) { return new CGroupTreeWx(parent, id); }
#endif

CGroupTreeWx::CGroupTreeWx(wxWindow* parent, wxWindowID id)
    : wxTreeCtrl(parent, id, wxDefaultPosition, wxDefaultSize,
                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_MULTIPLE | wxBORDER_SUNKEN) {
    AddRoot(wxString());
    Bind(wxEVT_TREE_ITEM_EXPANDING, [this](wxTreeEvent& event) {
        const GroupTreeNode node = NodeOf(event.GetItem());
        if (node.IsCategory()) FillCategory(node.category);
        event.Skip();
    });
    Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent& event) {
        event.Skip();
        if (!m_selecting) Send(EVT_GROUP_TREE_SELECTION, Current());
    });
    // Not taken by the parent (a category, or entries that open nothing):
    // the control does what it always does, expanding or collapsing.
    Bind(wxEVT_TREE_ITEM_ACTIVATED, [this](wxTreeEvent& event) {
        const GroupTreeNode node = NodeOf(event.GetItem());
        if (!node.IsOk() || !Send(EVT_GROUP_TREE_ACTIVATED, node)) event.Skip();
    });
}

bool CGroupTreeWx::Send(wxEventType type, GroupTreeNode node) {
    CGroupTreeEvent event(type, GetId(), node);
    event.SetEventObject(this);
    // A command event: it goes on to the parent.
    return GetEventHandler()->ProcessEvent(event);
}

void CGroupTreeWx::ShowListing(std::shared_ptr<const quarvo::GroupListing> listing) {
    // Nothing is drawn until every category is in.
    Freeze();
    m_shown.clear();
    DeleteAllItems();  // the control deletes each node's item data with it
    m_listing = std::move(listing);
    const wxTreeItemId root = AddRoot(wxString());
#ifdef wxHAS_GENERIC_TREECTRL
    // With extended selection the generic control starts with no cursor, and
    // Down would do nothing; from the hidden root it reaches the first
    // category, as the native tree view's first Down does.
    SetFocusedItem(root);
#endif
    if (m_listing) {
        m_shown.resize(m_listing->categories.size());
        for (std::uint32_t c = 0; c < m_shown.size(); ++c) {
            const GroupTreeNode node = GroupTreeNode::OfCategory(c);
            m_shown[c].item = AppendItem(root, NodeText(node), -1, -1, new NodeData(node));
            SetItemHasChildren(m_shown[c].item, true);  // a category never stands empty
        }
    }
    Thaw();
}

void CGroupTreeWx::FillCategory(std::uint32_t category) {
    ShownCategory& shown = m_shown[category];
    if (shown.filled) return;
    shown.filled = true;
    const std::size_t count = m_listing->categories[category].entries.size();
    shown.entries.reserve(count);
    Freeze();
    for (std::uint32_t p = 0; p < count; ++p) {
        const GroupTreeNode node = GroupTreeNode::OfEntry(category, p);
        shown.entries.push_back(AppendItem(shown.item, NodeText(node), -1, -1, new NodeData(node)));
    }
    Thaw();
}

wxTreeItemId CGroupTreeWx::ItemOf(GroupTreeNode node) {
    if (!Category(node)) return wxTreeItemId();
    if (node.IsCategory()) return m_shown[node.category].item;
    if (!Entry(node)) return wxTreeItemId();
    FillCategory(node.category);
    return m_shown[node.category].entries[node.position];
}

GroupTreeNode CGroupTreeWx::NodeOf(const wxTreeItemId& item) const {
    // The hidden root, which an empty tree may report, has no data.
    if (!item.IsOk()) return {};
    const auto* data = static_cast<const NodeData*>(GetItemData(item));
    return data ? data->m_node : GroupTreeNode();
}

GroupTreeNode CGroupTreeWx::Current() const { return NodeOf(GetFocusedItem()); }

std::vector<GroupTreeNode> CGroupTreeWx::Selection() const {
    wxArrayTreeItemIds items;
    GetSelections(items);
    std::vector<GroupTreeNode> nodes;
    for (const wxTreeItemId item : items)
        if (const GroupTreeNode node = NodeOf(item); node.IsOk()) nodes.push_back(node);
    // Tree order: categories in listing order, a category before its entries.
    std::sort(nodes.begin(), nodes.end(), [](const GroupTreeNode& a, const GroupTreeNode& b) {
        if (a.category != b.category) return a.category < b.category;
        return a.position + 1 < b.position + 1;  // kNone (the category) wraps to 0
    });
    return nodes;
}

void CGroupTreeWx::Select(GroupTreeNode node) {
    const wxTreeItemId item = ItemOf(node);
    m_selecting = true;
    UnselectAll();
    if (item.IsOk()) {
        if (node.IsEntry()) wxTreeCtrl::Expand(m_shown[node.category].item);
        SelectItem(item);
        SetFocusedItem(item);
        EnsureVisible(item);
    }
    m_selecting = false;
    Send(EVT_GROUP_TREE_SELECTION, Current());
}

void CGroupTreeWx::Expand(std::uint32_t category) {
    if (category < m_shown.size()) wxTreeCtrl::Expand(m_shown[category].item);
}

void CGroupTreeWx::Collapse(std::uint32_t category) {
    if (category < m_shown.size()) wxTreeCtrl::Collapse(m_shown[category].item);
}

bool CGroupTreeWx::IsExpanded(std::uint32_t category) const {
    return category < m_shown.size() && wxTreeCtrl::IsExpanded(m_shown[category].item);
}

wxRect CGroupTreeWx::NodeScreenRect(GroupTreeNode node) {
    const wxTreeItemId item = ItemOf(node);
    wxRect rect;
    if (!item.IsOk() || !GetBoundingRect(item, rect, true)) return wxRect();
    return wxRect(ClientToScreen(rect.GetPosition()), rect.GetSize());
}
