// Windows side of the file layer. Paths are UTF-8 and widened here.
#include "file_layer.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <utility>

namespace quarvo {
namespace {

std::wstring Widen(const std::string& text) {
    if (text.empty()) return {};
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), n);
    return wide;
}

bool StartsWith(const std::wstring& text, const wchar_t* start) { return text.rfind(start, 0) == 0; }

// The full path of a path, however long: the size is asked first, never
// guessed.
std::wstring FullPath(const std::wstring& path) {
    DWORD size = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    // Asked again when the current folder changed in between and the path grew.
    for (int attempt = 0; attempt < 4 && size != 0; ++attempt) {
        std::wstring full(size, L'\0');
        const DWORD n = ::GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
        if (n == 0) break;
        if (n < size) {
            full.resize(n);
            return full;
        }
        size = n;
    }
    return {};
}

// The path in the form that the system takes at any length (\\?\C:\... or
// \\?\UNC\server\share\...), made from its full path, so that "." and ".."
// and forward slashes mean what they mean in a plain path. Device paths
// (\\.\) and paths already in that form are left as they are.
std::wstring SystemPath(const std::string& path) {
    const std::wstring wide = Widen(path);
    if (wide.empty() || StartsWith(wide, L"\\\\?\\") || StartsWith(wide, L"\\\\.\\")) return wide;
    const std::wstring full = FullPath(wide);
    if (full.empty()) return wide;  // the call that uses it says what is wrong
    if (StartsWith(full, L"\\\\?\\") || StartsWith(full, L"\\\\.\\")) return full;
    if (StartsWith(full, L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

// The longest path the system takes in any form: its counted strings hold
// 32,767 characters.
constexpr std::size_t kLongestPath = 32767;

FileErrorCause CauseOf(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND: return FileErrorCause::FileNotFound;
    case ERROR_FILENAME_EXCED_RANGE: return FileErrorCause::PathTooLong;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_PATHNAME: return FileErrorCause::BadPath;
    case ERROR_TOO_MANY_OPEN_FILES: return FileErrorCause::TooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT: return FileErrorCause::AccessDenied;
    case ERROR_INVALID_HANDLE: return FileErrorCause::InvalidFile;
    case ERROR_CURRENT_DIRECTORY: return FileErrorCause::RemoveCurrentDir;
    case ERROR_CANNOT_MAKE: return FileErrorCause::DirectoryFull;
    case ERROR_SEEK:
    case ERROR_NEGATIVE_SEEK: return FileErrorCause::BadSeek;
    case ERROR_CRC:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE: return FileErrorCause::HardIO;
    case ERROR_SHARING_VIOLATION: return FileErrorCause::SharingViolation;
    case ERROR_LOCK_VIOLATION: return FileErrorCause::LockViolation;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return FileErrorCause::DiskFull;
    case ERROR_HANDLE_EOF: return FileErrorCause::EndOfFile;
    default: return FileErrorCause::Generic;
    }
}

[[noreturn]] void Raise(const std::string& path, DWORD error = ::GetLastError()) {
    throw FileException(CauseOf(error), path, static_cast<int>(error));
}

// The path to open: refused before the system is asked when no form of it
// fits, so that the message says why rather than what the system guesses.
std::wstring PathToOpen(const std::string& path) {
    std::wstring system = SystemPath(path);
    if (system.size() > kLongestPath) Raise(path, ERROR_FILENAME_EXCED_RANGE);
    return system;
}

}  // namespace

GroupFile::GroupFile(const std::string& path) : handle_(INVALID_HANDLE_VALUE), path_(path) {
    HANDLE h = ::CreateFileW(PathToOpen(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) Raise(path);
    // Only a file on a disk can be a group: a device or a pipe is refused.
    if (::GetFileType(h) != FILE_TYPE_DISK) {
        ::CloseHandle(h);
        Raise(path, ERROR_ACCESS_DENIED);
    }
    handle_ = h;
}

GroupFile::GroupFile(GroupFile&& other) noexcept
    : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)), path_(std::move(other.path_)) {}

GroupFile& GroupFile::operator=(GroupFile&& other) noexcept {
    if (this != &other) {
        Close();
        handle_ = std::exchange(other.handle_, INVALID_HANDLE_VALUE);
        path_ = std::move(other.path_);
    }
    return *this;
}

GroupFile::~GroupFile() { Close(); }

void GroupFile::Close() noexcept {
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
}

