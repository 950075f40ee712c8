#include "memory_group_tree.h"

#include <algorithm>

namespace quarvo {

std::vector<std::unique_ptr<MemoryGroupTree::Item>>& MemoryGroupTree::ChildrenOf(Node parent) {
    return parent ? static_cast<Item*>(parent)->children : top_;
}

GroupTree::Node MemoryGroupTree::AppendChild(Node parent, std::string_view text) {
    auto item = std::make_unique<Item>();
    item->text.assign(text);
    item->parent = static_cast<Item*>(parent);
    Item* raw = item.get();
    ChildrenOf(parent).push_back(std::move(item));
    return raw;
}

void MemoryGroupTree::SortChildren(Node parent) {
    auto& children = ChildrenOf(parent);
    std::stable_sort(children.begin(), children.end(),
                     [](const auto& a, const auto& b) { return TreeTextLess(a->text, b->text); });
}

void MemoryGroupTree::SetNodeData(Node node, std::unique_ptr<EntryLocation> location) noexcept {
    static_cast<Item*>(node)->location = std::move(location);
}

void MemoryGroupTree::DeleteNode(Node node) noexcept {
    auto* item = static_cast<Item*>(node);
    auto& siblings = item->parent ? item->parent->children : top_;
    std::erase_if(siblings, [item](const auto& p) { return p.get() == item; });
}

}  // namespace quarvo
