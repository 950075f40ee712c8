#pragma once
// The only place that talks to the operating system about files.

#include <cstddef>
#include <compare>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "file_error.h"

namespace quarvo {

#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
using NativeHandle = void*;
#else
inline constexpr char kPathSeparator = '/';
using NativeHandle = int;
#endif

class OutputFile;

// A file whatever name it is reached by: its volume and its number there.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t file = 0;
    auto operator<=>(const FileIdentity&) const = default;
};

// A group file opened for reading, with writing denied to others where the
// platform can deny it. The handle and its duplicates keep the path, so that
// every failure on the group names it.
class GroupFile {
public:
    explicit GroupFile(const std::string& path);
    GroupFile(GroupFile&& other) noexcept;
    GroupFile& operator=(GroupFile&& other) noexcept;
    GroupFile(const GroupFile&) = delete;
    GroupFile& operator=(const GroupFile&) = delete;
    ~GroupFile();

    // A second handle on the same open file, closed with its object.
    GroupFile Duplicate() const;

    // Moves to an absolute position; a negative one is a bad seek.
    void Seek(std::int64_t offset);
    // Reads up to n bytes; fewer only at the end of the file.
    std::size_t Read(void* buffer, std::size_t n);
    std::int64_t Length() const;
    const std::string& Path() const noexcept { return path_; }

private:
    GroupFile(NativeHandle handle, std::string path) noexcept : handle_(handle), path_(std::move(path)) {}
    void Close() noexcept;
    friend std::size_t TransferBytes(GroupFile&, OutputFile&, std::size_t, std::span<char>);

    NativeHandle handle_;
    std::string path_;
};

// Where an output's path came from, which decides whether a symbolic link in
// its last component is followed.
enum class OutputPlace {
    // A path the user gave for this one file: a link there is followed, as a
    // copy to a typed path follows it.
    AsGiven,
    // An entry's name inside a chosen folder: the output never leaves the
    // folder through a link. A link of that name is replaced by a new file.
    InFolder,
};

// An output file: created, or truncated when it exists; write only.
class OutputFile {
public:
    explicit OutputFile(const std::string& path, OutputPlace place = OutputPlace::AsGiven);
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    void Write(const void* data, std::size_t n);
    // Cuts the file back to length bytes and writes on from there.
    void Truncate(std::int64_t length);
    // Bytes written so far, counting those that reached the file before a
    // write failed.
    std::int64_t Position() const noexcept { return position_; }
    const std::string& Path() const noexcept { return path_; }
    // The open file's identity; none when the system does not tell.
    std::optional<FileIdentity> Identity() const;

private:
    friend std::size_t TransferBytes(GroupFile&, OutputFile&, std::size_t, std::span<char>);

    std::string path_;
    NativeHandle handle_;
    std::int64_t position_ = 0;
};

// Moves up to n bytes from the group's current position to the output, in the
// fastest way the platform offers, using buffer when it has to. Returns the
// count moved: fewer than n only when the group file ended.
std::size_t TransferBytes(GroupFile& from, OutputFile& to, std::size_t n, std::span<char> buffer);

// Moves up to n bytes through buffer with plain reads and writes; fewer only
// when the group file ended. TransferBytes falls back on it.
std::size_t CopyThroughBuffer(GroupFile& from, OutputFile& to, std::size_t n, std::span<char> buffer);

// True when anything of that name exists: a file, a folder, or a symbolic
// link, even one that leads nowhere.
bool PathExists(const std::string& path);

// The identity of what holds the name (a link itself, not what it leads to);
// none when nothing does or the system does not tell.
std::optional<FileIdentity> IdentifyPath(const std::string& path);

}  // namespace quarvo
