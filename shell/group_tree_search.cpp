/*
 * Finds the next visible tree node whose shown text begins with a typed prefix, and turns timed
 * keystrokes into such searches. FindVisibleNode walks the categories from the start node, going
 * round to the top once. It tests each translated label and, for expanded categories only, their
 * entries through FirstEntryMatch. FirstEntryMatch binary-searches categories that the filetype
 * table marks as sorted and scans the others. TreeTypeAhead keeps the typed text and the time of
 * the last key, and decides whether a search starts at the cursor or after it.
 */
#include "group_tree_search.h"

#include <algorithm>

#include "filetype_catalogue.h"
#include "name_order.h"
#include "format.h"
#include "translation.h"

namespace {

using quarvo::FoldLetterCase;

// Compares letters with case folded on both sides; an empty prefix matches any text.
bool BeginsWith(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (FoldLetterCase(static_cast<unsigned char>(text[i])) != FoldLetterCase(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

// The first position in [lo, hi) of the category whose entry begins with
// `prefix`, or kNone.
std::uint32_t FirstEntryMatch(const quarvo::GroupListing& listing, const quarvo::ListedCategory& category,
                              std::uint32_t lo, std::uint32_t hi, std::string_view prefix) {
    const auto name = [&](std::uint32_t index) { return listing.entries[index].Name(); };
    const auto begin = category.entries.begin() + lo;
    const auto end = category.entries.begin() + hi;
    // Depends on the category's entries being ordered by TreeTextLess; partition_point then gives
    // the first name not less than the prefix, the only candidate for a match.
    if (quarvo::FiletypeTable()[category.row].childrenSorted) {
        // Names beginning with the prefix stand together, right after those that sort before it.
        const auto it = std::partition_point(
            begin, end, [&](std::uint32_t index) { return quarvo::TreeTextLess(name(index), prefix); });
        if (it != end && BeginsWith(name(*it), prefix))
            return static_cast<std::uint32_t>(it - category.entries.begin());
        return GroupTreeNode::kNone;
    }
    // The prefix is never empty here, because FindVisibleNode returns early on an empty prefix.
    const unsigned char first = FoldLetterCase(static_cast<unsigned char>(prefix[0]));
    for (auto it = begin; it != end; ++it) {
        const std::string_view text = name(*it);
        // The cheap first-letter test rejects most names before the full comparison.
        if (!text.empty() && FoldLetterCase(static_cast<unsigned char>(text[0])) == first && BeginsWith(text, prefix))
            return static_cast<std::uint32_t>(it - category.entries.begin());
    }
    return GroupTreeNode::kNone;
}

}  // namespace

GroupTreeNode FindVisibleNode(const quarvo::GroupListing& listing, const std::vector<bool>& expanded,
                              GroupTreeNode from, bool includeFrom, std::string_view prefix) {
    const auto count = static_cast<std::uint32_t>(listing.categories.size());
    if (count == 0 || prefix.empty()) return {};
    // A missing or out-of-range start searches the whole tree from category 0, the first category
    // included.
    if (!from.IsOk() || from.category >= count) {
        from = GroupTreeNode::OfCategory(0);
        includeFrom = true;
    }
    // The labels as shown: in the user's language.
    const auto label = [&](std::uint32_t c) {
        return BeginsWith(quarvo::Utf8ToWindows1252(TranslatedUtf8(listing.categories[c].label)), prefix);
    };
    const auto size = [&](std::uint32_t c) { return static_cast<std::uint32_t>(listing.categories[c].entries.size()); };
    // The first matching entry of c in [lo, hi), when c is expanded.
    const auto entries = [&](std::uint32_t c, std::uint32_t lo, std::uint32_t hi) -> GroupTreeNode {
        if (c >= expanded.size() || !expanded[c] || lo >= hi) return {};
        const std::uint32_t position = FirstEntryMatch(listing, listing.categories[c], lo, hi, prefix);
        return position == GroupTreeNode::kNone ? GroupTreeNode{} : GroupTreeNode::OfEntry(c, position);
    };

    const std::uint32_t start = from.category;
    // Where the search begins inside the start category's entries.
    const std::uint32_t split =
        from.IsCategory() ? 0 : std::min(from.position + (includeFrom ? 0u : 1u), size(start));
    if (from.IsCategory() && includeFrom && label(start)) return from;
    if (const GroupTreeNode found = entries(start, split, size(start)); found.IsOk()) return found;
    // Visits every other category once, in tree order: with 5 categories and start 3, the order is
    // 4, 0, 1, 2.
    for (std::uint32_t k = 1; k < count; ++k) {
        const std::uint32_t c = (start + k) % count;
        if (label(c)) return GroupTreeNode::OfCategory(c);
        if (const GroupTreeNode found = entries(c, 0, size(c)); found.IsOk()) return found;
    }
    // Round to the start again: its category, then its entries before the split.
    if (from.IsCategory()) return !includeFrom && label(start) ? from : GroupTreeNode{};
    // A category's label comes before its entries in tree order.
    if (label(start)) return GroupTreeNode::OfCategory(start);
    return entries(start, 0, split);
}

GroupTreeNode TreeTypeAhead::Type(char c, Clock::time_point now, const quarvo::GroupListing& listing,
                                  const std::vector<bool>& expanded, GroupTreeNode current) {
    // A pause longer than kPause starts a new text.
    if (now - m_last > kPause) m_typed.clear();
    m_last = now;
    m_typed += c;
    const unsigned char first = FoldLetterCase(static_cast<unsigned char>(m_typed[0]));
    const bool sameLetter = std::all_of(m_typed.begin(), m_typed.end(), [&](char typed) {
        return FoldLetterCase(static_cast<unsigned char>(typed)) == first;
    });
    // Typing "aaa" searches for "a" after the cursor, so each press moves on to the next node;
    // mixed text searches from the cursor itself, which may still fit the longer text.
    if (sameLetter) return FindVisibleNode(listing, expanded, current, false, std::string_view(m_typed).substr(0, 1));
    return FindVisibleNode(listing, expanded, current, true, m_typed);
}
