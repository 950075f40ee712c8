#pragma once
// The twelve filetype categories and the placing of entries into a listing.

#include <array>
#include <cstddef>
#include <string_view>

#include "group_entry.h"
#include "group_listing.h"
#include "name_order.h"

namespace quarvo {

inline constexpr std::size_t kFiletypeCount = 12;
inline constexpr std::size_t kMiscellaneousRow = 11;

struct FiletypeRow {
    std::string_view label;
    std::string_view extensions;  // 3-character groups without dots
    bool childrenSorted = false;

    // True when matches(extension) holds for one of the row's extensions,
    // each taken as its 3-character group ("VOCWAV" is VOC and WAV).
    template <typename Match>
    bool AnyExtension(Match&& matches) const {
        for (std::size_t at = 0; at + 3 <= extensions.size(); at += 3)
            if (matches(extensions.substr(at, 3))) return true;
        return false;
    }
};

// Labels, extension lists and sorting, in table order.
const std::array<FiletypeRow, kFiletypeCount>& FiletypeTable();

// Row of a raw entry name: by its last three bytes, case counted; 11 when none.
std::size_t FindFiletypeRow(std::string_view name);

// Files entries under their categories in a listing, where a category is a
// position in its category list and an entry an index into its directory.
// The catalogue remembers where each row's category is in the listing it last
// filled.
class FiletypeCatalogue {
public:
    FiletypeCatalogue() { listed_.fill(kNoCategory); }

    // Empties the listing and forgets its categories.
    void ResetListing(GroupListing& listing);
    // Appends the entry to the directory and to its category, creating the
    // category when needed. Sorting is left to SortListing.
    void PlaceGroupEntry(GroupListing& listing, const GroupEntry& entry);
    // Sorts the categories and the entries of the sorted categories: once
    // after the last entry gives the order that sorting after each entry would.
    void SortListing(GroupListing& listing);

private:
    static constexpr std::size_t kNoCategory = static_cast<std::size_t>(-1);
    std::array<std::size_t, kFiletypeCount> listed_{};  // row -> position in the listing
};

}  // namespace quarvo
