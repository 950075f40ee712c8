// VOC and WAV decoding through libsndfile from memory: the sample group's
// sounds decode to exactly what the build wrote, damaged entries give a
// message naming the entry, a cut-short entry gives what it holds, and
// convert's WAV keeps the samples and, where WAV holds it, the encoding.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sample_entries.h"
#include "sample_sounds.h"
#include "sound_decoder.h"

namespace quarvo::media {
namespace {

using sample::SampleSound;

// What libsndfile's 16-bit reading makes of a stored sample.
std::vector<std::int16_t> Expected16(const SampleSound& s) {
    std::vector<std::int16_t> out;
    // An 8-bit unsigned sample is centred on 128 and scaled by 256, so 0xC0 (192) becomes 64*256 =
    // 0x4000; 16-bit samples are kept as they are.
    for (int v : s.samples) out.push_back(static_cast<std::int16_t>(s.bits == 8 ? (v - 128) * 256 : v));
    return out;
}

TEST(SoundDecoderTest, SampleGroupSoundsDecodeToWhatTheBuildWrote) {
    const auto sounds = sample::SampleSounds();
    ASSERT_GE(sounds.size(), 4u);
    for (const SampleSound& s : sounds) {
        SCOPED_TRACE(s.name);
        const std::vector<std::uint8_t> bytes = test::SampleGroupEntry(s.name);
        // The group's entry must match the generated bytes, so a decoding failure below is the
        // decoder's and not the build's.
        ASSERT_EQ(bytes, s.Bytes());
        const SoundDecodeResult r = DecodeSound(bytes, s.name);
        ASSERT_TRUE(r.Ok()) << r.error;
        EXPECT_EQ(r.sound.container, s.voc ? "VOC" : "WAV");
        EXPECT_EQ(r.sound.sampleRate, s.rate);
        EXPECT_EQ(r.sound.channels, s.channels);
        EXPECT_EQ(r.sound.sourceBits, s.bits);
        EXPECT_EQ(r.sound.encoding, s.bits == 8 ? "8-bit unsigned PCM" : "16-bit PCM");
        EXPECT_FALSE(r.sound.cutShort);
        EXPECT_EQ(r.sound.samples, Expected16(s));
    }
}

TEST(SoundDecoderTest, BadEntriesAreReportedByNameNeverDecoded) {
    const std::vector<std::uint8_t> midi = sample::SampleAudioEntry("GRABBAG.MID");
    std::vector<std::uint8_t> noise(4000);
    std::uint32_t seed = 9;
    // A fixed-seed linear congruential sequence, taking bits 16 to 23 of each state, makes the
    // noise the same on every run.
    for (auto& b : noise) b = static_cast<std::uint8_t>((seed = seed * 1103515245u + 12345u) >> 16);
    // A WAV header whose format chunk is cut off inside.
    std::vector<std::uint8_t> brokenHeader = sample::SampleAudioEntry("JUMPLAND.WAV");
    brokenHeader.resize(30);
    const struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {{"empty", {}}, {"noise", noise}, {"a MIDI file", midi}, {"a cut header", brokenHeader}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SoundDecodeResult r = DecodeSound(c.bytes, "BAD.VOC");
        EXPECT_FALSE(r.Ok());
        // Each error starts with the name the caller passed, not with anything read from the
        // bytes, and carries a reason after it.
        EXPECT_TRUE(r.error.starts_with("BAD.VOC: ")) << r.error;
        EXPECT_GT(r.error.size(), std::string("BAD.VOC: ").size());
        std::string converted;
        // On failure ConvertSoundToWav returns no bytes and puts the named error in its string
        // argument.
        EXPECT_TRUE(ConvertSoundToWav(c.bytes, "BAD.VOC", converted).empty());
        EXPECT_TRUE(converted.starts_with("BAD.VOC: ")) << converted;
    }
}

TEST(SoundDecoderTest, CutShortEntryGivesTheFramesItHolds) {
    for (const SampleSound& s : sample::SampleSounds()) {
        SCOPED_TRACE(s.name);
        std::vector<std::uint8_t> bytes = s.Bytes();
        // The header is the file size minus the sample data, minus one more byte for a VOC's
        // terminator block.
        const std::size_t header = bytes.size() - s.samples.size() * static_cast<std::size_t>(s.bits / 8) -
                                   (s.voc ? 1 : 0);
        const std::size_t frameBytes = static_cast<std::size_t>(s.channels * s.bits / 8);
        // A third of the frames is kept; for example, 300 mono 8-bit samples leave the header plus
        // 100 bytes.
        const std::size_t keptFrames = s.samples.size() / static_cast<std::size_t>(s.channels) / 3;
        bytes.resize(header + keptFrames * frameBytes);
        const SoundDecodeResult r = DecodeSound(bytes, s.name, true);
        ASSERT_TRUE(r.Ok()) << r.error;
        EXPECT_TRUE(r.sound.cutShort);
        const std::vector<std::int16_t> all = Expected16(s);
        ASSERT_EQ(r.sound.Frames(), static_cast<std::int64_t>(keptFrames));
        // The decoded samples must be exactly the start of the whole sound's expected samples.
        EXPECT_TRUE(std::equal(r.sound.samples.begin(), r.sound.samples.end(), all.begin()));
    }
}

// A VOC file of the blocks given, each {type, body}.
std::vector<std::uint8_t> Voc(const std::vector<std::pair<int, std::vector<std::uint8_t>>>& blocks, bool end = true) {
    // The length is given explicitly so that the view keeps all 26 bytes, the zero byte inside
    // included.
    const std::string_view head("Creative Voice File\x1A\x1A\x00\x0A\x01\x29\x11", 26);
    std::vector<std::uint8_t> b(head.begin(), head.end());
    for (const auto& [type, body] : blocks) {
        b.push_back(static_cast<std::uint8_t>(type));
        // Each block's body size is stored in three little-endian bytes after its type byte.
        for (int i = 0; i < 3; ++i) b.push_back(static_cast<std::uint8_t>(body.size() >> (8 * i)));
        b.insert(b.end(), body.begin(), body.end());
    }
    // A type-0 byte ends the block list; leaving it out tests a file that just stops.
    if (end) b.push_back(0);
    return b;
}

// A classic 8-bit sound block at rate byte `rate` with `n` samples of `value`.
std::pair<int, std::vector<std::uint8_t>> Sound(std::uint8_t rate, int n, std::uint8_t value) {
    // The body is the rate byte, a byte of 0, then the n samples, and the block type is 1.
    std::vector<std::uint8_t> body = {rate, 0};
    body.insert(body.end(), static_cast<std::size_t>(n), value);
    return {1, body};
}

TEST(SoundDecoderTest, VocBlocksAreJoinedSilencedAndCut) {
    const auto frames = [](std::initializer_list<std::pair<int, int>> runs) {  // {count, 16-bit value}
        std::vector<std::int16_t> out;
        for (auto [count, value] : runs) out.insert(out.end(), static_cast<std::size_t>(count), static_cast<std::int16_t>(value));
        return out;
    };
    std::vector<std::uint8_t> cutInSecond = Voc({Sound(165, 100, 0xC0), Sound(165, 50, 0x40)});
    // The second block is 4 header bytes, 2 body bytes and 50 samples, then the 1-byte terminator;
    // dropping 21 bytes removes the terminator and 20 samples, which leaves the 30 frames
    // expected.
    cutInSecond.resize(cutInSecond.size() - 21);
    // Rate byte r gives 1000000 / (256 - r): 165 gives 10989 and 156 gives 10000. 0x90 becomes
    // 0x1000 and 0x70 becomes -0x1000; the silence block {29, 0, 156} gives 29 + 1 = 30 zero
    // frames; text and marker blocks add nothing; and a block at a new rate is not joined.
    const struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        int rate;
        std::vector<std::int16_t> samples;
    } cases[] = {
        {"one block", Voc({Sound(165, 100, 0xC0)}), 10989, frames({{100, 0x4000}})},
        {"no terminator", Voc({Sound(165, 100, 0xC0)}, false), 10989, frames({{100, 0x4000}})},
        {"two sound blocks", Voc({Sound(165, 100, 0xC0), Sound(165, 50, 0x40)}), 10989,
         frames({{100, 0x4000}, {50, -0x4000}})},
        {"continuation", Voc({Sound(156, 10, 0x90), {2, std::vector<std::uint8_t>(5, 0x70)}}), 10000,
         frames({{10, 0x1000}, {5, -0x1000}})},
        {"silence, text and marker between",
         Voc({{5, {'h', 'i', 0}}, Sound(156, 10, 0x90), {3, {29, 0, 156}}, {4, {1, 0}}, Sound(156, 10, 0x90)}), 10000,
         frames({{10, 0x1000}, {30, 0}, {10, 0x1000}})},
        {"rate change ends it", Voc({Sound(156, 10, 0x90), Sound(165, 10, 0x90)}), 10000, frames({{10, 0x1000}})},
        {"cut in the second block", cutInSecond, 10989, frames({{100, 0x4000}, {30, -0x4000}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SoundDecodeResult r = DecodeSound(c.bytes, "X.VOC");
        ASSERT_TRUE(r.Ok()) << r.error;
        EXPECT_EQ(r.sound.sampleRate, c.rate);
        EXPECT_EQ(r.sound.channels, 1);
        EXPECT_EQ(r.sound.samples, c.samples);
    }
}

TEST(SoundDecoderTest, ConvertedWavKeepsSamplesRateAndEncoding) {
    for (const SampleSound& s : sample::SampleSounds()) {
        SCOPED_TRACE(s.name);
        std::string error;
        const std::vector<std::uint8_t> wav = ConvertSoundToWav(s.Bytes(), s.name, error);
        ASSERT_TRUE(error.empty()) << error;
        // More than the 44 bytes of a plain WAV header, so some sample data was written.
        ASSERT_GT(wav.size(), 44u);
        EXPECT_TRUE(std::equal(wav.begin(), wav.begin() + 4, "RIFF"));
        // Decoding the converted file again must give the same rate, channels, bit depth and
        // samples as the original.
        const SoundDecodeResult again = DecodeSound(wav, "converted");
        ASSERT_TRUE(again.Ok()) << again.error;
        EXPECT_EQ(again.sound.container, "WAV");
        EXPECT_EQ(again.sound.sampleRate, s.rate);
        EXPECT_EQ(again.sound.channels, s.channels);
        // 8-bit unsigned and 16-bit PCM are both WAV encodings: kept.
        EXPECT_EQ(again.sound.sourceBits, s.bits);
        EXPECT_EQ(again.sound.samples, Expected16(s));
    }
}

}  // namespace
}  // namespace quarvo::media
