#pragma once
// Reading one entry's bytes into memory, for the built-in viewers and the
// palette lookup. Memory is bounded by what the group file really holds.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "file_layer.h"
#include "group_entry.h"

namespace quarvo {

struct EntryBytes {
    std::vector<std::uint8_t> bytes;
    bool shortRead = false;  // the group file ended before the entry did
    bool cut = false;        // the entry is longer than the limit asked for
};

// Reads up to `limit` bytes of the entry. The buffer is sized by the bytes the
// file holds at the entry's offset, never by the directory's claim alone. An
// entry with a negative offset has no bytes in the file: a short read.
// File errors come as FileException.
EntryBytes ReadEntryBytes(GroupFile& file, const EntryLocation& location,
                          std::size_t limit = std::numeric_limits<std::size_t>::max());

// How code that does not hold a GroupFile (tests, other sources) hands entry
// bytes to the readers that look entries up by name.
using EntryByteReader = std::function<EntryBytes(const EntryLocation&, std::size_t limit)>;

// A reader over an open group file; the file must outlive it.
EntryByteReader GroupFileReader(GroupFile& file);

}  // namespace quarvo
