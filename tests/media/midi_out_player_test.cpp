// Music sent message by message to a synthesizer (Windows' winmm), checked
// with a synthesizer that records what it is told: order, the end, pause and
// seek silencing and restoring the channels, volume, loop, no synthesizer.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "midi_out_player.h"
#include "midi_renderer.h"
#include "music_player.h"
#include "sample_entries.h"
#include "sample_sounds.h"

namespace quarvo::media {
namespace {

using namespace std::chrono_literals;

// What the synthesizer was told; shared with the test, as the player owns the sink.
struct Log {
    // Guards messages: Send runs on the player's thread while the test calls Take and WaitFor.
    std::mutex mutex;
    // Notified after each message, so a WaitFor re-checks its condition.
    std::condition_variable changed;
    std::vector<std::uint32_t> messages;

    // Waits (up to a generous limit, for a loaded machine) until `done` holds.
    bool WaitFor(const std::function<bool(const std::vector<std::uint32_t>&)>& done) {
        std::unique_lock lock(mutex);
        // The predicate is evaluated under the lock on each wake. The call returns false if done
        // never holds within 20 seconds.
        return changed.wait_for(lock, 20s, [&] { return done(messages); });
    }
    // Returns everything since the last Take and empties the log, so each check sees only what was
    // sent after the previous one.
    std::vector<std::uint32_t> Take() {
        std::lock_guard lock(mutex);
        return std::exchange(messages, {});
    }
};

// The player owns this sink through a unique_ptr; the shared Log is how the test keeps reading
// what it records.
class RecordingOut : public MidiOut {
public:
    explicit RecordingOut(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    // Appends under the lock and notifies after releasing it, so a woken waiter does not block
    // straight away on the mutex.
    void Send(std::uint32_t message) override {
        {
            std::lock_guard lock(log_->mutex);
            log_->messages.push_back(message);
        }
        log_->changed.notify_all();
    }

private:
    std::shared_ptr<Log> log_;
};

// lengthUs is in microseconds: 80000 gives Length() 0.08 seconds.
MidiSequence Sequence(std::vector<MidiMessage> messages, std::int64_t lengthUs) {
    MidiSequence s;
    s.messages = std::move(messages);
    s.lengthUs = lengthUs;
    return s;
}

// Takes the status from the lowest byte of the packed word. High nibble 0x9 is note on and 0x8 is
// note off, on any channel.
bool IsNote(std::uint32_t m) { return ((m & 0xF0) == 0x90) || ((m & 0xF0) == 0x80); }

// Drops the controller and program messages the player sends itself, so tests can compare the
// notes alone.
std::vector<std::uint32_t> Notes(const std::vector<std::uint32_t>& all) {
    std::vector<std::uint32_t> out;
    std::copy_if(all.begin(), all.end(), std::back_inserter(out), IsNote);
    return out;
}

bool Has(const std::vector<std::uint32_t>& all, std::uint32_t m) {
    return std::find(all.begin(), all.end(), m) != all.end();
}

// Polls every 5 ms for up to 20 seconds and reports whether playback stopped.
bool WaitUntilStopped(const MidiOutPlayer& player) {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (player.Playing() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
    return !player.Playing();
}

// Notes on channel 0 with velocity 100; the offs carry velocity 0.
const std::uint32_t kOn60 = PackMidi(0x90, 60, 100);
const std::uint32_t kOff60 = PackMidi(0x80, 60, 0);
const std::uint32_t kOn64 = PackMidi(0x90, 64, 100);
const std::uint32_t kOff64 = PackMidi(0x80, 64, 0);

TEST(MidiOutPlayerTest, PlaysEveryMessageInOrderAndStopsAtTheEnd) {
    auto log = std::make_shared<Log>();
    MidiOutPlayer player(Sequence({{0, kOn60}, {20000, kOff60}, {40000, kOn64}, {60000, kOff64}}, 80000),
                         std::make_unique<RecordingOut>(log));
    EXPECT_FALSE(player.Playing());
    // 80000 microseconds gives 0.08 seconds.
    EXPECT_DOUBLE_EQ(player.Length(), 0.08);
    player.Play();
    ASSERT_TRUE(WaitUntilStopped(player));
    EXPECT_EQ(Notes(log->Take()), (std::vector<std::uint32_t>{kOn60, kOff60, kOn64, kOff64}));
    // At the end, the position is the sequence length (0.08 s), not the time of the last message
    // (0.06 s).
    EXPECT_DOUBLE_EQ(player.Position(), 0.08);

    // Play at the end starts again from the start.
    player.Play();
    ASSERT_TRUE(WaitUntilStopped(player));
    EXPECT_EQ(Notes(log->Take()), (std::vector<std::uint32_t>{kOn60, kOff60, kOn64, kOff64}));
}

TEST(MidiOutPlayerTest, PauseSilencesTheSoundingNoteAndHoldsThePosition) {
    auto log = std::make_shared<Log>();
    // The note on channel 2 is released only at 30 seconds, so it is still sounding when Pause
    // comes.
    MidiOutPlayer player(Sequence({{0, PackMidi(0x92, 60, 90)}, {30000000, PackMidi(0x82, 60, 0)}}, 30000000),
                         std::make_unique<RecordingOut>(log));
    player.Play();
    // Pausing only after the note was sent makes the pause fall mid-note.
    ASSERT_TRUE(log->WaitFor([](auto& m) { return Has(m, PackMidi(0x92, 60, 90)); }));
    log->Take();
    player.Pause();
    EXPECT_FALSE(player.Playing());
    // Taken straight after Pause returns, so the silencing messages must already have been sent by
    // then.
    const auto told = log->Take();
    EXPECT_TRUE(Has(told, PackMidi(0x82, 60, 0)));       // the note itself
    EXPECT_TRUE(Has(told, PackMidi(0xB2, 123, 0)));      // and all notes off
    const double held = player.Position();
    // After 30 ms the position must not have moved.
    std::this_thread::sleep_for(30ms);
    EXPECT_DOUBLE_EQ(player.Position(), held);
    // Below 30 seconds shows the pause came before the end.
    EXPECT_LT(held, 30.0);
}

TEST(MidiOutPlayerTest, PlayingFromASeekRestoresTheChannelAndSkipsWhatCameBefore) {
    auto log = std::make_shared<Log>();
    // Program 33 and volume 80 for channel 1 are set at time 0, with note 40 held until 1 s and
    // note 45 at 2 s. Seeking to 1.5 s skips all of these, yet the channel state must be restored.
    MidiOutPlayer player(Sequence({{0, PackMidi(0xC1, 33)},
                                   {0, PackMidi(0xB1, 7, 80)},
                                   {0, PackMidi(0x91, 40, 100)},
                                   {1000000, PackMidi(0x81, 40, 0)},
                                   {2000000, PackMidi(0x91, 45, 100)},
                                   {2010000, PackMidi(0x81, 45, 0)}},
                                  2020000),
                         std::make_unique<RecordingOut>(log));
    // Set before the seek, so the restored controller 7 is already scaled: 80 * 0.5 = 40.
    player.SetVolume(0.5);
    player.Seek(1.5);
    EXPECT_DOUBLE_EQ(player.Position(), 1.5);
    // Discards anything SetVolume or Seek sent, so told holds only what playing sent.
    log->Take();
    player.Play();
    ASSERT_TRUE(WaitUntilStopped(player));
    const auto told = log->Take();
    const auto program = std::find(told.begin(), told.end(), PackMidi(0xC1, 33));
    const auto volume = std::find(told.begin(), told.end(), PackMidi(0xB1, 7, 40));  // 80 at half volume
    const auto note = std::find(told.begin(), told.end(), PackMidi(0x91, 45, 100));
    ASSERT_NE(program, told.end());
    ASSERT_NE(volume, told.end());
    ASSERT_NE(note, told.end());
    // The restored program and volume must come before the first note played after the seek.
    EXPECT_LT(program, note);
    EXPECT_LT(volume, note);
    // Note 40 lies wholly before 1.5 s and must not be sent.
    EXPECT_EQ(Notes(told), (std::vector<std::uint32_t>{PackMidi(0x91, 45, 100), PackMidi(0x81, 45, 0)}));
}

TEST(MidiOutPlayerTest, VolumeScalesEveryChannelsVolumeAsTheFileSetIt) {
    auto log = std::make_shared<Log>();
    MidiOutPlayer player(Sequence({{0, PackMidi(0xB3, 7, 120)}, {0, kOn60}}, 30000000),
                         std::make_unique<RecordingOut>(log));
    player.Play();
    ASSERT_TRUE(log->WaitFor([](auto& m) { return Has(m, kOn60); }));
    log->Take();
    // Changing volume while playing resends controller 7 on every channel. Channel 3 gets the
    // file's 120 scaled to 30, and channels the file never set get 100 scaled to 25, checked on
    // channels 0 and 15.
    player.SetVolume(0.25);
    const auto told = log->Take();
    EXPECT_TRUE(Has(told, PackMidi(0xB3, 7, 30)));  // the file's 120
    EXPECT_TRUE(Has(told, PackMidi(0xB0, 7, 25)));  // a channel's starting 100
    EXPECT_TRUE(Has(told, PackMidi(0xBF, 7, 25)));
    // Clamped to 1.0, so channel 3 is back at the file's 120.
    player.SetVolume(2.0);  // clamped to full
    EXPECT_TRUE(Has(log->Take(), PackMidi(0xB3, 7, 120)));
}

TEST(MidiOutPlayerTest, LoopGoesOnFromTheStartUntilStopped) {
    auto log = std::make_shared<Log>();
    MidiOutPlayer player(Sequence({{0, kOn60}, {10000, kOff60}}, 20000), std::make_unique<RecordingOut>(log));
    player.SetLoop(true);
    player.Play();
    // The sequence lasts 20 ms; a third note on proves it wrapped at least twice.
    ASSERT_TRUE(log->WaitFor([](auto& m) { return std::count(m.begin(), m.end(), kOn60) >= 3; }));
    EXPECT_TRUE(player.Playing());
    // Unlike Pause, Stop returns the position to 0.
    player.Stop();
    EXPECT_FALSE(player.Playing());
    EXPECT_DOUBLE_EQ(player.Position(), 0.0);
}

TEST(MidiOutPlayerTest, WithoutASynthesizerTimeRunsAndTheProblemIsKept) {
    // With no sink the player keeps the problem it was given and still advances to the end, 0.03
    // s.
    MidiOutPlayer player(Sequence({{0, kOn60}, {30000, kOff60}}, 30000), nullptr,
                         {PlaybackProblem::Kind::NoOutput, "no MIDI output device"});
    EXPECT_EQ(player.Problem().kind, PlaybackProblem::Kind::NoOutput);
    EXPECT_EQ(player.Problem().detail, "no MIDI output device");
    player.Play();
    ASSERT_TRUE(WaitUntilStopped(player));
    EXPECT_DOUBLE_EQ(player.Position(), 0.03);
}

// A zero-length sequence must end rather than wrap forever, even with loop on.
TEST(MidiOutPlayerTest, AnEmptySequenceEndsAtOnceEvenWhenLooping) {
    MidiOutPlayer player(Sequence({}, 0), nullptr);
    player.SetLoop(true);
    player.Play();
    EXPECT_TRUE(WaitUntilStopped(player));
    EXPECT_DOUBLE_EQ(player.Position(), 0.0);
}

TEST(MidiOutPlayerTest, SampleMusicReadsToTheLengthTheBuildWrote) {
    const auto music = sample::SampleMusicFiles();
    ASSERT_GE(music.size(), 2u);
    for (const sample::SampleMusic& m : music) {
        SCOPED_TRACE(m.name);
        const MidiSequence s = ReadMidiSequence(test::SampleGroupEntry(m.name));
        EXPECT_EQ(s.damage, MidiDamage::None);
        EXPECT_EQ(s.format, m.format);
        EXPECT_EQ(s.tracksRead, m.tracks);
        // The parsed length must match the one the build recorded to within 10 microseconds.
        EXPECT_NEAR(static_cast<double>(s.lengthUs) / 1e6, m.seconds, 1e-5);
        const auto notesOn = std::count_if(s.messages.begin(), s.messages.end(), [](const MidiMessage& msg) {
            // A note on with velocity 0 acts as a note off, so only positive velocities count.
            return (msg.Status() & 0xF0) == 0x90 && msg.Data2() > 0;
        });
        EXPECT_GT(notesOn, 0);
    }
}

#ifdef _WIN32
// Music of the Windows build: the system's synthesizer through winmm. Under
// Wine there may be none: then the player says so and its time still runs.
TEST(WinmmMusicTest, SampleMusicPlaysToItsEndOnTheSystemSynthesizer) {
    const sample::SampleMusic m = sample::SampleMusicFiles().front();
    auto player = CreateMusicPlayer(test::SampleGroupEntry(m.name), "", 0.0);
    EXPECT_NEAR(player->Length(), m.seconds, 1e-5);
    const PlaybackProblem problem = player->Problem();
    // Under Wine there may be no synthesizer; that is allowed only if the problem carries a
    // reason.
    EXPECT_TRUE(problem.kind == PlaybackProblem::Kind::None ||
                (problem.kind == PlaybackProblem::Kind::NoOutput && !problem.detail.empty()))
        << problem.detail;
    // Starts 0.5 s before the end to keep the test short; max keeps the seek at 0 or later for
    // pieces shorter than that.
    player->Seek(std::max(0.0, m.seconds - 0.5));
    player->Play();
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (player->Playing() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(10ms);
    EXPECT_FALSE(player->Playing());
    // Played to its end, the position equals the length.
    EXPECT_NEAR(player->Position(), player->Length(), 1e-9);
}

TEST(WinmmMusicTest, RenderingToWavIsNotAvailableAndSaysSo) {
    std::string error;
    // This build yields no audio from RenderMidi and explains why in error.
    EXPECT_TRUE(RenderMidi(sample::SampleAudioEntry("GRABBAG.MID"), DefaultSoundFontPath(), 44100, error).empty());
    EXPECT_EQ(error, "Converting music to WAV is not available in this build.");
}

TEST(WinmmMusicTest, WhatIsNoMidiFileIsUnplayableWithTheReason) {
    // A VOC sound is no MIDI file; the problem's detail is the reader's NotMidi text.
    auto player = CreateMusicPlayer(sample::SampleAudioEntry("PISTOL.VOC"), "", 0.0);
    EXPECT_EQ(player->Problem().kind, PlaybackProblem::Kind::Unplayable);
    EXPECT_EQ(player->Problem().detail, MidiDamageText(MidiDamage::NotMidi));
}
#endif

}  // namespace
}  // namespace quarvo::media
