#pragma once
// A group file opened and listed the core's way, for the tool's commands.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "extraction.h"
#include "file_layer.h"
#include "group_listing.h"

namespace quarvo::cli {

class LoadedGroup {
public:
    // Opens and reads the directory; file errors come as FileException.
    explicit LoadedGroup(const std::string& path);
    LoadedGroup(const LoadedGroup&) = delete;
    LoadedGroup& operator=(const LoadedGroup&) = delete;

    DirectoryStatus Status() const { return listing_.status; }
    GroupFile& File() { return file_; }
    const GroupListing& Listing() const { return listing_; }
    std::size_t EntryCount() const { return listing_.entries.size(); }

    // The category of a filetype row, or none when the group has no such entry.
    const ListedCategory* Category(std::size_t row) const;

    // The directory index of the first entry whose name as shown (decoded to
    // UTF-8) is name, or -1. Raw bytes are not matched: they could pick an
    // earlier entry whose bytes happen to spell name's UTF-8 form.
    std::int64_t FindEntry(std::string_view name) const;

private:
    GroupFile file_;
    GroupListing listing_;
};

}  // namespace quarvo::cli
