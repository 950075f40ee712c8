#pragma once
// The sample group's entries by name, read from the group the build made.

#include <string>
#include <vector>

#include "entry_bytes.h"
#include "group_directory.h"
#include "group_file_source.h"

namespace quarvo::media::test {

inline std::vector<std::uint8_t> SampleGroupEntry(const std::string& name) {
    GroupFile file(QUARVO_SAMPLE_GROUP);
    EntryLocation found{-1, -1};
    {
        GroupFileSource source(file);
        ReadGroupDirectory(source, [&](const GroupEntry& e) {
            if (e.name == name && found.size < 0) found = {e.size, e.offset};
        });
    }
    if (found.size < 0) return {};
    return ReadEntryBytes(file, found).bytes;
}

}  // namespace quarvo::media::test
