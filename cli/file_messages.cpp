#include "file_messages.h"

#include "translation.h"

#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

namespace quarvo::cli {
namespace {

namespace fs = std::filesystem;

// A few words for a failure the system gave no number for.
std::string_view CauseReason(FileErrorCause cause) {
    switch (cause) {
    case FileErrorCause::None: return QN_("no error");
    case FileErrorCause::Generic: return QN_("an unknown error");
    case FileErrorCause::FileNotFound: return QN_("not found");
    case FileErrorCause::BadPath: return QN_("an invalid path");
    case FileErrorCause::TooManyOpenFiles: return QN_("too many open files");
    case FileErrorCause::AccessDenied: return QN_("access denied");
    case FileErrorCause::InvalidFile: return QN_("an invalid file handle");
    case FileErrorCause::RemoveCurrentDir: return QN_("it is the current folder");
    case FileErrorCause::DirectoryFull: return QN_("the folder is full");
    case FileErrorCause::BadSeek: return QN_("seek failed");
    case FileErrorCause::HardIO: return QN_("a hardware I/O error");
    case FileErrorCause::SharingViolation: return QN_("a sharing violation");
    case FileErrorCause::LockViolation: return QN_("a locking violation");
    case FileErrorCause::DiskFull: return QN_("disk full");
    case FileErrorCause::EndOfFile: return QN_("past its end");
    case FileErrorCause::PathTooLong: return QN_("the path is too long");
    }
    return QN_("an unknown error");
}

// The tool's paths are UTF-8; POSIX takes their bytes as they are.
fs::path NativePath(std::string_view path) {
#ifdef _WIN32
    return fs::path(std::u8string(path.begin(), path.end()));
#else
    return fs::path(std::string(path));
#endif
}

// The file's status, or none when it cannot be told (error says why).
fs::file_status StatusOf(std::string_view path, std::error_code& error) {
    try {
        return fs::status(NativePath(path), error);
    } catch (const std::exception&) {  // a path Windows cannot convert
        error = std::make_error_code(std::errc::invalid_argument);
        return fs::file_status(fs::file_type::none);
    }
}

// Something other than a regular file or a folder: a device, a FIFO, a socket.
bool IsSpecialFile(std::string_view path) {
    std::error_code error;
    const fs::file_status status = StatusOf(path, error);
    return !error && fs::exists(status) && !fs::is_regular_file(status) && !fs::is_directory(status);
}

bool IsSameFile(std::string_view a, std::string_view b) {
    std::error_code error;
    try {
        return fs::equivalent(NativePath(a), NativePath(b), error);
    } catch (const std::exception&) {
        return false;
    }
}

std::string Reason(const FileException& failure, std::string_view groupPath) {
    // The file layer refuses these itself; the error number it passes on is
    // only the nearest one, and would mislead.
    if (failure.Cause() == FileErrorCause::SharingViolation && IsSameFile(failure.Path(), groupPath))
        return Tr("it is the group file being read");
    if (failure.Cause() == FileErrorCause::AccessDenied && IsSpecialFile(failure.Path())) return Tr("not a regular file");
    if (failure.OsError() != 0) return SystemReason(failure.OsError());
    return TranslatedUtf8(CauseReason(failure.Cause()));
}

}  // namespace

std::string SystemReason(int error) {
#ifdef _WIN32
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(error), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string reason;
    if (length > 0) {
        const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
        reason.resize(static_cast<std::size_t>(size));
        ::WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), reason.data(), size, nullptr, nullptr);
    }
    if (text) ::LocalFree(text);
    // The system's messages end in a full stop and a line break.
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' ' || reason.back() == '.'))
        reason.pop_back();
    if (reason.empty()) reason = TrFormat("system error %s", std::to_string(error));
    return reason;
#else
    return std::generic_category().message(error);
#endif
}

void ReportFileFailure(Console& console, const FileException& failure, std::string_view groupPath) {
    // Everything but the group is an output of the command. A sharing violation
    // is always met while opening an output, also when it names the group.
    const bool reading = failure.Path() == groupPath && failure.Cause() != FileErrorCause::SharingViolation;
    ReportMessage(console, failure.Path(),
                  reading ? TrFormat("cannot read: %s", Reason(failure, groupPath))
                          : TrFormat("cannot write: %s", Reason(failure, groupPath)));
}

std::optional<std::string> FolderProblem(const std::string& folder) {
    std::error_code error;
    const fs::file_status status = StatusOf(folder.empty() ? "." : folder, error);
    if (error) return error.message();
    if (!fs::is_directory(status)) return std::make_error_code(std::errc::not_a_directory).message();
    return std::nullopt;
}

bool IsFolder(const std::string& path) {
    std::error_code error;
    return fs::is_directory(StatusOf(path, error));
}

std::string FolderOf(const std::string& path) {
#ifdef _WIN32
    const auto separator = path.find_last_of("\\/");
#else
    const auto separator = path.find_last_of('/');
#endif
    if (separator == std::string::npos) return {};
    return path.substr(0, separator == 0 ? 1 : separator);
}

bool MakeOutputFolder(Console& console, const std::string& folder) {
    std::error_code error;
    const fs::file_status status = StatusOf(folder, error);
    if (status.type() == fs::file_type::not_found) {
        error.clear();
        try {
            fs::create_directories(NativePath(folder), error);
        } catch (const std::exception&) {  // a path Windows cannot convert
            error = std::make_error_code(std::errc::invalid_argument);
        }
        if (!error) return true;
        ReportMessage(console, folder, TrFormat("cannot create this folder: %s", error.message()));
        return false;
    }
    return !ReportFolderProblem(console, folder);
}

bool ReportFolderProblem(Console& console, const std::string& folder) {
    const std::optional<std::string> problem = FolderProblem(folder);
    if (problem) ReportMessage(console, folder, TrFormat("cannot write into this folder: %s", *problem));
    return problem.has_value();
}

}  // namespace quarvo::cli
