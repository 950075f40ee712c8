// The group tree on GTK: a GtkTreeView over a tree model of our own that reads
// the listing in place. An iterator carries the category and the position in
// it, so every model call is O(1) and no row costs memory until the view
// shows it (texts are formatted when asked for). The model is a tree, not a
// list, so that screen readers see categories that expand and collapse.
//
// Built the way wx builds its own GTK controls around a GtkTreeView: the
// scrolled window is the wx window's widget and the view takes the keys,
// the mouse and the focus, so that wx sees them first (the Tab hook, the
// frame's accelerators) and GTK gets what wx leaves.
#include <gtk/gtk-a11y.h>
#include <gtk/gtk.h>
#include <wx/control.h>

#include <algorithm>
#include <optional>

#include "filetype_catalogue.h"

#include "translation.h"
#include "format.h"
#include "group_tree.h"
#include "group_tree_search.h"

namespace {

enum ModelColumn { kNameColumn, kSizeColumn, kColumnCount };

// ---- The model ------------------------------------------------------------

struct GroupModel {
    GObject parent;
    std::shared_ptr<const quarvo::GroupListing>* listing;  // may hold null
    gint stamp;
};

struct GroupModelClass {
    GObjectClass parent_class;
};

void group_model_tree_model_init(GtkTreeModelIface* iface);

G_DEFINE_TYPE_WITH_CODE(GroupModel, group_model, G_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(GTK_TYPE_TREE_MODEL, group_model_tree_model_init))

GroupModel* AsModel(GtkTreeModel* model) { return G_TYPE_CHECK_INSTANCE_CAST(model, group_model_get_type(), GroupModel); }

const quarvo::GroupListing* ListingOf(GtkTreeModel* model) { return AsModel(model)->listing->get(); }

std::uint32_t CategoryCount(const quarvo::GroupListing* listing) {
    return listing ? static_cast<std::uint32_t>(listing->categories.size()) : 0;
}

std::uint32_t EntryCount(const quarvo::GroupListing* listing, std::uint32_t category) {
    return static_cast<std::uint32_t>(listing->categories[category].entries.size());
}

GroupTreeNode NodeOfIter(const GtkTreeIter* iter) {
    return {static_cast<std::uint32_t>(GPOINTER_TO_SIZE(iter->user_data)),
            static_cast<std::uint32_t>(GPOINTER_TO_SIZE(iter->user_data2))};
}

gboolean SetIter(GtkTreeModel* model, GtkTreeIter* iter, GroupTreeNode node) {
    iter->stamp = AsModel(model)->stamp;
    iter->user_data = GSIZE_TO_POINTER(node.category);
    iter->user_data2 = GSIZE_TO_POINTER(node.position);
    iter->user_data3 = nullptr;
    return TRUE;
}

gboolean NoIter(GtkTreeIter* iter) {
    iter->stamp = 0;
    return FALSE;
}

void group_model_init(GroupModel* self) {
    self->listing = new std::shared_ptr<const quarvo::GroupListing>();
    self->stamp = g_random_int();
}

void group_model_finalize(GObject* object) {
    delete reinterpret_cast<GroupModel*>(object)->listing;
    G_OBJECT_CLASS(group_model_parent_class)->finalize(object);
}

void group_model_class_init(GroupModelClass* klass) { G_OBJECT_CLASS(klass)->finalize = group_model_finalize; }

GtkTreeModelFlags ModelFlags(GtkTreeModel*) { return GTK_TREE_MODEL_ITERS_PERSIST; }
gint ModelColumnCount(GtkTreeModel*) { return kColumnCount; }
GType ModelColumnType(GtkTreeModel*, gint) { return G_TYPE_STRING; }

gboolean ModelGetIter(GtkTreeModel* model, GtkTreeIter* iter, GtkTreePath* path) {
    const quarvo::GroupListing* listing = ListingOf(model);
    const gint depth = gtk_tree_path_get_depth(path);
    const gint* indices = gtk_tree_path_get_indices(path);
    if (depth < 1 || depth > 2 || indices[0] < 0 || static_cast<std::uint32_t>(indices[0]) >= CategoryCount(listing))
        return NoIter(iter);
    const auto category = static_cast<std::uint32_t>(indices[0]);
    if (depth == 1) return SetIter(model, iter, GroupTreeNode::OfCategory(category));
    if (indices[1] < 0 || static_cast<std::uint32_t>(indices[1]) >= EntryCount(listing, category)) return NoIter(iter);
    return SetIter(model, iter, GroupTreeNode::OfEntry(category, static_cast<std::uint32_t>(indices[1])));
}

GtkTreePath* ModelGetPath(GtkTreeModel*, GtkTreeIter* iter) {
    const GroupTreeNode node = NodeOfIter(iter);
    if (node.IsCategory()) return gtk_tree_path_new_from_indices(static_cast<gint>(node.category), -1);
    return gtk_tree_path_new_from_indices(static_cast<gint>(node.category), static_cast<gint>(node.position), -1);
}

void ModelGetValue(GtkTreeModel* model, GtkTreeIter* iter, gint column, GValue* value) {
    g_value_init(value, G_TYPE_STRING);
    const quarvo::GroupListing* listing = ListingOf(model);
    const GroupTreeNode node = NodeOfIter(iter);
    if (!listing || node.category >= CategoryCount(listing)) return;
    const quarvo::ListedCategory& category = listing->categories[node.category];
    if (node.IsCategory()) {
        const std::string text = column == kNameColumn ? TranslatedUtf8(category.label)
                                                       : quarvo::FormatWithCommas(category.totalSize);
        g_value_set_string(value, text.c_str());
        return;
    }
    if (node.position >= category.entries.size()) return;
    const quarvo::ListedEntry& entry = listing->entries[category.entries[node.position]];
    const std::string text = column == kNameColumn ? quarvo::Windows1252ToUtf8(entry.Name())
                                                   : quarvo::FormatWithCommas(entry.Size());
    g_value_set_string(value, text.c_str());
}

gboolean ModelIterNext(GtkTreeModel* model, GtkTreeIter* iter) {
    const quarvo::GroupListing* listing = ListingOf(model);
    GroupTreeNode node = NodeOfIter(iter);
    if (node.IsCategory()) {
        if (node.category + 1 >= CategoryCount(listing)) return NoIter(iter);
        return SetIter(model, iter, GroupTreeNode::OfCategory(node.category + 1));
    }
    if (node.position + 1 >= EntryCount(listing, node.category)) return NoIter(iter);
    return SetIter(model, iter, GroupTreeNode::OfEntry(node.category, node.position + 1));
}

gboolean ModelIterPrevious(GtkTreeModel* model, GtkTreeIter* iter) {
    GroupTreeNode node = NodeOfIter(iter);
    if (node.IsCategory()) {
        if (node.category == 0) return NoIter(iter);
        return SetIter(model, iter, GroupTreeNode::OfCategory(node.category - 1));
    }
    if (node.position == 0) return NoIter(iter);
    return SetIter(model, iter, GroupTreeNode::OfEntry(node.category, node.position - 1));
}

gint ModelChildCount(GtkTreeModel* model, GtkTreeIter* parent) {
    const quarvo::GroupListing* listing = ListingOf(model);
    if (!parent) return static_cast<gint>(CategoryCount(listing));
    const GroupTreeNode node = NodeOfIter(parent);
    return node.IsCategory() ? static_cast<gint>(EntryCount(listing, node.category)) : 0;
}

gboolean ModelNthChild(GtkTreeModel* model, GtkTreeIter* iter, GtkTreeIter* parent, gint n) {
    if (n < 0 || n >= ModelChildCount(model, parent)) return NoIter(iter);
    if (!parent) return SetIter(model, iter, GroupTreeNode::OfCategory(static_cast<std::uint32_t>(n)));
    return SetIter(model, iter, GroupTreeNode::OfEntry(NodeOfIter(parent).category, static_cast<std::uint32_t>(n)));
}

gboolean ModelChildren(GtkTreeModel* model, GtkTreeIter* iter, GtkTreeIter* parent) {
    return ModelNthChild(model, iter, parent, 0);
}

gboolean ModelHasChild(GtkTreeModel* model, GtkTreeIter* iter) { return ModelChildCount(model, iter) > 0; }

gboolean ModelParent(GtkTreeModel* model, GtkTreeIter* iter, GtkTreeIter* child) {
    const GroupTreeNode node = NodeOfIter(child);
    if (!node.IsEntry()) return NoIter(iter);
    return SetIter(model, iter, GroupTreeNode::OfCategory(node.category));
}

void group_model_tree_model_init(GtkTreeModelIface* iface) {
    iface->get_flags = ModelFlags;
    iface->get_n_columns = ModelColumnCount;
    iface->get_column_type = ModelColumnType;
    iface->get_iter = ModelGetIter;
    iface->get_path = ModelGetPath;
    iface->get_value = ModelGetValue;
    iface->iter_next = ModelIterNext;
    iface->iter_previous = ModelIterPrevious;
    iface->iter_children = ModelChildren;
    iface->iter_has_child = ModelHasChild;
    iface->iter_n_children = ModelChildCount;
    iface->iter_nth_child = ModelNthChild;
    iface->iter_parent = ModelParent;
}

GtkTreeModel* NewModel(std::shared_ptr<const quarvo::GroupListing> listing) {
    auto* model = static_cast<GroupModel*>(g_object_new(group_model_get_type(), nullptr));
    *model->listing = std::move(listing);
    return GTK_TREE_MODEL(model);
}

GtkTreePath* PathOf(GroupTreeNode node) {
    if (node.IsCategory()) return gtk_tree_path_new_from_indices(static_cast<gint>(node.category), -1);
    return gtk_tree_path_new_from_indices(static_cast<gint>(node.category), static_cast<gint>(node.position), -1);
}

GroupTreeNode NodeOfPath(GtkTreePath* path) {
    const gint depth = path ? gtk_tree_path_get_depth(path) : 0;
    const gint* indices = depth ? gtk_tree_path_get_indices(path) : nullptr;
    if (depth == 1) return GroupTreeNode::OfCategory(static_cast<std::uint32_t>(indices[0]));
    if (depth == 2)
        return GroupTreeNode::OfEntry(static_cast<std::uint32_t>(indices[0]), static_cast<std::uint32_t>(indices[1]));
    return {};
}

struct PathDeleter {
    void operator()(GtkTreePath* path) const { gtk_tree_path_free(path); }
};
using PathPtr = std::unique_ptr<GtkTreePath, PathDeleter>;

// ---- Accessibility ----------------------------------------------------------

// GTK's tree accessible gives an expanded row a "parent of" relation naming
// every child, and ATK checks each new target against those before it: a
// screen reader asking for the relations of a category of 900,000 entries
// froze the program for minutes. Such a category gets only its parent link;
// its entries keep theirs.
constexpr std::uint32_t kRelationChildCap = 10000;
constexpr const char* kTreeKey = "quarvo-group-tree";

class GtkGroupTree;
bool HasTooManyChildrenForRelations(GtkGroupTree* tree, gint row);

void (*g_gtkUpdateRelationset)(GtkCellAccessibleParent*, GtkCellAccessible*, AtkRelationSet*) = nullptr;

void CappedUpdateRelationset(GtkCellAccessibleParent* parent, GtkCellAccessible* cell, AtkRelationSet* relations) {
    GtkWidget* widget = gtk_accessible_get_widget(GTK_ACCESSIBLE(parent));
    auto* tree = widget ? static_cast<GtkGroupTree*>(g_object_get_data(G_OBJECT(widget), kTreeKey)) : nullptr;
    if (tree) {
        gint row = -1, column = -1;
        gtk_cell_accessible_parent_get_cell_position(parent, cell, &row, &column);
        if (HasTooManyChildrenForRelations(tree, row)) {
            GtkTreeView* view = GTK_TREE_VIEW(widget);
            // As GTK does: relations on the expander column's cell only; a category's parent is the tree.
            if (gtk_tree_view_get_column(view, column) == gtk_tree_view_get_expander_column(view))
                atk_relation_set_add_relation_by_type(relations, ATK_RELATION_NODE_CHILD_OF, ATK_OBJECT(parent));
            return;
        }
    }
    g_gtkUpdateRelationset(parent, cell, relations);
}

void CapTreeRelations() {
    if (g_gtkUpdateRelationset) return;
    // The class stays referenced: its interface table is changed for good.
    gpointer klass = g_type_class_ref(GTK_TYPE_TREE_VIEW_ACCESSIBLE);
    auto* iface = static_cast<GtkCellAccessibleParentIface*>(
        g_type_interface_peek(klass, GTK_TYPE_CELL_ACCESSIBLE_PARENT));
    if (!iface || !iface->update_relationset) return;
    g_gtkUpdateRelationset = iface->update_relationset;
    iface->update_relationset = CappedUpdateRelationset;
}

// ---- The control ------------------------------------------------------------

int TextWidth(GtkWidget* widget, const char* text) {
    PangoLayout* layout = gtk_widget_create_pango_layout(widget, text);
    int width = 0, height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    g_object_unref(layout);
    return width;
}

class GtkGroupTree final : public wxControl, public CGroupTree {
public:
    GtkGroupTree(wxWindow* parent, wxWindowID id);
    ~GtkGroupTree() override;

