#pragma once
// Small group files for tests: their bytes built from {name, size, data}
// entries, and a temporary folder to write them into. No test framework in
// here, so any test (core, tool) can use it.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <cstring>
#include <random>

// MinGW's C library has no mkdtemp: try random names until a new folder is made.
inline char* mkdtemp(char* pattern) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    const std::size_t length = std::strlen(pattern);
    if (length < 6) return nullptr;
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        for (std::size_t i = length - 6; i < length; ++i) pattern[i] = kLetters[random() % 36];
        std::error_code error;
        if (std::filesystem::create_directory(pattern, error)) return pattern;
        if (error) return nullptr;
    }
    return nullptr;
}
#endif

namespace quarvo::fixture {

// One directory entry. `name` is the raw name field: up to 12 bytes, padded
// with NUL; it may hold a NUL followed by junk. `size` is stored as given;
// `data` is what goes into the data area (normally `size` bytes).
struct FixtureEntry {
    std::string name;
    std::int32_t size = 0;
    std::string data;
};

// An entry whose size is its data's length.
inline FixtureEntry Entry(std::string name, std::string data) {
    const auto size = static_cast<std::int32_t>(data.size());
    return {std::move(name), size, std::move(data)};
}

// An entry of `size` bytes of a pattern that differs from entry to entry.
inline FixtureEntry PatternEntry(std::string name, std::int32_t size, unsigned seed = 0) {
    std::string data(static_cast<std::size_t>(size), '\0');
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>((i * 131 + seed * 17 + i / 251) & 0xFF);
    return {std::move(name), size, std::move(data)};
}

inline constexpr std::string_view kSignature = "Quillobranth";

// A signed 32-bit integer, little-endian.
inline std::string Le32(std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    return {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
            static_cast<char>((u >> 16) & 0xFF), static_cast<char>((u >> 24) & 0xFF)};
}

// A 12-byte name field.
inline std::string NameField(std::string_view name) {
    if (name.size() > 12) throw std::invalid_argument("name field longer than 12 bytes");
    std::string field(name);
    field.resize(12, '\0');
    return field;
}

// Signature, the given count, and one 16-byte entry per element (no data).
inline std::string DirectoryBytes(std::int32_t count, const std::vector<FixtureEntry>& entries) {
    std::string bytes(kSignature);
    bytes += Le32(count);
    for (const auto& e : entries) bytes += NameField(e.name) + Le32(e.size);
    return bytes;
}

// A whole group: directory, then every entry's data. The count announced is
// the number of entries unless given; sizes are stored as the entries say,
// so a directory can claim more than its file holds.
inline std::string GroupBytes(const std::vector<FixtureEntry>& entries, std::int32_t count) {
    std::string bytes = DirectoryBytes(count, entries);
    for (const auto& e : entries) bytes += e.data;
    return bytes;
}

inline std::string GroupBytes(const std::vector<FixtureEntry>& entries) {
    return GroupBytes(entries, static_cast<std::int32_t>(entries.size()));
}

// The offsets the format gives the entries: 16 * (count + 1) plus the sizes before.
inline std::vector<std::int64_t> ExpectedOffsets(const std::vector<FixtureEntry>& entries) {
    std::vector<std::int64_t> offsets;
    std::int64_t offset = 16 * (static_cast<std::int64_t>(entries.size()) + 1);
    for (const auto& e : entries) {
        offsets.push_back(offset);
        offset += e.size;
    }
    return offsets;
}

inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Writes bytes at an offset of an existing file, growing it when needed.
inline void WriteBytesAt(const std::filesystem::path& path, std::int64_t offset, std::string_view bytes) {
    std::fstream io(path, std::ios::binary | std::ios::in | std::ios::out);
    io.seekp(offset);
    io.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!io) throw std::runtime_error("cannot write into " + path.string());
}

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fresh folder under the system's temporary folder, removed with everything
// in it (permissions restored first) when the object goes.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quarvo-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_directory(ec))
                std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }

    const std::filesystem::path& Path() const { return path_; }
    // The path of a name inside the folder, as the program's native string.
    std::string operator/(std::string_view name) const { return (path_ / name).string(); }
    // Writes a file inside the folder and returns its path.
    std::string Write(std::string_view name, std::string_view bytes) const {
        const std::string path = *this / name;
        WriteBytes(path, bytes);
        return path;
    }

private:
    std::filesystem::path path_;
};

}  // namespace quarvo::fixture
