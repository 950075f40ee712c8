#pragma once
// File failures as the tool reports them: the file concerned, what could not
// be done, and the operating system's own reason.

#include <optional>
#include <string>
#include <string_view>

#include "console.h"
#include "file_error.h"

namespace quarvo::cli {

// The system's text for an error number: strerror on POSIX, the system's
// message for a Windows error code there.
std::string SystemReason(int error);

// Reports a file failure of a command on the group at groupPath: "GROUP:
// cannot read: REASON" for the group, "FILE: cannot write: REASON" for an
// output.
void ReportFileFailure(Console& console, const FileException& failure, std::string_view groupPath);

// Why files cannot be written into the folder (it is missing, or not a
// folder), in the system's words; nothing when it is a folder.
std::optional<std::string> FolderProblem(const std::string& folder);

// Reports the problem of the folder, if any; true when there was one.
bool ReportFolderProblem(Console& console, const std::string& folder);

// Makes the output folder of a batch, with its parents, when nothing of that
// name exists (as unzip -d does); otherwise checks it as ReportFolderProblem
// does. True when files can be written into it; false once reported.
bool MakeOutputFolder(Console& console, const std::string& folder);

// True when the path names a folder (through links).
bool IsFolder(const std::string& path);

// The folder part of a path: "" for a bare name, "/" for a file at the root.
std::string FolderOf(const std::string& path);

}  // namespace quarvo::cli
