// The output's mixer, driven as the device would drive it but with no device
// open: voices sum, follow play/pause/seek/loop/volume, resample to the
// output rate, end by themselves, fall silent when dropped, and wait for
// music that is still being rendered.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "audio_output.h"
#include "midi_info.h"
#include "midi_renderer.h"
#include "music_player.h"
#include "sample_sounds.h"

namespace quarvo::media {
namespace {

// Frame f holds (f+1)*scale on the first channel and its negation on every later one, so a stereo
// ramp at scale 100 gives {100, -100}, {200, -200} and so on; starting at 1 keeps every real frame
// non-zero, so any 0 in the output means no voice was heard there.
std::shared_ptr<DecodedSound> Ramp(int rate, int channels, int frames, int scale) {
    auto s = std::make_shared<DecodedSound>();
    s->sampleRate = rate;
    s->channels = channels;
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c) s->samples.push_back(static_cast<std::int16_t>((f + 1) * scale * (c ? -1 : 1)));
    return s;
}

std::vector<std::int16_t> Pull(std::size_t frames) {
    // The buffer is stereo, two interleaved samples a frame, and is filled with 12345 first so a
    // frame Render leaves unwritten shows up instead of passing as silence.
    std::vector<std::int16_t> out(frames * 2, 12345);
    AudioOutput::Instance().Render(out.data(), frames);
    return out;
}

TEST(MixerTest, MonoVoicePlaysOnBothSidesThenEnds) {
    auto voice = AudioOutput::Instance().AddVoice(SourceFor(Ramp(kOutputRate, 1, 100, 3)));
    EXPECT_EQ(Pull(10), std::vector<std::int16_t>(20, 0));  // paused until Play
    voice->Play();
    const auto out = Pull(150);
    for (int f = 0; f < 150; ++f) {
        // The mono ramp has 100 frames, so frames 100 to 149 must be 0 on both sides once the
        // voice has ended.
        const int want = f < 100 ? (f + 1) * 3 : 0;
        ASSERT_EQ(out[2 * f], want) << f;
        ASSERT_EQ(out[2 * f + 1], want) << f;
    }
    EXPECT_FALSE(voice->Playing());
    // Position is in seconds: the 100 frames played at the output rate.
    EXPECT_DOUBLE_EQ(voice->Position(), 100.0 / kOutputRate);
    // Play at the end starts over.
    voice->Play();
    EXPECT_EQ(Pull(1)[0], 3);
}

TEST(MixerTest, TwoVoicesSumWithTheirVolumesAndClip) {
    auto a = AudioOutput::Instance().AddVoice(SourceFor(Ramp(kOutputRate, 2, 50, 100)));
    auto b = AudioOutput::Instance().AddVoice(SourceFor(Ramp(kOutputRate, 1, 50, 400)));
    // Half of 400 is 200 a frame, heard equally on both sides because b is mono.
    b->SetVolume(0.5);
    a->Play();
    b->Play();
    const auto out = Pull(50);
    for (int f = 0; f < 50; ++f) {
        // Left is a's +100 a frame plus b's +200; right is a's -100 plus b's +200, so right never
        // comes near the limit.
        const int left = (f + 1) * 100 + (f + 1) * 200;
        const int right = -(f + 1) * 100 + (f + 1) * 200;
        ASSERT_EQ(out[2 * f], std::min(left, 32767)) << f;
        ASSERT_EQ(out[2 * f + 1], right) << f;
    }
    // At frame 49 left is 50*100 + 50*200 = 15000, still below 32767, so the min above has not
    // clipped anything here.
    EXPECT_EQ(out[2 * 49], 15000);
    // Loud enough together to pass the 16-bit range: clipped, not wrapped.
    auto loud = AudioOutput::Instance().AddVoice(SourceFor(Ramp(kOutputRate, 1, 4, 30000)));
    auto loud2 = AudioOutput::Instance().AddVoice(SourceFor(Ramp(kOutputRate, 1, 4, 30000)));
    loud->Play();
    loud2->Play();
    // a and b ended after their 50 frames, so only the two loud voices sound: 30000 + 30000 =
    // 60000, which must come out as 32767.
    EXPECT_EQ(Pull(1)[0], 32767);
}

TEST(MixerTest, PauseSeekStopLoopAndDropping) {
    auto voice = AudioOutput::Instance().AddVoice(SourceFor(Ramp(kOutputRate, 1, 10, 1)));
    voice->SetLoop(true);
    voice->Play();
    const auto looped = Pull(25);
    // Ten frames of 1..10 looped over 25 output frames give 1..10, 1..10, 1..5, and the voice is
    // still playing.
    for (int f = 0; f < 25; ++f) ASSERT_EQ(looped[2 * f], f % 10 + 1) << f;
    EXPECT_TRUE(voice->Playing());
    voice->Pause();
    EXPECT_EQ(Pull(5), std::vector<std::int16_t>(10, 0));
    voice->Seek(7.0 / kOutputRate);
    voice->Play();
    // Seeking to 7 frames' worth of seconds lands on frame index 7, whose value is 8.
    EXPECT_EQ(Pull(1)[0], 8);
    voice->Seek(99.0);  // past the end: clamped to it
    EXPECT_DOUBLE_EQ(voice->Position(), 10.0 / kOutputRate);
    voice->Stop();
    EXPECT_FALSE(voice->Playing());
    EXPECT_DOUBLE_EQ(voice->Position(), 0.0);
    voice->Play();
    const std::size_t before = AudioOutput::Instance().VoiceCount();
    // Dropping the last handle removes the voice from the mixer even while it plays, and after
    // that it adds nothing to the output.
    voice.reset();
    EXPECT_EQ(AudioOutput::Instance().VoiceCount(), before - 1);
    EXPECT_EQ(Pull(3), std::vector<std::int16_t>(6, 0));
}

TEST(MixerTest, OtherRatesAreResampledToTheOutputRate) {
    // 11,025 Hz is a quarter of the output rate: every sample lasts four
    // output frames, the ones between interpolated.
    auto voice = AudioOutput::Instance().AddVoice(SourceFor(Ramp(kOutputRate / 4, 1, 100, 300)));
    voice->Play();
    const auto out = Pull(500);
    for (int k = 0; k < 99; ++k) {
        // Source sample k falls on output frame 4k, and frame 4k+2 lies halfway to sample k+1:
        // (k+1)*300 + 150. k stops at 98 so that a sample k+1 always exists.
        ASSERT_EQ(out[2 * (4 * k)], (k + 1) * 300) << k;
        ASSERT_EQ(out[2 * (4 * k + 2)], (k + 1) * 300 + 150) << k;
    }
    int heard = 0;
    for (int f = 0; f < 500; ++f) heard += out[2 * f] != 0;
    // 100 source samples of four frames each give 400 non-zero frames, and silence after that.
    EXPECT_EQ(heard, 400);
    EXPECT_FALSE(voice->Playing());
}

// A source that grows only when the test says so, as music being rendered.
class TrickleSource final : public PcmSource {
public:
    int SampleRate() const override { return kOutputRate; }
    int Channels() const override { return 1; }
    std::int64_t AvailableFrames() const override { return available; }
    // -1 stands for a length not yet known; once finished, the length is whatever is available at
    // that moment.
    std::int64_t TotalFrames() const override { return finished ? available.load() : -1; }
    // Every frame is 1000 but only below the available count; the return value tells the mixer how
    // many frames it got.
    std::size_t Read(std::int64_t first, std::int16_t* out, std::size_t frames) const override {
        std::size_t n = 0;
        for (; n < frames && first + static_cast<std::int64_t>(n) < available; ++n) out[n] = 1000;
        return n;
    }
    // Atomics, so the counts can be changed while the mixer reads them.
    std::atomic<std::int64_t> available{0};
    std::atomic<bool> finished{false};
};

TEST(MixerTest, VoiceWaitsForAGrowingSourceAndEndsWhenItIsDone) {
    auto source = std::make_shared<TrickleSource>();
    auto voice = AudioOutput::Instance().AddVoice(source);
    voice->Play();
    // With nothing available the voice gives silence but keeps playing, waiting for more.
    EXPECT_EQ(Pull(4), std::vector<std::int16_t>(8, 0));
    EXPECT_TRUE(voice->Playing());
    source->available = 3;
    const auto out = Pull(5);
    // Of the 5 frames pulled, 3 are available, so both sides carry 1000 three times, then 2 silent
    // frames, and the voice still waits.
    EXPECT_EQ(out, (std::vector<std::int16_t>{1000, 1000, 1000, 1000, 1000, 1000, 0, 0, 0, 0}));
    EXPECT_TRUE(voice->Playing());
    source->finished = true;
    // Now the total is known to be 3 and the voice stands at frame 3, so one more pull ends it.
    Pull(1);
    EXPECT_FALSE(voice->Playing());
}

TEST(MusicPlayerTest, RendersAheadOffTheCallingThreadAndPlaysToTheEnd) {
#ifdef _WIN32
    GTEST_SKIP() << "the Windows build renders no music (no FluidSynth): media.WinmmMusic* instead";
#endif
    const sample::SampleMusic music = sample::SampleMusicFiles().front();
    std::string error;
    const auto info = ReadMidiInfo(music.bytes, error);
    ASSERT_TRUE(info);
    auto player = CreateMusicPlayer(music.bytes, DefaultSoundFontPath(), info->seconds);
    // Known at once, before anything is rendered: the file's own length.
    EXPECT_DOUBLE_EQ(player->Length(), info->seconds);
    player->Play();
    std::size_t frames = 0, loud = 0;
    // The deadline bounds the loop if the render thread never finishes the music.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (player->Playing() && std::chrono::steady_clock::now() < deadline) {
        const auto out = Pull(4096);
        for (std::size_t i = 0; i < out.size(); i += 2) loud += std::abs(out[i]) > 500;
        frames += 4096;
        // It sleeps only until something loud is heard, giving the render thread time to start;
        // after that it pulls without waiting.
        if (loud == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(player->Playing());
    EXPECT_EQ(player->Problem().kind, PlaybackProblem::Kind::None);
    EXPECT_GE(player->Length(), music.seconds);
    EXPECT_LE(player->Length(), music.seconds + 3.0 + 1e-3);
    // Once the music ends, Length is the rendered length, release included, and Position stands
    // exactly at it.
    EXPECT_NEAR(player->Position(), player->Length(), 1e-9);
    EXPECT_GT(loud, static_cast<std::size_t>(kOutputRate));  // more than a second of it clearly heard
}

TEST(MusicPlayerTest, MissingSoundFontIsTheProblemItReports) {
#ifdef _WIN32
    GTEST_SKIP() << "the Windows build renders no music (no FluidSynth): media.WinmmMusic* instead";
#endif
    auto player = CreateMusicPlayer(sample::SampleMusicFiles().front().bytes, "/nonexistent/x.sf2", 7.0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The soundfont is loaded on another thread, so the problem is polled every 5 ms for up to 30
    // s.
    while (player->Problem().kind == PlaybackProblem::Kind::None && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(player->Problem().kind, PlaybackProblem::Kind::NoSoundFont);
    EXPECT_EQ(player->Problem().detail, "/nonexistent/x.sf2");
}

}  // namespace
}  // namespace quarvo::media
