#pragma once
// An in-memory GroupTree: the catalogue's target in the tool and the tests,
// and the staging model from which a tree control can be filled in one pass.

#include <memory>
#include <string>
#include <vector>

#include "group_tree.h"

namespace quarvo {

class MemoryGroupTree final : public GroupTree {
public:
    struct Item {
        std::string text;                        // raw 8-bit text
        std::unique_ptr<EntryLocation> location; // null for a category node
        std::vector<std::unique_ptr<Item>> children;
        Item* parent = nullptr;
    };

    Node AppendChild(Node parent, std::string_view text) override;
    void SortChildren(Node parent) override;
    void SetNodeData(Node node, std::unique_ptr<EntryLocation> location) noexcept override;
    void DeleteNode(Node node) noexcept override;

    // Deletes every node, releasing every location.
    void Clear() { top_.clear(); }
    const std::vector<std::unique_ptr<Item>>& TopLevel() const { return top_; }
    std::vector<std::unique_ptr<Item>>& TopLevel() { return top_; }

private:
    std::vector<std::unique_ptr<Item>>& ChildrenOf(Node parent);
    std::vector<std::unique_ptr<Item>> top_;
};

}  // namespace quarvo
