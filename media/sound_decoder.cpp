#include "sound_decoder.h"

#include <algorithm>
#include <cstring>
#include <optional>

#if QUARVO_HAVE_SNDFILE
#include <sndfile.h>
#endif

namespace quarvo::media {

namespace {

std::string Named(std::string_view name, std::string_view reason) {
    std::string text(name);
    text += ": ";
    text += reason;
    return text;
}

#if QUARVO_HAVE_SNDFILE

// libsndfile's virtual I/O over bytes in memory; writing appends or
// overwrites at the position (for the WAV that convert makes).
struct MemoryFile {
    std::span<const std::uint8_t> in;
    std::vector<std::uint8_t>* out = nullptr;
    sf_count_t position = 0;

    sf_count_t Size() const { return out ? static_cast<sf_count_t>(out->size()) : static_cast<sf_count_t>(in.size()); }
};

sf_count_t VioLength(void* user) { return static_cast<MemoryFile*>(user)->Size(); }

sf_count_t VioSeek(sf_count_t offset, int whence, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    sf_count_t base = whence == SEEK_CUR ? f->position : whence == SEEK_END ? f->Size() : 0;
    const sf_count_t target = base + offset;
    if (target < 0) return -1;
    f->position = target;
    return target;
}

sf_count_t VioRead(void* to, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    if (count <= 0 || f->position >= f->Size()) return 0;
    const sf_count_t n = std::min(count, f->Size() - f->position);
    const std::uint8_t* from = f->out ? f->out->data() : f->in.data();
    std::memcpy(to, from + f->position, static_cast<std::size_t>(n));
    f->position += n;
    return n;
}

sf_count_t VioWrite(const void* from, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    if (!f->out || count < 0) return 0;
    const auto end = static_cast<std::size_t>(f->position + count);
    if (f->out->size() < end) f->out->resize(end);
    std::memcpy(f->out->data() + f->position, from, static_cast<std::size_t>(count));
    f->position += count;
    return count;
}

sf_count_t VioTell(void* user) { return static_cast<MemoryFile*>(user)->position; }

SF_VIRTUAL_IO MemoryIo() { return SF_VIRTUAL_IO{VioLength, VioSeek, VioRead, VioWrite, VioTell}; }

// libsndfile refuses a VOC file whose block runs past its end, as an entry
// cut short by the group's end does: in a copy, the block is shortened to
// what is there and the file closed with a terminator block. nullopt when
// the bytes need no change (or are no VOC file at all).
std::optional<std::vector<std::uint8_t>> ClosedVoc(std::span<const std::uint8_t> bytes) {
    constexpr std::string_view kSignature = "Creative Voice File\x1A";
    if (bytes.size() < 26 || !std::equal(kSignature.begin(), kSignature.end(), bytes.begin())) return std::nullopt;
    std::size_t at = bytes[20] | static_cast<std::size_t>(bytes[21]) << 8;
    while (at < bytes.size()) {
        if (bytes[at] == 0) return std::nullopt;  // the terminator
        if (bytes.size() - at < 4) break;
        const std::size_t length = bytes[at + 1] | static_cast<std::size_t>(bytes[at + 2]) << 8 |
                                   static_cast<std::size_t>(bytes[at + 3]) << 16;
        if (length > bytes.size() - at - 4) {
            std::vector<std::uint8_t> closed(bytes.begin(), bytes.end());
            const std::size_t held = bytes.size() - at - 4;
            closed[at + 1] = static_cast<std::uint8_t>(held);
            closed[at + 2] = static_cast<std::uint8_t>(held >> 8);
            closed[at + 3] = static_cast<std::uint8_t>(held >> 16);
            closed.push_back(0);
            return closed;
        }
        at += 4 + length;
    }
    // Ends right after a block, or inside a block's header: closed there.
    std::vector<std::uint8_t> closed(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    closed.push_back(0);
    return closed;
}

// An open sound, closed on every path.
struct Reader {
    MemoryFile file;
    SF_VIRTUAL_IO io = MemoryIo();
    SF_INFO info{};
    SNDFILE* handle = nullptr;
    std::string error;

    std::optional<std::vector<std::uint8_t>> closed;

    Reader(std::span<const std::uint8_t> bytes, std::string_view name) : closed(ClosedVoc(bytes)) {
        file.in = closed ? std::span<const std::uint8_t>(*closed) : bytes;
        if (bytes.empty()) {
            error = Named(name, "The entry is empty.");
            return;
        }
        handle = sf_open_virtual(&io, SFM_READ, &info, &file);
        if (!handle) {
            error = Named(name, sf_strerror(nullptr));
            return;
        }
        const int type = info.format & SF_FORMAT_TYPEMASK;
        // Only the two formats of the category, whatever else the library knows.
        if (type != SF_FORMAT_VOC && type != SF_FORMAT_WAV && type != SF_FORMAT_WAVEX) {
            error = Named(name, "It is neither a VOC nor a WAV file.");
        } else if (info.channels < 1 || info.samplerate < 1) {
            error = Named(name, "Its header gives no channels or no sample rate.");
        }
    }
    ~Reader() {
        if (handle) sf_close(handle);
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
};

struct Encoding {
    int subtype;
    int bits;
    bool isFloat;
    const char* text;
};

constexpr Encoding kEncodings[] = {
    {SF_FORMAT_PCM_U8, 8, false, "8-bit unsigned PCM"}, {SF_FORMAT_PCM_S8, 8, false, "8-bit signed PCM"},
    {SF_FORMAT_PCM_16, 16, false, "16-bit PCM"},        {SF_FORMAT_PCM_24, 24, false, "24-bit PCM"},
    {SF_FORMAT_PCM_32, 32, false, "32-bit PCM"},        {SF_FORMAT_FLOAT, 32, true, "32-bit float"},
    {SF_FORMAT_DOUBLE, 64, true, "64-bit float"},       {SF_FORMAT_ULAW, 8, false, "8-bit u-law"},
    {SF_FORMAT_ALAW, 8, false, "8-bit A-law"},          {SF_FORMAT_IMA_ADPCM, 4, false, "4-bit IMA ADPCM"},
    {SF_FORMAT_MS_ADPCM, 4, false, "4-bit MS ADPCM"},   {SF_FORMAT_GSM610, 0, false, "GSM 6.10"},
};

const Encoding* FindEncoding(int subtype) {
    for (const Encoding& e : kEncodings)
        if (e.subtype == subtype) return &e;
    return nullptr;
}

#endif

}  // namespace

#if QUARVO_HAVE_SNDFILE

SoundDecodeResult DecodeSound(std::span<const std::uint8_t> bytes, std::string_view name, bool cutShort) {
    SoundDecodeResult result;
    Reader reader(bytes, name);
    if (!reader.error.empty()) {
        result.error = reader.error;
        return result;
    }
    DecodedSound& sound = result.sound;
    sound.sampleRate = reader.info.samplerate;
    sound.channels = reader.info.channels;
    sound.container = (reader.info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_VOC ? "VOC" : "WAV";
    if (const Encoding* e = FindEncoding(reader.info.format & SF_FORMAT_SUBMASK)) {
        sound.sourceBits = e->bits;
        sound.sourceFloat = e->isFloat;
        sound.encoding = e->text;
    } else {
        sound.encoding = "compressed";
    }
    sound.cutShort = cutShort;
    // Read until the data ends, not by the header's frame count: a header may
    // claim more than the entry holds. The bytes bound what can come out.
    const auto channels = static_cast<std::size_t>(sound.channels);
    if (reader.info.frames > 0)
        sound.samples.reserve(std::min<std::size_t>(static_cast<std::size_t>(reader.info.frames) * channels,
                                                     bytes.size() * 2 + 64));
    constexpr sf_count_t kChunk = 16384;
    std::vector<short> chunk(static_cast<std::size_t>(kChunk) * channels);
    for (;;) {
        const sf_count_t got = sf_readf_short(reader.handle, chunk.data(), kChunk);
        if (got <= 0) break;
        sound.samples.insert(sound.samples.end(), chunk.begin(),
                             chunk.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(got) * channels));
    }
    if (sound.samples.empty() && sf_error(reader.handle) != SF_ERR_NO_ERROR)
        result.error = Named(name, sf_strerror(reader.handle));
    return result;
}

std::vector<std::uint8_t> ConvertSoundToWav(std::span<const std::uint8_t> bytes, std::string_view name,
                                            std::string& error) {
    Reader reader(bytes, name);
    if (!reader.error.empty()) {
        error = reader.error;
        return {};
    }
    // The entry's own encoding when WAV holds it and it survives being
    // written again unchanged; ADPCM and the like become 16-bit PCM.
    constexpr int kKept[] = {SF_FORMAT_PCM_U8, SF_FORMAT_PCM_16, SF_FORMAT_PCM_24, SF_FORMAT_PCM_32,
                             SF_FORMAT_FLOAT,  SF_FORMAT_DOUBLE, SF_FORMAT_ULAW,   SF_FORMAT_ALAW};
    const int subtype = reader.info.format & SF_FORMAT_SUBMASK;
    SF_INFO outInfo{};
    outInfo.samplerate = reader.info.samplerate;
    outInfo.channels = reader.info.channels;
    outInfo.format = SF_FORMAT_WAV | subtype;
    const bool kept = std::ranges::find(kKept, subtype) != std::end(kKept) && sf_format_check(&outInfo);
    if (!kept) outInfo.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;

    std::vector<std::uint8_t> out;
    MemoryFile target;
    target.out = &out;
    SF_VIRTUAL_IO io = MemoryIo();
    SNDFILE* writer = sf_open_virtual(&io, SFM_WRITE, &outInfo, &target);
    if (!writer) {
        error = Named(name, sf_strerror(nullptr));
        return {};
    }
    // Doubles carry every sample through. In the same encoding they go
    // unscaled, so that each comes out as it went in (the library scales
    // 8-bit samples differently on reading and writing); into another
    // encoding they go scaled to its range.
    if (kept) {
        sf_command(reader.handle, SFC_SET_NORM_DOUBLE, nullptr, SF_FALSE);
        sf_command(writer, SFC_SET_NORM_DOUBLE, nullptr, SF_FALSE);
    }
    constexpr sf_count_t kChunk = 16384;
    std::vector<double> chunk(static_cast<std::size_t>(kChunk * reader.info.channels));
    sf_count_t total = 0;
    for (;;) {
        const sf_count_t got = sf_readf_double(reader.handle, chunk.data(), kChunk);
        if (got <= 0) break;
        if (sf_writef_double(writer, chunk.data(), got) != got) {
            error = Named(name, sf_strerror(writer));
            sf_close(writer);
            return {};
        }
        total += got;
    }
    sf_close(writer);
    if (total == 0 && sf_error(reader.handle) != SF_ERR_NO_ERROR) {
        error = Named(name, sf_strerror(reader.handle));
        return {};
    }
    return out;
}

#else

SoundDecodeResult DecodeSound(std::span<const std::uint8_t>, std::string_view name, bool) {
    SoundDecodeResult result;
    result.error = Named(name, "This build of Quarvo decodes no sounds.");
    return result;
}

std::vector<std::uint8_t> ConvertSoundToWav(std::span<const std::uint8_t>, std::string_view name, std::string& error) {
    error = Named(name, "This build of Quarvo decodes no sounds.");
    return {};
}

#endif

}  // namespace quarvo::media
