/*
 * Copies one entry's bytes from a group file into a buffer sized by what the file holds past the
 * entry's offset, and binds that to an open file as an EntryByteReader.
 */
#include "entry_bytes.h"

#include <algorithm>

namespace quarvo {

EntryBytes ReadEntryBytes(GroupFile& file, const EntryLocation& location, std::size_t limit) {
    EntryBytes result;
    // A negative size reads as empty, neither cut nor short.
    const std::int64_t size = std::max<std::int32_t>(location.size, 0);
    const std::int64_t wanted = std::min<std::uint64_t>(static_cast<std::uint64_t>(size), limit);
    result.cut = wanted < size;
    if (wanted == 0) return result;
    if (location.offset < 0) {
        result.shortRead = true;
        return result;
    }
    // e.g. a 100-byte file, offset 90 and wanted 50 give present 10, and shortRead is then set.
    const std::int64_t present = std::clamp<std::int64_t>(file.Length() - location.offset, 0, wanted);
    result.bytes.resize(static_cast<std::size_t>(present));
    std::size_t got = 0;
    if (present > 0) {
        file.Seek(location.offset);
        got = file.Read(result.bytes.data(), result.bytes.size());
    }
    result.bytes.resize(got);  // the file may have shrunk since its length was taken
    result.shortRead = static_cast<std::int64_t>(got) < wanted;
    return result;
}

EntryByteReader GroupFileReader(GroupFile& file) {
    return [&file](const EntryLocation& location, std::size_t limit) {
        return ReadEntryBytes(file, location, limit);
    };
}

}  // namespace quarvo