    wxWindow* Window() override { return this; }
    void ShowListing(std::shared_ptr<const quarvo::GroupListing> listing) override;
    GroupTreeNode Current() const override;
    std::vector<GroupTreeNode> Selection() const override;
    void Select(GroupTreeNode node) override;
    void Expand(std::uint32_t category) override;
    void Collapse(std::uint32_t category) override;
    bool IsExpanded(std::uint32_t category) const override;
    wxRect NodeScreenRect(GroupTreeNode node) override;

    // The view is what wx connects to: keys, mouse and focus come from it.
    GtkWidget* GetConnectWidget() override { return GTK_WIDGET(m_view); }

    // Whether the row at this position among the visible rows is a category
    // with more entries than the relation cap.
    bool IsCrowdedCategoryRow(gint row) const;

protected:
    GdkWindow* GTKGetWindow(wxArrayGdkWindows&) const override { return gtk_tree_view_get_bin_window(m_view); }
    wxSize DoGetBestSize() const override;

private:
    static void OnSelectionChanged(GtkTreeSelection*, GtkGroupTree* self) { self->SelectionChanged(); }
    static void OnCursorChanged(GtkTreeView*, GtkGroupTree* self) { self->CursorChanged(); }
    static void OnRowActivated(GtkTreeView*, GtkTreePath* path, GtkTreeViewColumn*, GtkGroupTree* self) {
        self->Activate(NodeOfPath(path), true);
    }

