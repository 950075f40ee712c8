#pragma once
// The load step's core: a group file's directory read into a tree through
// the catalogue, in its final order.

#include <cstddef>

#include "file_layer.h"
#include "filetype_catalogue.h"
#include "group_directory.h"

namespace quarvo {

struct DirectoryLoad {
    DirectoryStatus status = DirectoryStatus::WrongSignature;
    std::size_t entryCount = 0;  // entries placed in the tree
};

// Reads from the start of the file. The tree must be empty; the catalogue's
// node column is reset first and refers to the tree afterwards.
DirectoryLoad LoadGroupDirectory(GroupFile& file, GroupTree& tree, FiletypeCatalogue& catalogue);

}  // namespace quarvo
