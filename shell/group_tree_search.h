#pragma once
// Type-ahead over the group tree's visible nodes, as the Windows tree view
// does it: typing the beginning of a name moves to the next visible node
// whose text begins with it.
//
// Kept apart from any control so that a tree without its own type-ahead (the
// GTK one) can use it, and so that it is tested without a window.

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "group_listing.h"
#include "group_tree.h"

// The first node, in tree order from `from` (`from` itself when
// `includeFrom`), going round to the top once, whose text begins with
// `prefix` (Windows-1252, letter case folded as the tree sorts). Only the
// categories and the entries of expanded categories are seen; `expanded` has
// one flag a category. Not ok when none matches. Binary search in the sorted
// categories, so a key stays quick over a million entries.
GroupTreeNode FindVisibleNode(const quarvo::GroupListing& listing, const std::vector<bool>& expanded,
                              GroupTreeNode from, bool includeFrom, std::string_view prefix);

class TreeTypeAhead {
public:
    using Clock = std::chrono::steady_clock;
    // Keys typed closer together than this make one text.
    static constexpr std::chrono::milliseconds kPause{1000};

    // A typed character (Windows-1252) with the cursor at `current`: the
    // node to move to, not ok when none matches. The first key looks from
    // the node after the cursor, later keys from the cursor itself (the
    // longer text may still fit it); the same letter typed again moves on to
    // the next node beginning with it.
    GroupTreeNode Type(char c, Clock::time_point now, const quarvo::GroupListing& listing,
                       const std::vector<bool>& expanded, GroupTreeNode current);
    void Reset() { m_typed.clear(); }

private:
    std::string m_typed;
    Clock::time_point m_last;
};
