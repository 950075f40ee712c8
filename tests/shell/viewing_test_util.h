#pragma once
// Helpers of the viewing tests: a filetype's row by its settings key, and a
// file's permission bits.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstddef>
#include <filesystem>
#include <string>

#include "filetype_catalogue.h"
#include "viewers/viewer_settings.h"

inline std::size_t Row(const char* key) {
    for (std::size_t row = 0; row < quarvo::kFiletypeCount; ++row)
        if (std::string(FiletypeViewerKey(row)) == key) return row;
    ADD_FAILURE() << "no filetype " << key;
    return 0;
}

// The mode bits of the path itself (a link is not followed); 0 when it is missing.
inline unsigned Mode(const std::filesystem::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return 0;
    return info.st_mode & 07777;
}
