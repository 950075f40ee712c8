#pragma once
// Group file format: the signature test and the directory reader.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "byte_source.h"
#include "group_entry.h"
#include "text_lookup.h"

namespace quarvo {

inline constexpr std::string_view kGroupSignature = "Quillobranth";
inline constexpr std::size_t kSignatureSize = 12;
inline constexpr std::size_t kNameFieldSize = 12;
inline constexpr std::size_t kDirectoryEntrySize = 16;

enum class DirectoryStatus {
    WrongSignature,  // nothing past the signature was read
    Complete,        // every entry the count announced was read
    Incomplete,      // the file ended early, or an offset left the 32-bit range
};

inline bool SignatureMatched(DirectoryStatus s) { return s != DirectoryStatus::WrongSignature; }

// Reads the header and, when the signature matches, every entry in directory
// order, applying `apply` to each entry before the next one is read.
DirectoryStatus ReadGroupDirectory(ByteSource& source,
                                   const std::function<void(const GroupEntry&)>& apply);

// True when the 12 bytes are the signature exactly (a NUL among them fails).
bool IsGroupSignature(const char (&bytes)[kSignatureSize]);

// Every numbered error message ends by pointing to the errors list; a literal,
// so that each message stays one constant string.
#define QUARVO_ERRORS_LIST_HINT \
    "\n\n" QN_("For more information on this error, select the\nProgram Errors List option in the help menu.")

// Message texts of the directory reader.
inline constexpr std::string_view kError001Text =
    QN_("Error 001 - File signature is invalid.") QUARVO_ERRORS_LIST_HINT;
inline constexpr std::string_view kError001Caption = QN_("Invalid File Signature");
inline constexpr std::string_view kError004Text =
    QN_("Error 004 - File directory is incomplete.") QUARVO_ERRORS_LIST_HINT;
inline constexpr std::string_view kError004Caption = QN_("Incomplete Group File");

}  // namespace quarvo
