#pragma once
// The two-level tree the catalogue fills: what it needs of a tree control.

#include <memory>
#include <string_view>

#include "group_entry.h"

namespace quarvo {

class GroupTree {
public:
    // Opaque node handle; nullptr means "no node", and as a parent the top level.
    using Node = void*;

    virtual ~GroupTree() = default;
    // Appends a child with the given raw 8-bit text after the parent's other
    // children, with no data. Returns nullptr when the node cannot be made
    // (an implementation that allocates may throw std::bad_alloc instead).
    virtual Node AppendChild(Node parent, std::string_view text) = 0;
    // Orders the immediate children of parent by text: case-insensitive, bytes
    // folded to lower case, equal texts keeping their order.
    virtual void SortChildren(Node parent) = 0;
    // Gives the node its location, which it then owns. Never fails.
    virtual void SetNodeData(Node node, std::unique_ptr<EntryLocation> location) noexcept = 0;
    // Deletes a node that has no children.
    virtual void DeleteNode(Node node) noexcept = 0;
};

// The collation of SortChildren: true when a sorts before b.
bool TreeTextLess(std::string_view a, std::string_view b) noexcept;

}  // namespace quarvo
