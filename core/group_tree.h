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
    // Orders the immediate children of parent by text: case-insensitive, the
    // letters of each byte folded to lower case, equal texts keeping their order.
    virtual void SortChildren(Node parent) = 0;
    // Gives the node its location, which it then owns. Never fails.
    virtual void SetNodeData(Node node, std::unique_ptr<EntryLocation> location) noexcept = 0;
    // Deletes a node that has no children.
    virtual void DeleteNode(Node node) noexcept = 0;
};

// A Windows-1252 byte with an upper-case letter turned into its lower case:
// A-Z, the accented capitals 0xC0-0xDE (but not the multiplication sign
// 0xD7), and the capitals S, OE and Z with caron or ligature (0x8A, 0x8C,
// 0x8E) and Y with diaeresis (0x9F). Every other byte stays as it is.
constexpr unsigned char FoldLetterCase(unsigned char c) noexcept {
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return static_cast<unsigned char>(c + 0x20);
    switch (c) {
    case 0x8A:
    case 0x8C:
    case 0x8E: return static_cast<unsigned char>(c + 0x10);
    case 0x9F: return 0xFF;
    default: return c;
    }
}

// The collation of SortChildren: true when a sorts before b, comparing the
// bytes with their letters folded by FoldLetterCase.
bool TreeTextLess(std::string_view a, std::string_view b) noexcept;

}  // namespace quarvo
