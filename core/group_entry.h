#pragma once
// One directory entry of a group file, and the record that a tree node keeps.

#include <cstdint>
#include <string>

namespace quarvo {

// An entry as the directory reader yields it. The name is the raw 8-bit name
// field up to its first NUL (0 to 12 bytes).
struct GroupEntry {
    std::string name;
    std::int32_t size = 0;
    std::int32_t offset = 0;
};

// Size and offset of an entry: the item data of its entry node.
struct EntryLocation {
    std::int32_t size = 0;
    std::int32_t offset = 0;
};

}  // namespace quarvo
