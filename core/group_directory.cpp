/*
 * Parses a group header and directory from a ByteSource: a 12-byte signature, a little-endian
 * int32 count, then 16-byte entries, each a 12-byte name and an int32 size. Offsets are not stored
 * in the file; they are computed from just past the directory onward, each entry's size added to
 * the next. Each entry is handed to the callback as soon as it is read, before the next one.
 */
#include "group_directory.h"

#include <cstring>
#include <limits>

#include "little_endian.h"

namespace quarvo {
namespace {

bool ReadExactly(ByteSource& source, void* buffer, std::size_t n) {
    return source.Read(buffer, n) == n;
}

}  // namespace

bool IsGroupSignature(const char (&bytes)[kSignatureSize]) {
    // Compared as NUL-terminated text: a NUL among the bytes ends it early.
    char text[kSignatureSize + 1];
    std::memcpy(text, bytes, kSignatureSize);
    text[kSignatureSize] = '\0';
    return std::strcmp(text, kGroupSignature.data()) == 0;
}

DirectoryStatus ReadGroupDirectory(ByteSource& source,
                                   const std::function<void(const GroupEntry&)>& apply) {
    char signature[kSignatureSize] = {};
    if (!ReadExactly(source, signature, kSignatureSize) || !IsGroupSignature(signature))
        return DirectoryStatus::WrongSignature;

    unsigned char countBytes[4];
    const std::size_t countRead = source.Read(countBytes, sizeof countBytes);
    if (countRead == 0) return DirectoryStatus::Complete;  // signature only: an empty group
    if (countRead != sizeof countBytes) return DirectoryStatus::Incomplete;
    const std::int32_t count = ReadInt32Le(countBytes);
    // A zero or negative count is an empty group rather than damage.
    if (count <= 0) return DirectoryStatus::Complete;

    // 64-bit running offset: a 32-bit one would overflow (undefined) on large counts.
    std::int64_t offset = 16 * (std::int64_t(count) + 1);
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();

    GroupEntry entry;
    entry.name.reserve(kNameFieldSize);
    for (std::int32_t i = 0; i < count; ++i) {
        char name[kNameFieldSize];
        unsigned char sizeBytes[4];
        if (!ReadExactly(source, name, sizeof name) ||
            !ReadExactly(source, sizeBytes, sizeof sizeBytes))
            return DirectoryStatus::Incomplete;
        // Checked after the entry's bytes are read but before the narrowing cast below. Negative
        // sizes can push the offset below the range as well as above it.
        if (offset > kMax || offset < kMin) return DirectoryStatus::Incomplete;

        // strnlen stops at the first NUL or after 12 bytes, since a name that fills the field has
        // no terminator.
        entry.name.assign(name, strnlen(name, sizeof name));
        entry.size = ReadInt32Le(sizeBytes);
        entry.offset = static_cast<std::int32_t>(offset);
        // The callback gets the same reused GroupEntry each time, so it must copy what it keeps.
        apply(entry);
        offset += entry.size;
    }
    return DirectoryStatus::Complete;
}

}  // namespace quarvo
