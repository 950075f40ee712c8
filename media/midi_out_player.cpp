/*
 * One worker thread, started in the constructor, sends each message of the sequence when its time
 * comes. Play, Pause, Seek and Stop move a time anchor under the same mutex and then wake the
 * thread. All output goes through Send, which tracks the sounding notes per channel and scales
 * volume controllers. This lets Silence switch off exactly what sounds and lets SetVolume rescale
 * what the file set. The position is anchorUs_ plus the steady-clock time since anchorTime_,
 * capped at the length.
 */
#include "midi_out_player.h"

#include <algorithm>
#include <cmath>

namespace quarvo::media {
namespace {

constexpr int kDefaultChannelVolume = 100;  // what a synthesizer starts a channel with

std::uint8_t Byte(int v) { return static_cast<std::uint8_t>(v); }

}  // namespace

MidiOutPlayer::MidiOutPlayer(MidiSequence sequence, std::unique_ptr<MidiOut> out, PlaybackProblem problem)
    : sequence_(std::move(sequence)), out_(std::move(out)), problem_(std::move(problem)) {
    channelVolume_.fill(kDefaultChannelVolume);
    // The thread starts at the end of the body, after the volumes are filled, because Run takes
    // the mutex and reads the whole state.
    thread_ = std::thread([this] { Run(); });
}

MidiOutPlayer::~MidiOutPlayer() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        playing_ = false;
        // Notes still sounding are switched off before the thread is woken to see quit_ and is
        // joined.
        Silence();
    }
    wake_.notify_all();
    thread_.join();
}

std::int64_t MidiOutPlayer::PositionLocked(Clock::time_point now) const {
    if (!playing_) return anchorUs_;
    const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(now - anchorTime_).count();
    // Capped at the length so the clock stops at the end even when the thread wakes late; a
    // negative elapsed time counts as zero.
    return std::min(sequence_.lengthUs, anchorUs_ + std::max<std::int64_t>(elapsed, 0));
}

void MidiOutPlayer::Send(std::uint32_t message) {
    const std::uint8_t status = static_cast<std::uint8_t>(message);
    const int channel = status & 0x0F;
    const int note = (message >> 8) & 0x7F;
    const int value = (message >> 16) & 0x7F;
    switch (status & 0xF0) {
    case 0x90:
        // A note-on with velocity 0 counts as a note-off.
        sounding_[channel].set(note, value != 0);
        break;
    case 0x80:
        sounding_[channel].reset(note);
        break;
    case 0xB0:
        if (note == 7) {
            channelVolume_[channel] = value;
            // The file's value is stored unscaled and the sent value is scaled: 100 at volume 0.5
            // goes out as 50.
            message = PackMidi(status, 7, Byte(std::lround(value * volume_)));
        } else if (note == 121) {
            channelVolume_[channel] = kDefaultChannelVolume;  // reset all controllers
        }
        break;
    default:
        break;
    }
    if (out_) out_->Send(message);
}

void MidiOutPlayer::Silence() {
    for (int ch = 0; ch < 16; ++ch) {
        for (int note = 0; note < 128; ++note) {
            if (sounding_[ch].test(note)) Send(PackMidi(Byte(0x80 | ch), Byte(note), 0));
        }
        // Notes held by the sustain pedal or sent before a seek stop too.
        Send(PackMidi(Byte(0xB0 | ch), 64, 0));
        Send(PackMidi(Byte(0xB0 | ch), 123, 0));
    }
}

void MidiOutPlayer::StartAt(std::int64_t us) {
    Silence();
    // All controllers are reset first, so the chase restores only what the file set before `us`;
    // Send puts each channel's stored volume back to 100.
    for (int ch = 0; ch < 16; ++ch) Send(PackMidi(Byte(0xB0 | ch), 121, 0));
    for (std::uint32_t m : MidiChaseMessages(sequence_, us)) Send(m);
    // A channel the file never set gets the volume scaled too.
    for (int ch = 0; ch < 16; ++ch) Send(PackMidi(Byte(0xB0 | ch), 7, Byte(channelVolume_[ch])));
    anchorUs_ = us;
    anchorTime_ = Clock::now();
    next_ = MidiFirstMessageAt(sequence_, us);
}