    void SelectionChanged();
    void CursorChanged();
    void SendSelectionEvent();
    void Activate(GroupTreeNode node, bool fold);
    void MoveTo(GroupTreeNode node);  // the cursor and the only selected node, scrolled into view
    void OnKeyDown(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    void ExpandCursor();
    void CollapseCursor();
    bool Exists(GroupTreeNode node) const { return node.IsCategory() ? Category(node) != nullptr : Entry(node) != nullptr; }
    std::vector<bool> ExpandedFlags() const;
    GroupTreeNode LastVisible() const;
    // GTK puts its cursor on the first row when the tree takes the focus,
    // selecting nothing: until the user moves, nothing is current.
    bool CursorIsGtksOwn() const;
    void SizeColumns();

    GtkTreeView* m_view = nullptr;
    GtkTreeViewColumn* m_nameColumn = nullptr;
    GtkTreeViewColumn* m_sizeColumn = nullptr;
    int m_nameWidth = 0;      // the name column at its best
    int m_narrowestName = 0;  // and at its narrowest
    bool m_eventPending = false;
    GroupTreeNode m_toldCursor;  // the cursor the last selection event named
    unsigned m_eventsSent = 0;
    // Selection() on a large selection walks every selected row: kept until it changes.
    mutable std::optional<std::vector<GroupTreeNode>> m_selection;
    TreeTypeAhead m_typeAhead;
    bool m_typing = false;  // the cursor moves for a typed key
    bool m_fresh = true;  // no node reached since the listing was shown
};

bool HasTooManyChildrenForRelations(GtkGroupTree* tree, gint row) { return tree->IsCrowdedCategoryRow(row); }

GtkGroupTree::GtkGroupTree(wxWindow* parent, wxWindowID id) {
    if (!PreCreation(parent, wxDefaultPosition, wxDefaultSize) ||
        !CreateBase(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN | wxWANTS_CHARS,
                    wxDefaultValidator, "groupTree"))
        return;
    CapTreeRelations();

    m_widget = gtk_scrolled_window_new(nullptr, nullptr);
    g_object_ref(m_widget);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(m_widget), GTK_SHADOW_IN);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(m_widget), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);

