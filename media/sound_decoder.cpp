#include "sound_decoder.h"

#include <algorithm>
#include <cstring>
#include <optional>

#if QUARVO_HAVE_SNDFILE
#include <sndfile.h>
#endif

#include "text_lookup.h"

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

// libsndfile reads a VOC file of one sound block only, and refuses one whose
// block runs past its end (an entry cut short by the group's end). Such a
// file is rewritten in memory as one block: sound blocks and their
// continuations joined while their format stays the same, silence blocks as
// quiet samples, text, markers and repeats left out, a block cut short kept
// as far as it goes. nullopt when the bytes need no change or are no VOC.
std::optional<std::vector<std::uint8_t>> SingleBlockVoc(std::span<const std::uint8_t> bytes) {
    constexpr std::string_view kSignature = "Creative Voice File\x1A";
    if (bytes.size() < 26 || !std::equal(kSignature.begin(), kSignature.end(), bytes.begin())) return std::nullopt;
    const auto le = [&](std::size_t at, int width) {
        std::uint32_t v = 0;
        for (int i = width - 1; i >= 0; --i) v = v << 8 | bytes[at + static_cast<std::size_t>(i)];
        return v;
    };
    struct Format {
        std::uint32_t rate = 0;
        std::uint32_t bits = 0, channels = 0, codec = 0;
        bool operator==(const Format&) const = default;
    };
    std::optional<Format> format;   // of the joined data
    std::optional<Format> extended;  // a type 8 block's for the next type 1 block
    std::vector<std::uint8_t> data;
    int soundBlocks = 0;
    bool rewrite = false;
    std::size_t at = le(20, 2);
    const auto take = [&](const Format& f, std::size_t from, std::size_t length) {
        if (format && !(*format == f)) return false;
        format = f;
        data.insert(data.end(), bytes.begin() + static_cast<std::ptrdiff_t>(from),
                    bytes.begin() + static_cast<std::ptrdiff_t>(from + length));
        return true;
    };
    while (at < bytes.size() && bytes[at] != 0) {
        const std::uint8_t type = bytes[at];
        if (bytes.size() - at < 4) {
            rewrite = true;
            break;
        }
        std::size_t length = le(at + 1, 3);
        const std::size_t body = at + 4;
        if (length > bytes.size() - body) {
            length = bytes.size() - body;
            rewrite = true;
        }
        bool same = true;
        if (type == 1 && length >= 2) {
            Format f{1000000u / (256u - bytes[body]), 8, 1, bytes[body + 1]};
            if (extended) f = *extended;
            extended.reset();
            same = take(f, body + 2, length - 2);
            ++soundBlocks;
        } else if (type == 9 && length >= 12) {
            same = take(Format{le(body, 4), bytes[body + 4], bytes[body + 5], le(body + 6, 2)}, body + 12, length - 12);
            ++soundBlocks;
        } else if (type == 2) {
            if (format) data.insert(data.end(), bytes.begin() + static_cast<std::ptrdiff_t>(body),
                                    bytes.begin() + static_cast<std::ptrdiff_t>(body + length));
            rewrite = true;
        } else if (type == 3 && length >= 3 && format) {
            // Silence: a length in frames, at the sound's own format.
            const std::size_t frames = le(body, 2) + 1u;
            const std::size_t frameBytes = format->bits / 8 * format->channels;
            const std::uint8_t quiet = format->bits == 8 && format->codec == 0 ? 0x80 : 0x00;
            data.insert(data.end(), frames * frameBytes, quiet);
            rewrite = true;
        } else if (type == 8 && length >= 4) {
            // Extended: a finer rate and stereo for the type 1 block after it.
            const std::uint32_t channels = bytes[body + 3] ? 2u : 1u;
            const std::uint32_t constant = le(body, 2);
            extended = Format{256000000u / (65536u - constant) / channels, 8, channels, bytes[body + 2]};
            rewrite = true;
        } else {
            rewrite = rewrite || type != 5;  // text blocks before the sound are read fine
        }
        if (!same) {
            rewrite = true;  // a new format ends what can be played as one
            break;
        }
        at = body + length;
    }
    if (at >= bytes.size()) rewrite = true;  // no terminator
    if ((!rewrite && soundBlocks <= 1) || !format) return std::nullopt;
    // One block holds up to 16 MiB: a longer sound is cut there.
    constexpr std::size_t kMaxBlock = 0xFFFFFF - 12;
    if (data.size() > kMaxBlock) data.resize(kMaxBlock);
    std::vector<std::uint8_t> out(bytes.begin(), bytes.begin() + 26);
    out[22] = 0x14;  // version 1.20, which has the type 9 block
    out[23] = 0x01;
    out[24] = static_cast<std::uint8_t>(~0x0114 + 0x1234);
    out[25] = static_cast<std::uint8_t>((~0x0114 + 0x1234) >> 8);
    const auto put = [&out](std::uint32_t v, int width) {
        for (int i = 0; i < width; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    out[20] = 26;
    out[21] = 0;
    out.push_back(9);
    put(static_cast<std::uint32_t>(data.size() + 12), 3);
    put(format->rate, 4);
    put(format->bits, 1);
    put(format->channels, 1);
    put(format->codec, 2);
    put(0, 4);
    out.insert(out.end(), data.begin(), data.end());
    out.push_back(0);
    return out;
}

// An open sound, closed on every path.
struct Reader {
    MemoryFile file;
    SF_VIRTUAL_IO io = MemoryIo();
    SF_INFO info{};
    SNDFILE* handle = nullptr;
    std::string error;

    std::optional<std::vector<std::uint8_t>> closed;

    Reader(std::span<const std::uint8_t> bytes, std::string_view name) : closed(SingleBlockVoc(bytes)) {
        file.in = closed ? std::span<const std::uint8_t>(*closed) : bytes;
        if (bytes.empty()) {
            error = Named(name, LookUpText(QN_("The entry is empty.")));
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
            error = Named(name, LookUpText(QN_("It is neither a VOC nor a WAV file.")));
        } else if (info.channels < 1 || info.samplerate < 1) {
            error = Named(name, LookUpText(QN_("Its header gives no channels or no sample rate.")));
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
    {SF_FORMAT_PCM_U8, 8, false, QN_("8-bit unsigned PCM")}, {SF_FORMAT_PCM_S8, 8, false, QN_("8-bit signed PCM")},
    {SF_FORMAT_PCM_16, 16, false, QN_("16-bit PCM")},        {SF_FORMAT_PCM_24, 24, false, QN_("24-bit PCM")},
    {SF_FORMAT_PCM_32, 32, false, QN_("32-bit PCM")},        {SF_FORMAT_FLOAT, 32, true, QN_("32-bit float")},
    {SF_FORMAT_DOUBLE, 64, true, QN_("64-bit float")},       {SF_FORMAT_ULAW, 8, false, QN_("8-bit u-law")},
    {SF_FORMAT_ALAW, 8, false, QN_("8-bit A-law")},          {SF_FORMAT_IMA_ADPCM, 4, false, QN_("4-bit IMA ADPCM")},
    {SF_FORMAT_MS_ADPCM, 4, false, QN_("4-bit MS ADPCM")},   {SF_FORMAT_GSM610, 0, false, QN_("GSM 6.10")},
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
        sound.encoding = QN_("compressed");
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
    result.error = Named(name, LookUpText(QN_("This build of Quarvo decodes no sounds.")));
    return result;
}

std::vector<std::uint8_t> ConvertSoundToWav(std::span<const std::uint8_t>, std::string_view name, std::string& error) {
    error = Named(name, LookUpText(QN_("This build of Quarvo decodes no sounds.")));
    return {};
}

#endif

}  // namespace quarvo::media
