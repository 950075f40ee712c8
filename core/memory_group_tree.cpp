/*
 * Keeps a tree of owned items in which each parent, and the top level, holds a vector of children
 * and a parallel vector of sort keys. The two vectors must keep the same length and order.
 * AppendChild pushes to both, SortChildren permutes both by one order, and DeleteNode erases the
 * same index from both. A null Node stands for the top level, and other Nodes are raw Item
 * pointers.
 */
#include "memory_group_tree.h"

#include <algorithm>
#include <numeric>

namespace quarvo {
namespace {

// Packs up to 16 folded bytes big-endian, bytes 0-7 into `high` and 8-15 into `low`, padding short
// texts with zero. "Ab" gives a high word of 0x6162000000000000 and a low word of 0, so comparing
// high, then low, orders as the folded bytes do.
MemoryGroupTree::SortKey KeyOf(std::string_view text) {
    MemoryGroupTree::SortKey key;
    for (std::size_t i = 0; i < 16; ++i) {
        const unsigned char c = i < text.size() ? FoldLetterCase(static_cast<unsigned char>(text[i])) : 0;
        std::uint64_t& word = i < 8 ? key.high : key.low;
        word = word << 8 | c;
    }
    key.longer = text.size() > 16;
    return key;
}

}  // namespace

// The reference stays valid only while the parent item lives.
std::vector<std::unique_ptr<MemoryGroupTree::Item>>& MemoryGroupTree::ChildrenOf(Node parent) {
    return parent ? static_cast<Item*>(parent)->children : top_;
}

std::vector<MemoryGroupTree::SortKey>& MemoryGroupTree::KeysOf(Node parent) {
    return parent ? static_cast<Item*>(parent)->childKeys : topKeys_;
}

GroupTree::Node MemoryGroupTree::AppendChild(Node parent, std::string_view text) {
    auto item = std::make_unique<Item>();
    item->text.assign(text);
    item->parent = static_cast<Item*>(parent);
    Item* raw = item.get();
    auto& children = ChildrenOf(parent);
    auto& keys = KeysOf(parent);
    // Room for the key first, growing geometrically, so that the key's
    // push_back after the child's cannot throw and the two stay in step.
    if (keys.size() == keys.capacity()) keys.reserve(std::max<std::size_t>(16, 2 * keys.capacity()));
    children.push_back(std::move(item));
    keys.push_back(KeyOf(text));
    return raw;
}

void MemoryGroupTree::SortChildren(Node parent) {
    auto& children = ChildrenOf(parent);
    auto& keys = KeysOf(parent);
    // Positions sorted by key; the position breaks ties, which keeps equal
    // texts in their order. Only texts past 16 bytes ever read the items.
    std::vector<std::uint32_t> order(children.size());
    std::iota(order.begin(), order.end(), 0u);
    // When the keys are equal and neither text is longer than 16 bytes, the folded texts are
    // equal, so only position decides.
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const SortKey& x = keys[a];
        const SortKey& y = keys[b];
        if (x.high != y.high) return x.high < y.high;
        if (x.low != y.low) return x.low < y.low;
        if (x.longer || y.longer) {
            if (TreeTextLess(children[a]->text, children[b]->text)) return true;
            if (TreeTextLess(children[b]->text, children[a]->text)) return false;
        }
        return a < b;
    });
    std::vector<std::unique_ptr<Item>> sortedChildren;
    std::vector<SortKey> sortedKeys;
    sortedChildren.reserve(order.size());
    sortedKeys.reserve(order.size());
    // Both vectors are rebuilt from one order, so keys stay paired with their children; the old
    // vectors, left with moved-from pointers, are replaced whole.
    for (std::uint32_t i : order) {
        sortedChildren.push_back(std::move(children[i]));
        sortedKeys.push_back(keys[i]);
    }
    children = std::move(sortedChildren);
    keys = std::move(sortedKeys);
}

void MemoryGroupTree::SetNodeData(Node node, std::unique_ptr<EntryLocation> location) noexcept {
    // Any earlier location of the node is released by the assignment.
    static_cast<Item*>(node)->location = std::move(location);
}

// Finds the item's index by linear search among its siblings and erases that index from both
// vectors. Erasing the unique_ptr frees the item and its whole subtree, and any Node pointing into
// it then dangles.
void MemoryGroupTree::DeleteNode(Node node) noexcept {
    auto* item = static_cast<Item*>(node);
    auto& siblings = item->parent ? item->parent->children : top_;
    auto& keys = item->parent ? item->parent->childKeys : topKeys_;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == item) {
            siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(i));
            keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

}  // namespace quarvo