    GtkTreeModel* model = NewModel(nullptr);
    m_view = GTK_TREE_VIEW(gtk_tree_view_new_with_model(model));
    g_object_unref(model);
    g_object_set_data(G_OBJECT(m_view), kTreeKey, this);
    // Our type-ahead instead of GTK's search, which walks every row per key.
    gtk_tree_view_set_enable_search(m_view, FALSE);
    gtk_tree_view_set_headers_clickable(m_view, FALSE);
    gtk_tree_selection_set_mode(gtk_tree_view_get_selection(m_view), GTK_SELECTION_MULTIPLE);

    GtkCellRenderer* name = gtk_cell_renderer_text_new();
    g_object_set(name, "ellipsize", PANGO_ELLIPSIZE_END, nullptr);
    m_nameColumn = gtk_tree_view_column_new_with_attributes(_("Name").utf8_str(), name, "text", kNameColumn, nullptr);
    gtk_tree_view_column_set_expand(m_nameColumn, TRUE);
    GtkCellRenderer* size = gtk_cell_renderer_text_new();
    g_object_set(size, "xalign", 1.0, nullptr);
    m_sizeColumn = gtk_tree_view_column_new_with_attributes(_("Size").utf8_str(), size, "text", kSizeColumn, nullptr);
    gtk_tree_view_column_set_alignment(m_sizeColumn, 1.0);
    for (GtkTreeViewColumn* column : {m_nameColumn, m_sizeColumn}) {
        gtk_tree_view_column_set_sizing(column, GTK_TREE_VIEW_COLUMN_FIXED);
        gtk_tree_view_append_column(m_view, column);
    }
    gtk_tree_view_set_expander_column(m_view, m_nameColumn);
    // Rows of one height, known without measuring: expanding a category of
    // a million entries measures none of them.
    gtk_tree_view_set_fixed_height_mode(m_view, TRUE);

