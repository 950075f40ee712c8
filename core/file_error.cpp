#include "file_error.h"

namespace quarvo {

std::string_view FileErrorTemplate(FileErrorCause cause) {
    switch (cause) {
    case FileErrorCause::None: return "No error occurred.";
    case FileErrorCause::Generic: return "An unknown error occurred while accessing %1.";
    case FileErrorCause::FileNotFound: return "%1 was not found.";
    case FileErrorCause::BadPath: return "%1 contains an invalid path.";
    case FileErrorCause::TooManyOpenFiles:
        return "%1 could not be opened because there are too many open files.";
    case FileErrorCause::AccessDenied: return "Access to %1 was denied.";
    case FileErrorCause::InvalidFile: return "An invalid file handle was associated with %1.";
    case FileErrorCause::RemoveCurrentDir:
        return "%1 could not be removed because it is the current directory.";
    case FileErrorCause::DirectoryFull:
        return "%1 could not be created because the directory is full.";
    case FileErrorCause::BadSeek: return "Seek failed on %1";
    case FileErrorCause::HardIO: return "A hardware I/O error was reported while accessing %1.";
    case FileErrorCause::SharingViolation: return "A sharing violation occurred while accessing %1.";
    case FileErrorCause::LockViolation: return "A locking violation occurred while accessing %1.";
    case FileErrorCause::DiskFull: return "Disk full while accessing %1.";
    case FileErrorCause::EndOfFile: return "An attempt was made to access %1 past its end.";
    case FileErrorCause::PathTooLong: return "%1 is longer than the system accepts for a path.";
    }
    return "An unknown error occurred while accessing %1.";
}

std::string FileErrorText(FileErrorCause cause, std::string_view path) {
    std::string text(FileErrorTemplate(cause));
    const auto at = text.find("%1");
    if (at != std::string::npos) text.replace(at, 2, path.empty() ? kUnnamedFile : path);
    return text;
}

FileException::FileException(FileErrorCause cause, std::string path, int osError)
    : std::runtime_error(FileErrorText(cause, path)),
      cause_(cause),
      path_(std::move(path)),
      osError_(osError) {}

}  // namespace quarvo
