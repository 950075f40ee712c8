#pragma once
// A model of the catalogue's rules, written apart from the core, and the check
// of a listing against it, shared by the tests and the fuzz target (so no test
// framework in here). The check returns an empty string when all is well, else
// a description of the first thing found wrong.

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "filetype_catalogue.h"
#include "group_entry.h"
#include "group_listing.h"

namespace quarvo::test {

// The Windows-1252 small letter of a capital, from a list of the pairs written
// apart from the core's FoldLetterCase so that the model does not share its mistakes.
inline unsigned char ModelLower(unsigned char c) {
    static const std::array<unsigned char, 256> lower = [] {
        std::array<unsigned char, 256> table{};
        for (int i = 0; i < 256; ++i) table[i] = static_cast<unsigned char>(i);
        const char* capitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ\x8A\x8C\x8E\x9F"
                               "\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF"
                               "\xD0\xD1\xD2\xD3\xD4\xD5\xD6\xD8\xD9\xDA\xDB\xDC\xDD\xDE";
        const char* smalls = "abcdefghijklmnopqrstuvwxyz\x9A\x9C\x9E\xFF"
                             "\xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF"
                             "\xF0\xF1\xF2\xF3\xF4\xF5\xF6\xF8\xF9\xFA\xFB\xFC\xFD\xFE";
        for (std::size_t i = 0; capitals[i] != '\0'; ++i)
            table[static_cast<unsigned char>(capitals[i])] = static_cast<unsigned char>(smalls[i]);
        return table;
    }();
    return lower[c];
}

// Case-insensitive order with letters folded to their small letters.
inline bool FoldedLess(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = ModelLower(static_cast<unsigned char>(a[i]));
        const unsigned char y = ModelLower(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y;
    }
    return a.size() < b.size();
}

struct ModelCategory {
    std::size_t row = 0;
    std::string label;
    std::vector<GroupEntry> entries;  // in display order
};

// The categories the catalogue's rules give for these entries, in directory order.
inline std::vector<ModelCategory> ExpectedCatalogue(const std::vector<GroupEntry>& entries) {
    std::array<std::vector<GroupEntry>, kFiletypeCount> perRow;
    for (const auto& e : entries) perRow[FindFiletypeRow(e.name)].push_back(e);
    std::vector<ModelCategory> categories;
    for (std::size_t row = 0; row < kFiletypeCount; ++row) {
        if (perRow[row].empty()) continue;
        ModelCategory c{row, std::string(FiletypeTable()[row].label), perRow[row]};
        if (FiletypeTable()[row].childrenSorted)
            std::stable_sort(c.entries.begin(), c.entries.end(),
                             [](const GroupEntry& a, const GroupEntry& b) { return FoldedLess(a.name, b.name); });
        categories.push_back(std::move(c));
    }
    std::stable_sort(categories.begin(), categories.end(),
                     [](const ModelCategory& a, const ModelCategory& b) { return FoldedLess(a.label, b.label); });
    return categories;
}

// The listing holds exactly the entries, in directory order, and the
// categories the catalogue's rules give, each entry index naming its entry
// and each total the sum of its sizes.
inline std::string ListingMismatch(const GroupListing& listing, const std::vector<GroupEntry>& entries) {
    if (listing.entries.size() != entries.size())
        return "the listing has " + std::to_string(listing.entries.size()) + " entries, expected " +
               std::to_string(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ListedEntry& got = listing.entries[i];
        if (got.Name() != entries[i].name || got.Size() != entries[i].size || got.Offset() != entries[i].offset)
            return "directory entry " + std::to_string(i) + " is \"" + std::string(got.Name()) + "\"";
    }
    const auto expected = ExpectedCatalogue(entries);
    if (listing.categories.size() != expected.size())
        return "the listing has " + std::to_string(listing.categories.size()) + " categories, expected " +
               std::to_string(expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ListedCategory& got = listing.categories[i];
        const ModelCategory& want = expected[i];
        if (got.row != want.row || got.label != want.label)
            return "category " + std::to_string(i) + " is \"" + std::string(got.label) + "\", expected \"" +
                   want.label + "\"";
        if (got.entries.size() != want.entries.size())
            return "\"" + want.label + "\" has " + std::to_string(got.entries.size()) + " entries, expected " +
                   std::to_string(want.entries.size());
        std::int64_t total = 0;
        for (std::size_t k = 0; k < want.entries.size(); ++k) {
            const std::uint32_t index = got.entries[k];
            if (index >= entries.size()) return "an index of \"" + want.label + "\" is past the directory";
            const GroupEntry& e = entries[index];
            if (e.name != want.entries[k].name || e.offset != want.entries[k].offset)
                return "entry " + std::to_string(k) + " of \"" + want.label + "\" is \"" + e.name +
                       "\", expected \"" + want.entries[k].name + "\"";
            total += e.size;
        }
        if (got.totalSize != total)
            return "\"" + want.label + "\" totals " + std::to_string(got.totalSize) + ", expected " +
                   std::to_string(total);
    }
    return {};
}

}  // namespace quarvo::test