    gtk_container_add(GTK_CONTAINER(m_widget), GTK_WIDGET(m_view));
    gtk_widget_show(GTK_WIDGET(m_view));
    SizeColumns();

    g_signal_connect(gtk_tree_view_get_selection(m_view), "changed", G_CALLBACK(OnSelectionChanged), this);
    g_signal_connect(m_view, "cursor-changed", G_CALLBACK(OnCursorChanged), this);
    g_signal_connect(m_view, "row-activated", G_CALLBACK(OnRowActivated), this);

    m_focusWidget = GTK_WIDGET(m_view);
    m_parent->DoAddChild(this);
    PostCreation(wxDefaultSize);

    Bind(wxEVT_KEY_DOWN, &GtkGroupTree::OnKeyDown, this);
    Bind(wxEVT_CHAR, &GtkGroupTree::OnChar, this);
}

GtkGroupTree::~GtkGroupTree() {
    if (!m_view) return;
    g_signal_handlers_disconnect_by_data(gtk_tree_view_get_selection(m_view), this);
    g_signal_handlers_disconnect_by_data(m_view, this);
    g_object_set_data(G_OBJECT(m_view), kTreeKey, nullptr);
}

void GtkGroupTree::SizeColumns() {
    GtkWidget* view = GTK_WIDGET(m_view);
    const int pad = 2 * TextWidth(view, "0");
    // The name column at its best: the longest label, or a long name one
    // level in (an expander's width and the level's indent), whichever is wider.
    m_nameWidth = TextWidth(view, "WWWWWWWW.WWW") + 2 * 24;
    for (const quarvo::FiletypeRow& row : quarvo::FiletypeTable())
        m_nameWidth = std::max(m_nameWidth, TextWidth(view, TranslatedUtf8(row.label).c_str()) + 24);
    m_nameWidth += pad;
    m_narrowestName = TextWidth(view, "WWWWW") + 24 + pad;
    // The size column: any entry's size, and the largest category total.
    int sizeWidth = TextWidth(view, "-2,147,483,648");
    if (m_listing)
        for (const quarvo::ListedCategory& category : m_listing->categories)
            sizeWidth = std::max(sizeWidth, TextWidth(view, quarvo::FormatWithCommas(category.totalSize).c_str()));
    gtk_tree_view_column_set_fixed_width(m_sizeColumn, sizeWidth + pad);
    // The sizes stay in sight: the name column, which takes all the width
    // the size column leaves, may shrink to a few letters, its names cut
    // short with an ellipsis. (Setting its width on every allocation left
    // the size column undrawn.)
    gtk_tree_view_column_set_fixed_width(m_nameColumn, m_narrowestName);
}

