// Standard MIDI Files: the header and tempo map read without a synthesizer,
// and FluidSynth's rendering with the default SoundFont: as long as the
// notes (plus their release), not silence, stereo.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "midi_info.h"
#include "midi_renderer.h"
#include "sample_entries.h"
#include "sample_sounds.h"

namespace quarvo::media {
namespace {

TEST(MidiInfoTest, SampleFilesReadAsTheBuildWroteThem) {
    const auto music = sample::SampleMusicFiles();
    ASSERT_GE(music.size(), 2u);
    for (const sample::SampleMusic& m : music) {
        SCOPED_TRACE(m.name);
        const std::vector<std::uint8_t> bytes = test::SampleGroupEntry(m.name);
        ASSERT_EQ(bytes, m.bytes);
        std::string error;
        const auto info = ReadMidiInfo(bytes, error);
        ASSERT_TRUE(info) << error;
        EXPECT_EQ(info->format, m.format);
        EXPECT_EQ(info->tracks, m.tracks);
        EXPECT_NEAR(info->seconds, m.seconds, 1e-9);
    }
}

// A one-track file of raw events after a header with `division`.
std::vector<std::uint8_t> OneTrack(std::uint16_t division, const std::vector<std::uint8_t>& events) {
    std::vector<std::uint8_t> b;
    const auto put = [&b](std::string_view tag, std::uint32_t value, int width) {
        b.insert(b.end(), tag.begin(), tag.end());
        for (int i = width - 1; i >= 0; --i) b.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    put("MThd", 6, 4);
    put("", 0, 2);  // format 0
    put("", 1, 2);  // one track
    put("", division, 2);
    put("MTrk", static_cast<std::uint32_t>(events.size()), 4);
    b.insert(b.end(), events.begin(), events.end());
    return b;
}

TEST(MidiInfoTest, LengthFollowsTempoTimecodeAndDamage) {
    // Note on at 0, off 2 x 96 ticks later at the default 120 a minute.
    const std::vector<std::uint8_t> twoBeats = {0x00, 0x90, 60, 100, 0x81, 0x40, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00};
    // The same with a tempo of 1 s a beat set first, and a sysex between.
    const std::vector<std::uint8_t> slow = {0x00, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40, 0x00, 0xF0, 0x02, 0x7E,
                                            0xF7, 0x00, 0x90, 60,   100,  0x81, 0x40, 60,   0,    0x00, 0xFF,
                                            0x2F, 0x00};
    std::vector<std::uint8_t> cut = OneTrack(96, twoBeats);
    cut.resize(cut.size() - 7);  // ends after the note-off's delta
    std::vector<std::uint8_t> claimsMore = OneTrack(96, twoBeats);
    claimsMore[21] = 0xFF;  // track length far beyond the file
    const struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        double seconds;
    } cases[] = {
        {"default tempo", OneTrack(96, twoBeats), 1.0},
        {"tempo meta, sysex, running status", OneTrack(96, slow), 2.0},
        {"25 fps x 40 ticks timecode", OneTrack(static_cast<std::uint16_t>(0xE728), twoBeats), 192.0 / 1000},
        {"cut inside the track", cut, 0.0},
        {"track claims more than the file", claimsMore, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        const auto info = ReadMidiInfo(c.bytes, error);
        ASSERT_TRUE(info) << error;
        EXPECT_EQ(info->format, 0);
        EXPECT_EQ(info->tracks, 1);
        EXPECT_NEAR(info->seconds, c.seconds, 1e-9);
    }
}

TEST(MidiInfoTest, NotMidiIsRefusedWithAReason) {
    std::vector<std::uint8_t> noDivision = OneTrack(0, {0x00, 0xFF, 0x2F, 0x00});
    const std::vector<std::uint8_t> cases[] = {{}, {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 0, 0},
                                               {'M', 'T', 'h', 'd', 0, 0, 0, 60, 0, 0, 0, 1, 0, 96}, noDivision};
    for (const auto& bytes : cases) {
        std::string error;
        EXPECT_FALSE(ReadMidiInfo(bytes, error));
        EXPECT_FALSE(error.empty());
    }
}

double Rms(const std::vector<std::int16_t>& pcm) {
    double sum = 0;
    for (std::int16_t s : pcm) sum += static_cast<double>(s) * s;
    return pcm.empty() ? 0 : std::sqrt(sum / static_cast<double>(pcm.size()));
}

TEST(MidiRendererTest, SampleMusicRendersToItsLengthAndIsHeard) {
#ifdef _WIN32
    GTEST_SKIP() << "the Windows build renders no music (no FluidSynth): media.WinmmMusic* instead";
#endif
    for (const sample::SampleMusic& m : sample::SampleMusicFiles()) {
        SCOPED_TRACE(m.name);
        std::string error;
        const std::vector<std::int16_t> pcm = RenderMidi(m.bytes, DefaultSoundFontPath(), 44100, error);
        ASSERT_TRUE(error.empty()) << error;
        ASSERT_EQ(pcm.size() % 2, 0u);
        const double seconds = static_cast<double>(pcm.size() / 2) / 44100;
        // The notes, then at most 3 s while they ring out.
        EXPECT_GE(seconds, m.seconds);
        EXPECT_LE(seconds, m.seconds + 3.0 + 1e-3);
        EXPECT_GT(Rms(pcm), 300.0);
        // Heard from start to end, not only a click: every second has sound.
        for (std::size_t second = 0; second + 1 < static_cast<std::size_t>(m.seconds); ++second) {
            const auto from = pcm.begin() + static_cast<std::ptrdiff_t>(second * 2 * 44100);
            EXPECT_GT(Rms(std::vector<std::int16_t>(from, from + 2 * 44100)), 100.0) << "second " << second;
        }
    }
}

TEST(MidiRendererTest, MissingSoundFontAndBadFilesAreErrors) {
#ifdef _WIN32
    GTEST_SKIP() << "the Windows build renders no music (no FluidSynth): media.WinmmMusic* instead";
#endif
    std::string error;
    EXPECT_TRUE(RenderMidi(sample::SampleAudioEntry("GRABBAG.MID"), "/nonexistent/none.sf2", 44100, error).empty());
    EXPECT_NE(error.find("/nonexistent/none.sf2"), std::string::npos) << error;
    error.clear();
    EXPECT_TRUE(RenderMidi(sample::SampleAudioEntry("PISTOL.VOC"), DefaultSoundFontPath(), 44100, error).empty());
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace quarvo::media
