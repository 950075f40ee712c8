#include "group_listing.h"

#include <algorithm>

#include "filetype_catalogue.h"
#include "group_file_source.h"

namespace quarvo {

ListedEntry::ListedEntry(const GroupEntry& entry) : size_(entry.size), offset_(entry.offset) {
    // The reader's names come from a 12-byte field; a longer one is cut.
    nameLength_ = static_cast<std::uint8_t>(std::min(entry.name.size(), name_.size()));
    std::copy_n(entry.name.data(), nameLength_, name_.data());
}

GroupListing ListGroup(GroupFile& file) {
    GroupListing listing;
    FiletypeCatalogue catalogue;
    catalogue.ResetFiletypeNodes(listing);
    file.Seek(0);
    GroupFileSource source(file);
    listing.status = ReadGroupDirectory(source, [&](const GroupEntry& entry) {
        catalogue.PlaceGroupEntry(listing, entry);
    });
    catalogue.SortFiletypeNodes(listing);
    return listing;
}

}  // namespace quarvo