wxSize GtkGroupTree::DoGetBestSize() const {
    GtkWidget* view = GTK_WIDGET(m_view);
    PangoLayout* layout = gtk_widget_create_pango_layout(view, "Wg");
    int textWidth = 0, textHeight = 0;
    pango_layout_get_pixel_size(layout, &textWidth, &textHeight);
    g_object_unref(layout);
    const int width = m_nameWidth + gtk_tree_view_column_get_fixed_width(m_sizeColumn) + 24;
    // A header and about a dozen rows.
    return wxSize(width, 14 * (textHeight + 8));
}

void GtkGroupTree::ShowListing(std::shared_ptr<const quarvo::GroupListing> listing) {
    m_listing = listing;
    GtkTreeModel* model = NewModel(std::move(listing));
    gtk_tree_view_set_model(m_view, model);  // categories collapsed, nothing selected
    g_object_unref(model);
    gtk_adjustment_set_value(gtk_scrollable_get_vadjustment(GTK_SCROLLABLE(m_view)), 0);
    m_typeAhead.Reset();
    m_selection.reset();
    m_fresh = true;
    m_toldCursor = {};
    SizeColumns();
}

bool GtkGroupTree::CursorIsGtksOwn() const {
    if (!m_fresh) return false;
    GtkTreePath* raw = nullptr;
    gtk_tree_view_get_cursor(m_view, &raw, nullptr);
    const PathPtr path(raw);
    return !path || !gtk_tree_selection_path_is_selected(gtk_tree_view_get_selection(m_view), path.get());
}

GroupTreeNode GtkGroupTree::LastVisible() const {
    const auto last = static_cast<std::uint32_t>(m_listing->categories.size() - 1);
    const std::size_t entries = m_listing->categories[last].entries.size();
    if (entries && IsExpanded(last)) return GroupTreeNode::OfEntry(last, static_cast<std::uint32_t>(entries - 1));
    return GroupTreeNode::OfCategory(last);
}

GroupTreeNode GtkGroupTree::Current() const {
    if (CursorIsGtksOwn()) return {};
    GtkTreePath* raw = nullptr;
    gtk_tree_view_get_cursor(m_view, &raw, nullptr);
    const PathPtr path(raw);
    const GroupTreeNode node = NodeOfPath(path.get());
    return Exists(node) ? node : GroupTreeNode{};
}

std::vector<GroupTreeNode> GtkGroupTree::Selection() const {
    if (!m_selection) {
        std::vector<GroupTreeNode> nodes;
        GtkTreeSelection* selection = gtk_tree_view_get_selection(m_view);
        nodes.reserve(static_cast<std::size_t>(gtk_tree_selection_count_selected_rows(selection)));
        gtk_tree_selection_selected_foreach(
            selection,
            [](GtkTreeModel*, GtkTreePath*, GtkTreeIter* iter, gpointer data) {
                static_cast<std::vector<GroupTreeNode>*>(data)->push_back(NodeOfIter(iter));
            },
            &nodes);
        m_selection = std::move(nodes);
    }
    return *m_selection;
}

