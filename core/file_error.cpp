/*
 * Maps each file error cause to a translatable message template, fills its %1 with the file's
 * path, and builds FileException from a cause, a path and an OS error code. The exception carries
 * the filled text as its message.
 */
#include "file_error.h"

#include "text_lookup.h"

namespace quarvo {

std::string_view FileErrorTemplate(FileErrorCause cause) {
    switch (cause) {
    case FileErrorCause::None: return QN_("No error occurred.");
    case FileErrorCause::Generic: return QN_("An unknown error occurred while accessing %1.");
    case FileErrorCause::FileNotFound: return QN_("%1 was not found.");
    case FileErrorCause::BadPath: return QN_("%1 contains an invalid path.");
    case FileErrorCause::TooManyOpenFiles:
        return QN_("%1 could not be opened because there are too many open files.");
    case FileErrorCause::AccessDenied: return QN_("Access to %1 was denied.");
    case FileErrorCause::InvalidFile: return QN_("An invalid file handle was associated with %1.");
    case FileErrorCause::RemoveCurrentDir:
        return QN_("%1 could not be removed because it is the current directory.");
    case FileErrorCause::DirectoryFull:
        return QN_("%1 could not be created because the directory is full.");
    case FileErrorCause::BadSeek: return QN_("Seek failed on %1");
    case FileErrorCause::HardIO: return QN_("A hardware I/O error was reported while accessing %1.");
    case FileErrorCause::SharingViolation: return QN_("A sharing violation occurred while accessing %1.");
    case FileErrorCause::LockViolation: return QN_("A locking violation occurred while accessing %1.");
    case FileErrorCause::DiskFull: return QN_("Disk full while accessing %1.");
    case FileErrorCause::EndOfFile: return QN_("An attempt was made to access %1 past its end.");
    case FileErrorCause::PathTooLong: return QN_("%1 is longer than the system accepts for a path.");
    }
    // Reached only for a value outside the enum, which gets the Generic text.
    return QN_("An unknown error occurred while accessing %1.");
}

std::string FileErrorText(FileErrorCause cause, std::string_view path) {
    // The template is translated before it is filled, and an empty path is replaced by the
    // translated unnamed-file phrase.
    return FillPlaceholder(LookUpText(FileErrorTemplate(cause)), path.empty() ? LookUpText(kUnnamedFile) : std::string(path));
}

// The base is built first, from the path while it is still intact; path_ only then takes it by
// move.
FileException::FileException(FileErrorCause cause, std::string path, int osError)
    : std::runtime_error(FileErrorText(cause, path)),
      cause_(cause),
      path_(std::move(path)),
      osError_(osError) {}

}  // namespace quarvo