void MidiOutPlayer::Run() {
    std::unique_lock lock(mutex_);
    while (!quit_) {
        if (!playing_) {
            wake_.wait(lock);
            continue;
        }
        const auto now = Clock::now();
        const std::int64_t position = PositionLocked(now);
        // Due: everything up to now, as one catch-up if the thread was late.
        while (next_ < sequence_.messages.size() && sequence_.messages[next_].timeUs <= position) {
            Send(sequence_.messages[next_++].packed);
        }
        // The end comes only when every message is sent and the clock has also reached the length,
        // which may lie after the last message.
        if (next_ >= sequence_.messages.size() && position >= sequence_.lengthUs) {
            if (loop_ && sequence_.lengthUs > 0) {
                StartAt(0);
            } else {
                playing_ = false;
                anchorUs_ = sequence_.lengthUs;
                Silence();
            }
            continue;
        }
        const std::int64_t dueUs =
            next_ < sequence_.messages.size() ? sequence_.messages[next_].timeUs : sequence_.lengthUs;
        // Sleeps until the next message is due in anchor time; Play, Pause, Seek or the destructor
        // wake it early, and the loop recomputes.
        wake_.wait_until(lock, anchorTime_ + std::chrono::microseconds(dueUs - anchorUs_));
    }
}

void MidiOutPlayer::Play() {
    {
        std::lock_guard lock(mutex_);
        if (playing_) return;
        // A player left at the end, after finishing or after a seek to the length, starts over
        // from 0.
        StartAt(anchorUs_ >= sequence_.lengthUs ? 0 : anchorUs_);
        playing_ = true;
    }
    wake_.notify_all();
}

void MidiOutPlayer::Pause() {
    {
        std::lock_guard lock(mutex_);
        if (!playing_) return;
        anchorUs_ = PositionLocked(Clock::now());
        playing_ = false;
        Silence();
    }
    wake_.notify_all();
}

void MidiOutPlayer::Stop() {
    {
        std::lock_guard lock(mutex_);
        if (playing_) Silence();
        playing_ = false;
        anchorUs_ = 0;
        // StartAt recomputes next_ on the next Play, so resetting it here only keeps the state
        // tidy.
        next_ = 0;
    }
    wake_.notify_all();
}

void MidiOutPlayer::Seek(double seconds) {
    {
        std::lock_guard lock(mutex_);
        // Clamped to 0..Length, so 90.5 seconds on a 60-second piece becomes 60000000
        // microseconds.
        const auto us = static_cast<std::int64_t>(std::clamp(seconds, 0.0, Length()) * 1e6);
        if (playing_) {
            StartAt(us);
        } else {
            anchorUs_ = us;
        }
    }
    wake_.notify_all();
}

void MidiOutPlayer::SetLoop(bool loop) {
    std::lock_guard lock(mutex_);
    loop_ = loop;
}

void MidiOutPlayer::SetVolume(double volume) {
    std::lock_guard lock(mutex_);
    volume_ = std::clamp(volume, 0.0, 1.0);
    // Resends each channel's stored volume so that Send applies the new scale at once, even while
    // paused.
    for (int ch = 0; ch < 16; ++ch) Send(PackMidi(Byte(0xB0 | ch), 7, Byte(channelVolume_[ch])));
}

bool MidiOutPlayer::Playing() const {
    std::lock_guard lock(mutex_);
    return playing_;
}

double MidiOutPlayer::Position() const {
    std::lock_guard lock(mutex_);
    return static_cast<double>(PositionLocked(Clock::now())) / 1e6;
}

double MidiOutPlayer::Length() const { return static_cast<double>(sequence_.lengthUs) / 1e6; }

PlaybackProblem MidiOutPlayer::Problem() const { return problem_; }

}  // namespace quarvo::media