void GtkGroupTree::Select(GroupTreeNode node) {
    const unsigned sent = m_eventsSent;
    if (Exists(node)) {
        MoveTo(node);
    } else {
        gtk_tree_selection_unselect_all(gtk_tree_view_get_selection(m_view));
        m_fresh = true;
    }
    // As a click does, also when the node was selected already.
    if (m_eventsSent == sent) SendSelectionEvent();
}

void GtkGroupTree::MoveTo(GroupTreeNode node) {
    m_fresh = false;
    if (node.IsEntry()) Expand(node.category);
    const PathPtr path(PathOf(node));
    gtk_tree_view_set_cursor(m_view, path.get(), nullptr, FALSE);
    gtk_tree_view_scroll_to_cell(m_view, path.get(), nullptr, FALSE, 0, 0);
}

void GtkGroupTree::Expand(std::uint32_t category) {
    if (!Category(GroupTreeNode::OfCategory(category))) return;
    const PathPtr path(PathOf(GroupTreeNode::OfCategory(category)));
    gtk_tree_view_expand_row(m_view, path.get(), FALSE);
}

void GtkGroupTree::Collapse(std::uint32_t category) {
    if (!Category(GroupTreeNode::OfCategory(category))) return;
    const PathPtr path(PathOf(GroupTreeNode::OfCategory(category)));
    gtk_tree_view_collapse_row(m_view, path.get());
}

bool GtkGroupTree::IsExpanded(std::uint32_t category) const {
    if (!Category(GroupTreeNode::OfCategory(category))) return false;
    const PathPtr path(PathOf(GroupTreeNode::OfCategory(category)));
    return gtk_tree_view_row_expanded(m_view, path.get());
}

wxRect GtkGroupTree::NodeScreenRect(GroupTreeNode node) {
    GdkWindow* rows = gtk_tree_view_get_bin_window(m_view);
    if (!rows || !Exists(node) || (node.IsEntry() && !IsExpanded(node.category))) return {};
    const PathPtr path(PathOf(node));
    GdkRectangle cell{};  // the name's cell, past the expander, in the rows' window
    gtk_tree_view_get_cell_area(m_view, path.get(), m_nameColumn, &cell);
    int x = 0, y = 0;
    gdk_window_get_origin(rows, &x, &y);
    return wxRect(x + cell.x, y + cell.y, cell.width, cell.height);
}

std::vector<bool> GtkGroupTree::ExpandedFlags() const {
    std::vector<bool> expanded(m_listing ? m_listing->categories.size() : 0);
    for (std::size_t c = 0; c < expanded.size(); ++c) expanded[c] = IsExpanded(static_cast<std::uint32_t>(c));
    return expanded;
}

bool GtkGroupTree::IsCrowdedCategoryRow(gint row) const {
    if (!m_listing || row < 0) return false;
    std::uint64_t left = static_cast<std::uint64_t>(row);
    for (std::uint32_t c = 0; c < m_listing->categories.size(); ++c) {
        const std::size_t entries = m_listing->categories[c].entries.size();
        if (left == 0) return entries > kRelationChildCap;
        left -= 1;
        if (IsExpanded(c)) {
            if (left < entries) return false;
            left -= entries;
        }
    }
    return false;
}

// GTK reports a change of the selection once, however many rows it takes
// (Shift+End over a million rows is one change): the view hears of each at
// once. A cursor that moved without changing the selection (Ctrl with the
// arrows) is told once GTK is done, unless an event named it already.
void GtkGroupTree::SelectionChanged() {
    m_selection.reset();
    SendSelectionEvent();
}

void GtkGroupTree::CursorChanged() {
    // A cursor moved by anything but typing starts the next typed text afresh.
    if (!m_typing) m_typeAhead.Reset();
    if (m_eventPending || Current() == m_toldCursor) return;
    m_eventPending = true;
    CallAfter([this] {
        if (m_eventPending) SendSelectionEvent();
    });
}

void GtkGroupTree::SendSelectionEvent() {
    m_eventPending = false;
    m_toldCursor = Current();
    ++m_eventsSent;
    CGroupTreeEvent event(EVT_GROUP_TREE_SELECTION, GetId(), Current());
    event.SetEventObject(this);
    HandleWindowEvent(event);
}

