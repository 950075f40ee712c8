#include "group_listing.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "filetype_catalogue.h"
#include "group_file_source.h"
#include "little_endian.h"

namespace quarvo {

ListedEntry::ListedEntry(const GroupEntry& entry) : size_(entry.size), offset_(entry.offset) {
    // The reader's names come from a 12-byte field; a longer one is cut.
    nameLength_ = static_cast<std::uint8_t>(std::min(entry.name.size(), name_.size()));
    std::copy_n(entry.name.data(), nameLength_, name_.data());
}

namespace {

// The entries a directory can hold: its count, but no more than the file has
// room for, so that a count of two billion in a small file reserves nothing
// that large.
std::size_t EntriesToExpect(GroupFile& file) {
    unsigned char header[kSignatureSize + 4];
    file.Seek(0);
    if (file.Read(header, sizeof header) != sizeof header) return 0;
    const std::int64_t count = ReadInt32Le(header + kSignatureSize);
    const std::int64_t room = (file.Length() - static_cast<std::int64_t>(sizeof header)) /
                              static_cast<std::int64_t>(kDirectoryEntrySize);
    return static_cast<std::size_t>(std::clamp<std::int64_t>(std::min(count, room), 0, INT32_MAX));
}

}  // namespace

std::vector<CategoryEntry> CategoryEntries(const GroupListing& listing, const ListedCategory& category) {
    std::vector<CategoryEntry> entries;
    entries.reserve(category.entries.size());
    for (std::uint32_t index : category.entries) {
        const ListedEntry& entry = listing.entries[index];
        entries.push_back({std::string(entry.Name()), entry.Location()});
    }
    return entries;
}

GroupListing ListGroup(GroupFile& file) {
    GroupListing listing;
    FiletypeCatalogue catalogue;
    catalogue.ResetListing(listing);
    listing.entries.reserve(EntriesToExpect(file));
    file.Seek(0);
    GroupFileSource source(file);
    listing.status = ReadGroupDirectory(source, [&](const GroupEntry& entry) {
        catalogue.PlaceGroupEntry(listing, entry);
    });
    catalogue.SortListing(listing);
    return listing;
}

}  // namespace quarvo
