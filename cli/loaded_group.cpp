/*
 * Keeps an opened group file and its listing together; since file_ is declared first, the listing
 * is built from a file that is already open.
 */
#include "loaded_group.h"

#include "format.h"

namespace quarvo::cli {

LoadedGroup::LoadedGroup(const std::string& path) : file_(path), listing_(ListGroup(file_)) {}

const ListedCategory* LoadedGroup::Category(std::size_t row) const {
    for (const ListedCategory& category : listing_.categories)
        if (category.row == row) return &category;
    return nullptr;
}

// A linear scan that decodes every name on each call; among duplicate names, the lowest index
// wins.
std::int64_t LoadedGroup::FindEntry(std::string_view name) const {
    for (std::size_t i = 0; i < listing_.entries.size(); ++i)
        if (Windows1252ToUtf8(listing_.entries[i].Name()) == name) return static_cast<std::int64_t>(i);
    return -1;
}

}  // namespace quarvo::cli
