// POSIX side of the file layer.
#include "file_layer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <utility>

namespace quarvo {
namespace {

bool ParentFolderExists(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return true;  // the current folder
    const std::string parent = slash == 0 ? "/" : path.substr(0, slash);
    struct stat st {};
    return ::stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

FileErrorCause CauseOf(int error, const std::string& path) {
    switch (error) {
    case ENOENT: return ParentFolderExists(path) ? FileErrorCause::FileNotFound : FileErrorCause::BadPath;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return FileErrorCause::BadPath;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return FileErrorCause::AccessDenied;
    case ENOSPC:
    case EDQUOT: return FileErrorCause::DiskFull;
    case EMFILE:
    case ENFILE: return FileErrorCause::TooManyOpenFiles;
    case EIO: return FileErrorCause::HardIO;
    case EBADF: return FileErrorCause::InvalidFile;
    case ETXTBSY: return FileErrorCause::SharingViolation;
    default: return FileErrorCause::Generic;
    }
}

[[noreturn]] void Raise(const std::string& path, int error = errno) {
    throw FileException(CauseOf(error, path), path, error);
}

// Files held open as groups. Windows denies writing to them while they are
// open; here an output file refuses them the same way, so that extracting onto
// the open group cannot truncate it.
class OpenGroups {
public:
    using Id = std::pair<dev_t, ino_t>;
    static OpenGroups& Instance() {
        static OpenGroups instance;
        return instance;
    }
    void Add(const Id& id) {
        std::lock_guard lock(mutex_);
        ++count_[id];
    }
    void Remove(const Id& id) {
        std::lock_guard lock(mutex_);
        auto it = count_.find(id);
        if (it != count_.end() && --it->second == 0) count_.erase(it);
    }
    bool Contains(const Id& id) {
        std::lock_guard lock(mutex_);
        return count_.contains(id);
    }

private:
    std::mutex mutex_;
    std::map<Id, int> count_;
};

// A group that is not a regular file: access is denied, as for a folder.
[[noreturn]] void RaiseNotRegular(const std::string& path, const struct stat& st) {
    throw FileException(FileErrorCause::AccessDenied, path, S_ISDIR(st.st_mode) ? EISDIR : EACCES);
}

bool IsSymbolicLink(const std::string& path) {
    const int error = errno;
    struct stat st {};
    const bool link = ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
    errno = error;
    return link;
}

bool IdOf(int fd, OpenGroups::Id& id) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    id = {st.st_dev, st.st_ino};
    return true;
}

// Writes all n bytes; false (errno set) when a write fails. done counts the
// bytes that reached the file, also those before a failure.
bool WriteAll(int fd, const char* data, std::size_t n, std::size_t& done) {
    done = 0;
    while (done < n) {
        const ssize_t w = ::write(fd, data + done, n - done);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(w);
    }
    return true;
}

}  // namespace

GroupFile::GroupFile(const std::string& path) : handle_(-1), path_(path) {
    // Only a regular file can be a group. Anything else (a FIFO, a device, a
    // socket, a folder) is refused before it is opened: opening a FIFO
    // without a writer, or some devices, would wait for good.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) Raise(path);
    if (!S_ISREG(st.st_mode)) RaiseNotRegular(path, st);
    // O_NONBLOCK: should the name have become a FIFO meanwhile, the open
    // still returns, and the file that was opened is what is checked.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) Raise(path);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int error = errno;
        ::close(fd);
        if (!S_ISREG(st.st_mode)) RaiseNotRegular(path, st);
        Raise(path, error);
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int error = errno;
        ::close(fd);
        Raise(path, error);
    }
    handle_ = fd;
    OpenGroups::Instance().Add({st.st_dev, st.st_ino});
}

GroupFile::GroupFile(GroupFile&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)), path_(std::move(other.path_)) {}

GroupFile& GroupFile::operator=(GroupFile&& other) noexcept {
    if (this != &other) {
        Close();
        handle_ = std::exchange(other.handle_, -1);
        path_ = std::move(other.path_);
    }
    return *this;
}

GroupFile::~GroupFile() { Close(); }

void GroupFile::Close() noexcept {
    if (handle_ < 0) return;
    OpenGroups::Id id;
    if (IdOf(handle_, id)) OpenGroups::Instance().Remove(id);
    ::close(handle_);
    handle_ = -1;
}

GroupFile GroupFile::Duplicate() const {
    const int fd = ::fcntl(handle_, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) Raise(path_);
    OpenGroups::Id id;
    if (IdOf(fd, id)) OpenGroups::Instance().Add(id);
    return GroupFile(fd, path_);
}

