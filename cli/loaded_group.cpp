#include "loaded_group.h"

#include "format.h"

namespace quarvo::cli {

LoadedGroup::LoadedGroup(const std::string& path) : file_(path), listing_(ListGroup(file_)) {}

const ListedCategory* LoadedGroup::Category(std::size_t row) const {
    for (const ListedCategory& category : listing_.categories)
        if (category.row == row) return &category;
    return nullptr;
}

std::vector<CategoryEntry> LoadedGroup::CategoryEntries(const ListedCategory& category) const {
    std::vector<CategoryEntry> entries;
    entries.reserve(category.entries.size());
    for (std::uint32_t index : category.entries) {
        const ListedEntry& entry = listing_.entries[index];
        entries.push_back({std::string(entry.Name()), entry.Location()});
    }
    return entries;
}

std::vector<CategoryEntry> LoadedGroup::AllEntries() const {
    std::vector<CategoryEntry> entries;
    entries.reserve(listing_.entries.size());
    for (const ListedEntry& entry : listing_.entries) entries.push_back({std::string(entry.Name()), entry.Location()});
    return entries;
}

std::int64_t LoadedGroup::FindEntry(std::string_view name) const {
    for (std::size_t i = 0; i < listing_.entries.size(); ++i)
        if (Windows1252ToUtf8(listing_.entries[i].Name()) == name) return static_cast<std::int64_t>(i);
    return -1;
}

}  // namespace quarvo::cli
