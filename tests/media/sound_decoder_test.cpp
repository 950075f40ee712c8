// VOC and WAV decoding through libsndfile from memory: the sample group's
// sounds decode to exactly what the build wrote, damaged entries give a
// message naming the entry, a cut-short entry gives what it holds, and
// convert's WAV keeps the samples and, where WAV holds it, the encoding.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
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
    for (int v : s.samples) out.push_back(static_cast<std::int16_t>(s.bits == 8 ? (v - 128) * 256 : v));
    return out;
}

TEST(SoundDecoderTest, SampleGroupSoundsDecodeToWhatTheBuildWrote) {
    const auto sounds = sample::SampleSounds();
    ASSERT_GE(sounds.size(), 4u);
    for (const SampleSound& s : sounds) {
        SCOPED_TRACE(s.name);
        const std::vector<std::uint8_t> bytes = test::SampleGroupEntry(s.name);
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
        EXPECT_TRUE(r.error.starts_with("BAD.VOC: ")) << r.error;
        EXPECT_GT(r.error.size(), std::string("BAD.VOC: ").size());
        std::string converted;
        EXPECT_TRUE(ConvertSoundToWav(c.bytes, "BAD.VOC", converted).empty());
        EXPECT_TRUE(converted.starts_with("BAD.VOC: ")) << converted;
    }
}

TEST(SoundDecoderTest, CutShortEntryGivesTheFramesItHolds) {
    for (const SampleSound& s : sample::SampleSounds()) {
        SCOPED_TRACE(s.name);
        std::vector<std::uint8_t> bytes = s.Bytes();
        const std::size_t header = bytes.size() - s.samples.size() * static_cast<std::size_t>(s.bits / 8) -
                                   (s.voc ? 1 : 0);
        const std::size_t frameBytes = static_cast<std::size_t>(s.channels * s.bits / 8);
        const std::size_t keptFrames = s.samples.size() / static_cast<std::size_t>(s.channels) / 3;
        bytes.resize(header + keptFrames * frameBytes);
        const SoundDecodeResult r = DecodeSound(bytes, s.name, true);
        ASSERT_TRUE(r.Ok()) << r.error;
        EXPECT_TRUE(r.sound.cutShort);
        const std::vector<std::int16_t> all = Expected16(s);
        ASSERT_EQ(r.sound.Frames(), static_cast<std::int64_t>(keptFrames));
        EXPECT_TRUE(std::equal(r.sound.samples.begin(), r.sound.samples.end(), all.begin()));
    }
}

TEST(SoundDecoderTest, ConvertedWavKeepsSamplesRateAndEncoding) {
    for (const SampleSound& s : sample::SampleSounds()) {
        SCOPED_TRACE(s.name);
        std::string error;
        const std::vector<std::uint8_t> wav = ConvertSoundToWav(s.Bytes(), s.name, error);
        ASSERT_TRUE(error.empty()) << error;
        ASSERT_GT(wav.size(), 44u);
        EXPECT_TRUE(std::equal(wav.begin(), wav.begin() + 4, "RIFF"));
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
