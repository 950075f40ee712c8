#pragma once
// A group's directory as one value: the entries in directory order and the
// non-empty filetype categories in display order, each with its entries (as
// indices into the directory) in the order the tree shows them and its total.
// Made once by the load step; the tool and the desktop tree both read it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "extraction.h"
#include "group_directory.h"
#include "group_entry.h"

namespace quarvo {

class GroupFile;

// One directory entry, kept small: a million of them is the case to plan for.
class ListedEntry {
public:
    ListedEntry() = default;
    explicit ListedEntry(const GroupEntry& entry);
    // The raw 8-bit name, 0 to 12 bytes.
    std::string_view Name() const { return {name_.data(), nameLength_}; }
    std::int32_t Size() const { return size_; }
    std::int32_t Offset() const { return offset_; }
    EntryLocation Location() const { return {size_, offset_}; }

private:
    std::array<char, kNameFieldSize> name_{};
    std::uint8_t nameLength_ = 0;
    std::int32_t size_ = 0;
    std::int32_t offset_ = 0;
};

struct ListedCategory {
    std::size_t row = 0;                 // in FiletypeTable()
    std::string_view label;
    std::vector<std::uint32_t> entries;  // directory indices, in display order
    std::int64_t totalSize = 0;          // 64 bits: a category can pass the 32-bit range
};

struct GroupListing {
    DirectoryStatus status = DirectoryStatus::WrongSignature;
    std::vector<ListedEntry> entries;         // directory order
    std::vector<ListedCategory> categories;   // display order; empty ones left out

    const ListedEntry& Entry(std::uint32_t index) const { return entries.at(index); }
};

// A category's entries, named and located, in display order: what the
// extraction of a whole category takes.
std::vector<CategoryEntry> CategoryEntries(const GroupListing& listing, const ListedCategory& category);

// Reads the directory from the start of the file and catalogues it.
GroupListing ListGroup(GroupFile& file);

}  // namespace quarvo