// Enter or a double-click. On a double-click a category nobody handled opens
// or closes, as in the Windows tree; Enter leaves it as it is.
void GtkGroupTree::Activate(GroupTreeNode node, bool fold) {
    if (!Exists(node)) return;
    CGroupTreeEvent event(EVT_GROUP_TREE_ACTIVATED, GetId(), node);
    event.SetEventObject(this);
    if (HandleWindowEvent(event) || !fold || !node.IsCategory()) return;
    if (IsExpanded(node.category)) {
        Collapse(node.category);
    } else {
        Expand(node.category);
    }
}

// "*" opens everything below the cursor: a category's entries have no
// children, so it does what "+" does.
void GtkGroupTree::ExpandCursor() {
    if (const GroupTreeNode node = Current(); node.IsCategory()) Expand(node.category);
}

void GtkGroupTree::CollapseCursor() {
    if (const GroupTreeNode node = Current(); node.IsCategory()) Collapse(node.category);
}

// The keys whose meaning differs between GTK's tree and the Windows one are
// answered here; the rest (Up, Down, Home, End, pages, with Shift or Ctrl
// for the selection, Backspace to the parent) are GTK's.
void GtkGroupTree::OnKeyDown(wxKeyEvent& event) {
    const bool plain = event.GetModifiers() == wxMOD_NONE;
    const int code = event.GetKeyCode();
    if (code == WXK_UP || code == WXK_DOWN || code == WXK_HOME || code == WXK_END || code == WXK_PAGEUP ||
        code == WXK_PAGEDOWN) {
        // From nothing, the first key reaches the first node (End the last);
        // Home and End select what they reach even when the cursor is there.
        const bool fromNothing = CursorIsGtksOwn();
        m_fresh = false;
        if (plain && m_listing && !m_listing->categories.empty() && (fromNothing || code == WXK_HOME || code == WXK_END)) {
            MoveTo(code == WXK_END ? LastVisible() : GroupTreeNode::OfCategory(0));
            return;
        }
        event.Skip();
        return;
    }
    const GroupTreeNode node = Current();
    switch (plain ? code : WXK_NONE) {
    case WXK_LEFT:  // close the category, or go up to it
        if (node.IsCategory() && IsExpanded(node.category)) {
            Collapse(node.category);
        } else if (node.IsEntry()) {
            MoveTo(GroupTreeNode::OfCategory(node.category));
        }
        return;
    case WXK_RIGHT:  // open the category, or go down to its first entry
        if (node.IsCategory() && !IsExpanded(node.category)) {
            Expand(node.category);
        } else if (node.IsCategory() && Exists(GroupTreeNode::OfEntry(node.category, 0))) {
            MoveTo(GroupTreeNode::OfEntry(node.category, 0));
        }
        return;
    case WXK_NUMPAD_ADD: ExpandCursor(); return;
    case WXK_NUMPAD_MULTIPLY: ExpandCursor(); return;
    case WXK_NUMPAD_SUBTRACT: CollapseCursor(); return;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER: Activate(node, false); return;
    default: event.Skip();
    }
}

void GtkGroupTree::OnChar(wxKeyEvent& event) {
    const wxChar c = event.GetUnicodeKey();
    if (event.ControlDown() || event.AltDown() || c == WXK_NONE || c < ' ' || c == WXK_DELETE) {
        event.Skip();
        return;
    }
    switch (c) {
    case '+': ExpandCursor(); return;
    case '*': ExpandCursor(); return;
    case '-': CollapseCursor(); return;
    default: break;
    }
    if (!m_listing) return;
    // Names are Windows-1252: a character it lacks begins no name.
    const std::string typed = quarvo::Utf8ToWindows1252(wxString(c).utf8_string());
    if (typed.size() != 1 || (typed[0] == '?' && c != '?')) return;
    const GroupTreeNode found =
        m_typeAhead.Type(typed[0], TreeTypeAhead::Clock::now(), *m_listing, ExpandedFlags(), Current());
    if (found.IsOk()) {
        m_typing = true;
        MoveTo(found);
        m_typing = false;
    }
}

}  // namespace

CGroupTree* CGroupTree::Create(wxWindow* parent, wxWindowID id) { return new GtkGroupTree(parent, id); }
