/*
 * Files a group's entries into twelve filetype categories by the last three bytes of their names,
 * then orders the listing. FiletypeTable gives each row's label, extensions and whether its
 * entries are sorted, and FindFiletypeRow picks the row for a name. A FiletypeCatalogue keeps in
 * listed_ the position of each row's category in the listing it is filling. ResetListing comes
 * first, then PlaceGroupEntry for each entry, then SortListing, which rewrites listed_ so that
 * entries placed afterwards still reach their categories.
 */
#include "filetype_catalogue.h"

#include "text_lookup.h"

#include <algorithm>
#include <vector>

namespace quarvo {

const std::array<FiletypeRow, kFiletypeCount>& FiletypeTable() {
    static const std::array<FiletypeRow, kFiletypeCount> table = {{
        {QN_("3D Sprite Files (.KVX)"), "KVX", false},
        {QN_("Animation Files (.ANM)"), "ANM", false},
        {QN_("Art Files (.ART)"), "ART", true},
        {QN_("CON Files (.CON)"), "CON", true},
        {QN_("DAT Files (.DAT)"), "DAT", false},
        {QN_("Demo Files (.DMO)"), "DMO", true},
        {QN_("Map Files (.MAP)"), "MAP", true},
        {QN_("Music Files (.MID)"), "MID", false},
        {QN_("Palette Files (.PAL)"), "PAL", false},
        {QN_("Sound Files (.VOC & .WAV)"), "VOCWAV", false},
        {QN_("Text Files (.TXT)"), "TXT", false},
        {QN_("Miscellaneous Files"), "", false},
    }};
    return table;
}

std::size_t FindFiletypeRow(std::string_view name) {
    // A name shorter than three bytes can have no extension, so it goes to the Miscellaneous row,
    // as does a name that matches no earlier row.
    if (name.size() < 3) return kMiscellaneousRow;
    const std::string_view last3 = name.substr(name.size() - 3);
    const auto& table = FiletypeTable();
    // The comparison counts case: "E1L1.MAP" gives last3 "MAP" and row 6, while "e1l1.map" matches
    // nothing and lands in row 11. The last row is never tested, and its empty extension list
    // could match nothing anyway.
    for (std::size_t row = 0; row < kMiscellaneousRow; ++row)
        if (table[row].AnyExtension([&](std::string_view extension) { return extension == last3; })) return row;
    return kMiscellaneousRow;
}

void FiletypeCatalogue::ResetListing(GroupListing& listing) {
    listing.entries.clear();
    listing.categories.clear();
    listed_.fill(kNoCategory);
}

void FiletypeCatalogue::PlaceGroupEntry(GroupListing& listing, const GroupEntry& entry) {
    const std::size_t row = FindFiletypeRow(entry.name);
    std::size_t& at = listed_[row];
    // The first entry of a row creates its category at the end of the list, and later entries of
    // that row reuse the stored position.
    if (at == kNoCategory) {
        listing.categories.push_back({row, FiletypeTable()[row].label, {}, 0});
        at = listing.categories.size() - 1;
    }
    ListedCategory& category = listing.categories[at];
    // The index is taken before emplace_back, so it is the position the entry is about to occupy
    // in listing.entries.
    category.entries.push_back(static_cast<std::uint32_t>(listing.entries.size()));
    category.totalSize += entry.size;
    listing.entries.emplace_back(entry);
}

namespace {

// A name of at most 12 bytes with its letters folded, as two integers that
// compare as TreeTextLess compares the names: names hold no NUL, so the zero
// padding sorts a name before every longer name it begins.
struct SortKey {
    std::uint64_t high = 0;
    std::uint32_t low = 0;
    std::uint32_t index = 0;
};

SortKey MakeSortKey(std::string_view name, std::uint32_t index) {
    static_assert(kNameFieldSize == 12, "a key holds 12 bytes");
    SortKey key;
    key.index = index;
    // Bytes 0 to 7 fill high and bytes 8 to 11 fill low, most significant first. Comparing (high,
    // low) as numbers therefore compares the folded bytes in order. "AB" puts the folded 'A' in
    // the top byte of high and the folded 'B' below it, and the rest stays zero. Bytes after the
    // twelfth are ignored.
    for (std::size_t i = 0; i < 12; ++i) {
        const std::uint64_t byte = i < name.size() ? FoldLetterCase(static_cast<unsigned char>(name[i])) : 0;
        if (i < 8) key.high |= byte << (8 * (7 - i));
        else key.low |= static_cast<std::uint32_t>(byte << (8 * (11 - i)));
    }
    return key;
}

}  // namespace

void FiletypeCatalogue::SortListing(GroupListing& listing) {
    std::vector<SortKey> keys;
    for (ListedCategory& category : listing.categories) {
        // Categories whose row is not sorted keep their entries in the order they were placed.
        if (!FiletypeTable()[category.row].childrenSorted) continue;
        keys.clear();
        keys.reserve(category.entries.size());
        for (std::uint32_t index : category.entries) keys.push_back(MakeSortKey(listing.entries[index].Name(), index));
        // The sort is stable, so names whose keys are equal keep the order in which they were
        // placed. Such names differ only in case or after the twelfth byte.
        std::stable_sort(keys.begin(), keys.end(), [](const SortKey& a, const SortKey& b) {
            return a.high != b.high ? a.high < b.high : a.low < b.low;
        });
        for (std::size_t i = 0; i < keys.size(); ++i) category.entries[i] = keys[i].index;
    }
    std::stable_sort(listing.categories.begin(), listing.categories.end(),
                     [](const ListedCategory& a, const ListedCategory& b) { return TreeTextLess(a.label, b.label); });
    // The categories moved: entries placed after this sort must find theirs.
    for (std::size_t at = 0; at < listing.categories.size(); ++at) listed_[listing.categories[at].row] = at;
}

}  // namespace quarvo
