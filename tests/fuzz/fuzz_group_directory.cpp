// libFuzzer target: reads a group directory from the input bytes and
// catalogues it into a listing, then checks what the format and the catalogue
// promise: nothing read after the end was seen, names of at most 12 bytes
// without NUL, offsets as the count and sizes give them; every entry listed
// once with its location, no empty category, categories and sorted categories
// in order, unsorted categories in directory order, totals the sums.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "byte_source.h"
#include "filetype_catalogue.h"
#include "format.h"
#include "group_directory.h"
#include "listing_model.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "invariant broken: %s\n", what.c_str());
    std::abort();
}

// The input as a ByteSource; a read after the end was reported is a failure.
class InputSource final : public quarvo::ByteSource {
public:
    InputSource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::size_t Read(void* buffer, std::size_t n) override {
        if (ended_) Fail("read after the end of the input was reported");
        const std::size_t take = n < size_ - position_ ? n : size_ - position_;
        if (take > 0) std::memcpy(buffer, data_ + position_, take);
        position_ += take;
        if (take < n) ended_ = true;
        return take;
    }
    std::size_t Position() const { return position_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
    bool ended_ = false;
};

std::int32_t Le32At(const std::uint8_t* p) {
    return static_cast<std::int32_t>(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                                     std::uint32_t(p[3]) << 24);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quarvo;
    InputSource source(data, size);
    GroupListing listing;
    FiletypeCatalogue catalogue;
    catalogue.ResetListing(listing);
    std::vector<GroupEntry> entries;

    const DirectoryStatus status = ReadGroupDirectory(source, [&](const GroupEntry& e) {
        // Applied before the next entry is read: exactly this entry's bytes are in.
        if (source.Position() != 16 * (entries.size() + 2)) Fail("entry applied at a wrong read position");
        if (e.name.size() > kNameFieldSize) Fail("name longer than 12 bytes");
        if (e.name.find('\0') != std::string::npos) Fail("NUL in a name");
        catalogue.PlaceGroupEntry(listing, e);
        entries.push_back(e);
        // Names survive the trip to UTF-8 file names and back.
        if (Utf8ToWindows1252(Windows1252ToUtf8(e.name)) != e.name) Fail("name does not round-trip");
    });
    catalogue.SortListing(listing);

    if (source.Position() > size) Fail("read past the input");
    const bool signature = size >= kSignatureSize && std::memcmp(data, "Quillobranth", kSignatureSize) == 0;
    if (SignatureMatched(status) != signature) Fail("signature test differs from a byte comparison");
    if (!signature && (!entries.empty() || source.Position() > kSignatureSize)) Fail("read past a wrong signature");

    if (signature && size < 16) {
        const auto want = size == kSignatureSize ? DirectoryStatus::Complete : DirectoryStatus::Incomplete;
        if (status != want || !entries.empty()) Fail("wrong result for a header cut in the count");
    }
    if (signature && size >= 16) {
        const std::int32_t count = Le32At(data + 12);
        const std::size_t whole = (size - 16) / 16;  // entries present in full
        if (count <= 0 && (!entries.empty() || status != DirectoryStatus::Complete)) Fail("count <= 0 listed entries");
        if (count > 0) {
            if (entries.size() > static_cast<std::size_t>(count) || entries.size() > whole)
                Fail("more entries than the count or the input holds");
            if (status == DirectoryStatus::Complete && entries.size() != static_cast<std::size_t>(count))
                Fail("complete with entries missing");
            std::int64_t offset = 16 * (std::int64_t(count) + 1);
            for (std::size_t i = 0; i < entries.size(); ++i) {
                const std::uint8_t* field = data + 16 * (i + 1);
                const std::size_t len = strnlen(reinterpret_cast<const char*>(field), kNameFieldSize);
                if (entries[i].name != std::string(reinterpret_cast<const char*>(field), len)) Fail("wrong name");
                if (entries[i].size != Le32At(field + 12)) Fail("wrong size");
                if (entries[i].offset != offset) Fail("wrong offset");
                offset += entries[i].size;
            }
            // Listing stops only at the end of the input or at the 32-bit limit.
            if (status == DirectoryStatus::Incomplete && entries.size() < whole &&
                entries.size() < static_cast<std::size_t>(count) && offset >= INT32_MIN && offset <= INT32_MAX)
                Fail("incomplete without cause");
        }
    }

    if (const std::string v = test::ListingMismatch(listing, entries); !v.empty()) Fail(v);
    return 0;
}
