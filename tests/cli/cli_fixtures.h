#pragma once
// Small group files written by the tests, and a temporary folder for them.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "group_fixture.h"

namespace quarvo::cli::testing {

struct FixtureEntry {
    std::string name;  // raw 8-bit name, up to 12 bytes
    std::string data;
    // Written to the directory instead of data.size(): a size the file does not hold.
    std::optional<std::int32_t> storedSize = std::nullopt;
};

// Signature, count, directory, then the data back to back.
inline std::string GroupBytes(const std::vector<FixtureEntry>& entries,
                              std::optional<std::int32_t> storedCount = std::nullopt) {
    std::vector<quarvo::fixture::FixtureEntry> stored;
    for (const auto& e : entries)
        stored.push_back({e.name, e.storedSize.value_or(static_cast<std::int32_t>(e.data.size())), e.data});
    return quarvo::fixture::GroupBytes(stored, storedCount.value_or(static_cast<std::int32_t>(entries.size())));
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return "<missing>";
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// An art tile for ArtBytes.
struct TestTile {
    int width, height;
    std::vector<std::uint8_t> rowMajor;  // indices as seen, row by row
};

inline void PutLe(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// An ART file: header, the size and animation tables, then each tile column by column.
inline std::string ArtBytes(std::int32_t first, const std::vector<TestTile>& tiles) {
    std::string bytes;
    PutLe(bytes, 1, 4);
    PutLe(bytes, static_cast<std::uint32_t>(tiles.size()), 4);
    PutLe(bytes, static_cast<std::uint32_t>(first), 4);
    PutLe(bytes, static_cast<std::uint32_t>(first + static_cast<std::int32_t>(tiles.size()) - 1), 4);
    for (const auto& t : tiles) PutLe(bytes, static_cast<std::uint32_t>(t.width), 2);
    for (const auto& t : tiles) PutLe(bytes, static_cast<std::uint32_t>(t.height), 2);
    for (std::size_t i = 0; i < tiles.size(); ++i) PutLe(bytes, static_cast<std::uint32_t>(i), 4);
    for (const auto& t : tiles)
        for (int x = 0; x < t.width; ++x)
            for (int y = 0; y < t.height; ++y) bytes += static_cast<char>(t.rowMajor[static_cast<std::size_t>(y * t.width + x)]);
    return bytes;
}

// A fresh folder under the test temp folder, removed with the object.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::path(::testing::TempDir()) / "quarvo-cli-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace quarvo::cli::testing
