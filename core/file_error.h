#pragma once
// Failures of the file layer: the cause, the file, and the user's text.

#include <stdexcept>
#include <string>
#include <string_view>

#include "text_lookup.h"

namespace quarvo {

enum class FileErrorCause {
    None,
    Generic,
    FileNotFound,
    BadPath,
    TooManyOpenFiles,
    AccessDenied,
    InvalidFile,
    RemoveCurrentDir,
    DirectoryFull,
    BadSeek,
    HardIO,
    SharingViolation,
    LockViolation,
    DiskFull,
    EndOfFile,
    // Beyond the framework's causes: a path longer than the system accepts
    // even in its long form (Windows).
    PathTooLong,
};

// The message template of a cause, with "%1" where the file goes.
std::string_view FileErrorTemplate(FileErrorCause cause);
// The message with "%1" replaced by the path, or "an unnamed file" when empty.
std::string FileErrorText(FileErrorCause cause, std::string_view path);

inline constexpr std::string_view kUnnamedFile = QN_("an unnamed file");
inline constexpr std::string_view kOutOfMemoryText = QN_("Out of memory.");

class FileException : public std::runtime_error {
public:
    FileException(FileErrorCause cause, std::string path, int osError = 0);
    FileErrorCause Cause() const noexcept { return cause_; }
    // The file concerned; empty only when no file is known.
    const std::string& Path() const noexcept { return path_; }
    int OsError() const noexcept { return osError_; }

private:
    FileErrorCause cause_;
    std::string path_;
    int osError_;
};

}  // namespace quarvo
