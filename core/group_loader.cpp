/*
 * Resets the catalogue's node column, places each directory entry in the tree as it is read while
 * counting it, then sorts the filetype nodes into their final order.
 */
#include "group_loader.h"

#include "group_file_source.h"

namespace quarvo {

DirectoryLoad LoadGroupDirectory(GroupFile& file, GroupTree& tree, FiletypeCatalogue& catalogue) {
    catalogue.ResetFiletypeNodes();
    file.Seek(0);
    GroupFileSource source(file);
    DirectoryLoad load;
    load.status = ReadGroupDirectory(source, [&](const GroupEntry& entry) {
        catalogue.PlaceGroupEntry(tree, entry);
        ++load.entryCount;
    });
    catalogue.SortFiletypeNodes(tree);
    return load;
}

}  // namespace quarvo