void GroupFile::Seek(std::int64_t offset) {
    if (offset < 0) throw FileException(FileErrorCause::BadSeek, path_, EINVAL);
    if (::lseek(handle_, static_cast<off_t>(offset), SEEK_SET) < 0) Raise(path_);
}

std::size_t GroupFile::Read(void* buffer, std::size_t n) {
    auto* p = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < n) {
        const ssize_t r = ::read(handle_, p + done, n - done);
        if (r < 0) {
            if (errno == EINTR) continue;
            Raise(path_);
        }
        if (r == 0) break;
        done += static_cast<std::size_t>(r);
    }
    return done;
}

std::int64_t GroupFile::Length() const {
    struct stat st {};
    if (::fstat(handle_, &st) != 0) Raise(path_);
    return st.st_size;
}

OutputFile::OutputFile(const std::string& path, OutputPlace place) : path_(path), handle_(-1) {
    // Opened without O_TRUNC: the open group file must be recognised before
    // anything of it is cut.
    const bool inFolder = place == OutputPlace::InFolder;
    // O_NONBLOCK: a FIFO of the entry's name must not hold the batch up; it is
    // refused below like any output that is not a regular file.
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (inFolder ? O_NOFOLLOW | O_NONBLOCK : 0);
    int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0 && inFolder && errno == ENXIO) throw FileException(FileErrorCause::AccessDenied, path, ENXIO);
    if (fd < 0 && inFolder && IsSymbolicLink(path)) {
        // Replacing the name replaces the link itself, never what it points at.
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) Raise(path);
        fd = ::open(path.c_str(), flags, 0666);
        // A link put back in between is refused rather than followed.
        if (fd < 0 && IsSymbolicLink(path)) throw FileException(FileErrorCause::AccessDenied, path, ELOOP);
    }
    if (fd < 0) Raise(path);
    OpenGroups::Id id;
    if (IdOf(fd, id) && OpenGroups::Instance().Contains(id)) {
        ::close(fd);
        throw FileException(FileErrorCause::SharingViolation, path, ETXTBSY);
    }
    struct stat st {};
    if (inFolder) {
        // A batch writes regular files only; a device or FIFO in the folder is
        // not one of its outputs.
        const int fileFlags = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? ::fcntl(fd, F_GETFL) : -1;
        if (fileFlags < 0 || ::fcntl(fd, F_SETFL, fileFlags & ~O_NONBLOCK) != 0) {
            ::close(fd);
            throw FileException(FileErrorCause::AccessDenied, path, EACCES);
        }
    }
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::ftruncate(fd, 0) != 0) {
        const int error = errno;
        ::close(fd);
        Raise(path, error);
    }
    handle_ = fd;
}

OutputFile::~OutputFile() {
    if (handle_ >= 0) ::close(handle_);
}

std::optional<FileIdentity> OutputFile::Identity() const {
    struct stat st {};
    if (::fstat(handle_, &st) != 0) return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

void OutputFile::Write(const void* data, std::size_t n) {
    std::size_t done = 0;
    const bool written = WriteAll(handle_, static_cast<const char*>(data), n, done);
    const int error = errno;
    position_ += static_cast<std::int64_t>(done);
    if (!written) Raise(path_, error);
}

void OutputFile::Truncate(std::int64_t length) {
    if (::ftruncate(handle_, length) != 0 || ::lseek(handle_, length, SEEK_SET) < 0) Raise(path_);
    position_ = length;
}

std::size_t TransferBytes(GroupFile& from, OutputFile& to, std::size_t n, std::span<char> buffer) {
    std::size_t done = 0;
#ifdef __linux__
    // In-kernel copy first; devices, pipes and older kernels fall back below.
    while (done < n) {
        const ssize_t r = ::copy_file_range(from.handle_, nullptr, to.handle_, nullptr, n - done, 0);
        if (r < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            // Failures that only the output can cause name the output.
            if (error == ENOSPC || error == EDQUOT || error == EFBIG) Raise(to.path_, error);
            // Not for this pair of files (EXDEV, EINVAL, ...), or a failure
            // that could be either file's: the buffered copy goes on, and
            // names the file whose read or write fails.
            break;
        }
        if (r == 0) return done;  // end of the group file
        done += static_cast<std::size_t>(r);
        to.position_ += r;
    }
#endif
    return done + CopyThroughBuffer(from, to, n - done, buffer);
}

bool PathExists(const std::string& path) {
    // lstat: a link that leads nowhere still holds the name.
    struct stat st {};
    return !path.empty() && ::lstat(path.c_str(), &st) == 0;
}

std::optional<FileIdentity> IdentifyPath(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::lstat(path.c_str(), &st) != 0) return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

}  // namespace quarvo