GroupFile GroupFile::Duplicate() const {
    HANDLE process = ::GetCurrentProcess();
    HANDLE dup = INVALID_HANDLE_VALUE;
    if (!::DuplicateHandle(process, handle_, process, &dup, 0, FALSE, DUPLICATE_SAME_ACCESS))
        Raise(path_);
    return GroupFile(dup, path_);
}

void GroupFile::Seek(std::int64_t offset) {
    if (offset < 0) throw FileException(FileErrorCause::BadSeek, path_, ERROR_NEGATIVE_SEEK);
    LARGE_INTEGER distance;
    distance.QuadPart = offset;
    if (!::SetFilePointerEx(handle_, distance, nullptr, FILE_BEGIN)) Raise(path_);
}

std::size_t GroupFile::Read(void* buffer, std::size_t n) {
    auto* p = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < n) {
        DWORD got = 0;
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(n - done, 1u << 30));
        if (!::ReadFile(handle_, p + done, want, &got, nullptr)) Raise(path_);
        if (got == 0) break;
        done += got;
    }
    return done;
}

std::int64_t GroupFile::Length() const {
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(handle_, &size)) Raise(path_);
    return size.QuadPart;
}

OutputFile::OutputFile(const std::string& path, OutputPlace place)
    : path_(path), handle_(INVALID_HANDLE_VALUE) {
    const std::wstring wide = PathToOpen(path);
    DWORD flags = FILE_ATTRIBUTE_NORMAL;
    if (place == OutputPlace::InFolder) {
        // Replacing the name replaces a link (a reparse point) itself, never
        // what it points at; removing a link leaves its target alone.
        const DWORD attributes = ::GetFileAttributesW(wide.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
            const BOOL removed = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0
                                     ? ::RemoveDirectoryW(wide.c_str())
                                     : ::DeleteFileW(wide.c_str());
            if (!removed) Raise(path);
        }
        flags |= FILE_FLAG_OPEN_REPARSE_POINT;  // a link put back in between is not followed
    }
    // No sharing while it is open, as the program has always opened outputs.
    HANDLE h = ::CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, flags, nullptr);
    if (h == INVALID_HANDLE_VALUE) Raise(path);
    if (place == OutputPlace::InFolder) {
        BY_HANDLE_FILE_INFORMATION info;
        // Device names (NUL, CON, ...) open devices: a batch writes disk files only.
        if (::GetFileType(h) != FILE_TYPE_DISK || !::GetFileInformationByHandle(h, &info) ||
            (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
            ::CloseHandle(h);
            Raise(path, ERROR_ACCESS_DENIED);
        }
    }
    handle_ = h;
}

OutputFile::~OutputFile() {
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
}

namespace {

std::optional<FileIdentity> IdentityOf(HANDLE h) {
    BY_HANDLE_FILE_INFORMATION info;
    if (!::GetFileInformationByHandle(h, &info)) return std::nullopt;
    return FileIdentity{info.dwVolumeSerialNumber,
                        (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

}  // namespace

std::optional<FileIdentity> OutputFile::Identity() const { return IdentityOf(handle_); }

void OutputFile::Write(const void* data, std::size_t n) {
    const auto* p = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < n) {
        DWORD put = 0;
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(n - done, 1u << 30));
        const BOOL ok = ::WriteFile(handle_, p + done, want, &put, nullptr);
        const DWORD error = ::GetLastError();
        done += put;
        position_ += static_cast<std::int64_t>(put);  // what reached the file, also on failure
        if (!ok) Raise(path_, error);
    }
}

void OutputFile::Truncate(std::int64_t length) {
    LARGE_INTEGER distance;
    distance.QuadPart = length;
    if (!::SetFilePointerEx(handle_, distance, nullptr, FILE_BEGIN) || !::SetEndOfFile(handle_))
        Raise(path_);
    position_ = length;
}

std::size_t TransferBytes(GroupFile& from, OutputFile& to, std::size_t n, std::span<char> buffer) {
    return CopyThroughBuffer(from, to, n, buffer);
}

bool PathExists(const std::string& path) {
    if (path.empty()) return false;
    // The attributes of a link itself: one that leads nowhere still exists.
    return ::GetFileAttributesW(SystemPath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::optional<FileIdentity> IdentifyPath(const std::string& path) {
    if (path.empty()) return std::nullopt;
    // Attributes only, shared with everyone; a folder or a link itself too.
    HANDLE h = ::CreateFileW(SystemPath(path).c_str(), FILE_READ_ATTRIBUTES,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                             FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) return std::nullopt;
    const std::optional<FileIdentity> id = IdentityOf(h);
    ::CloseHandle(h);
    return id;
}

}  // namespace quarvo
