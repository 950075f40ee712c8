#pragma once
// The twelve filetype categories and the placing of entries into the tree.

#include <array>
#include <cstddef>
#include <string_view>

#include "group_entry.h"
#include "group_listing.h"
#include "group_tree.h"

namespace quarvo {

inline constexpr std::size_t kFiletypeCount = 12;
inline constexpr std::size_t kMiscellaneousRow = 11;

struct FiletypeRow {
    GroupTree::Node categoryNode = nullptr;  // in the current tree, or none
    std::string_view label;
    std::string_view extensions;  // 3-character groups without dots
    bool childrenSorted = false;
};

// Labels, extension lists and sorting, in table order (node column empty).
const std::array<FiletypeRow, kFiletypeCount>& FiletypeTable();

// Row of a raw entry name: by its last three bytes, case counted; 11 when none.
std::size_t FindFiletypeRow(std::string_view name);

// Files entries under their category nodes. The catalogue's node column always
// refers to the tree that it last filled.
class FiletypeCatalogue {
public:
    FiletypeCatalogue();

    // Forgets every category node (after the tree has been emptied).
    void ResetFiletypeNodes();
    // Appends the entry under its category node, creating that node when
    // needed, and gives it its location. Sorting is left to SortFiletypeNodes.
    // Throws std::bad_alloc when a node cannot be made; the tree is then as before.
    void PlaceGroupEntry(GroupTree& tree, const GroupEntry& entry);
    // Sorts the categories and the children of the sorted categories: once
    // after the last entry gives the order that sorting after each entry would.
    void SortFiletypeNodes(GroupTree& tree);

    const FiletypeRow& Row(std::size_t index) const { return rows_.at(index); }

    // The same on a listing, where a category is a position in its category
    // list and an entry an index into its directory.
    void ResetFiletypeNodes(GroupListing& listing);
    void PlaceGroupEntry(GroupListing& listing, const GroupEntry& entry);
    void SortFiletypeNodes(GroupListing& listing) const;

private:
    static constexpr std::size_t kNoCategory = static_cast<std::size_t>(-1);
    std::array<FiletypeRow, kFiletypeCount> rows_;
    std::array<std::size_t, kFiletypeCount> listed_{};  // row -> position in the listing
};

}  // namespace quarvo
