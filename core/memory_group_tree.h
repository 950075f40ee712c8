#pragma once
// An in-memory GroupTree: the catalogue's target in the tool and the tests,
// and the staging model from which a tree control can be filled in one pass.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "group_tree.h"

namespace quarvo {

class MemoryGroupTree final : public GroupTree {
public:
    // A text's collation key, taken when its node is made: the first 16
    // bytes with their letters folded to lower case (FoldLetterCase),
    // big-endian, so that a sort compares two words instead of reading texts
    // scattered over the heap.
    struct SortKey {
        std::uint64_t high = 0;
        std::uint64_t low = 0;
        bool longer = false;  // the text has more than 16 bytes
    };

    struct Item {
        std::string text;                        // raw 8-bit text
        std::unique_ptr<EntryLocation> location; // null for a category node
        std::vector<std::unique_ptr<Item>> children;
        Item* parent = nullptr;
        std::vector<SortKey> childKeys;          // one per child, in child order
    };

    Node AppendChild(Node parent, std::string_view text) override;
    void SortChildren(Node parent) override;
    void SetNodeData(Node node, std::unique_ptr<EntryLocation> location) noexcept override;
    void DeleteNode(Node node) noexcept override;

    // Deletes every node, releasing every location.
    void Clear() {
        top_.clear();
        topKeys_.clear();
    }
    const std::vector<std::unique_ptr<Item>>& TopLevel() const { return top_; }

private:
    std::vector<std::unique_ptr<Item>>& ChildrenOf(Node parent);
    std::vector<SortKey>& KeysOf(Node parent);
    std::vector<std::unique_ptr<Item>> top_;
    std::vector<SortKey> topKeys_;
};

}  // namespace quarvo
