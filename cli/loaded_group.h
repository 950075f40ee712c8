#pragma once
// A group file opened and catalogued the core's way, plus what the tool needs
// beyond the tree: each entry's position in the directory.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "file_layer.h"
#include "filetype_catalogue.h"
#include "group_directory.h"
#include "memory_group_tree.h"

namespace quarvo::cli {

using TreeItem = MemoryGroupTree::Item;

// A category as the tree shows it: its node and its entries' total size.
struct CategoryView {
    const TreeItem* node;
    std::int64_t totalSize;  // 64 bits: a category can pass the 32-bit range
};

class LoadedGroup {
public:
    // Opens and reads the directory; file errors come as FileException.
    explicit LoadedGroup(const std::string& path);
    LoadedGroup(const LoadedGroup&) = delete;
    LoadedGroup& operator=(const LoadedGroup&) = delete;

    DirectoryStatus Status() const { return status_; }
    GroupFile& File() { return file_; }
    const FiletypeCatalogue& Catalogue() const { return catalogue_; }
    std::size_t EntryCount() const { return directoryOrder_.size(); }

    // The entry nodes in directory order.
    std::span<const TreeItem* const> DirectoryOrder() const { return directoryOrder_; }
    // The categories in display order.
    std::vector<CategoryView> Categories() const;
    // An entry node's position in the directory.
    std::size_t DirectoryIndex(const TreeItem* entry) const;
    // The first entry in directory order whose name as shown (decoded to
    // UTF-8) is name. Raw bytes are not matched: they could pick an earlier
    // entry whose bytes happen to spell name's UTF-8 form.
    const TreeItem* FindEntry(std::string_view name) const;

private:
    GroupFile file_;
    MemoryGroupTree tree_;
    FiletypeCatalogue catalogue_;
    DirectoryStatus status_ = DirectoryStatus::WrongSignature;
    std::vector<const TreeItem*> directoryOrder_;
    // (node, directory index) sorted by node, for DirectoryIndex.
    std::vector<std::pair<const TreeItem*, std::size_t>> indexByNode_;
};

}  // namespace quarvo::cli
