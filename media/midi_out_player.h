#pragma once
// Music played by sending a MIDI file's messages, on time, to a synthesizer
// that takes them one by one (Windows' own through winmm). A thread of the
// player waits for each message's time; pausing, seeking and the end silence
// the notes that sound, and playing from the middle first restores each
// channel's program and controllers. Volume scales the channels' volume
// controller, as a synthesizer without a master volume still obeys that.

#include <array>
#include <bitset>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "midi_sequence.h"
#include "playback.h"

namespace quarvo::media {

class MidiOut {
public:
    virtual ~MidiOut() = default;
    // One channel message, packed as MidiMessage::packed.
    virtual void Send(std::uint32_t message) = 0;
};

class MidiOutPlayer : public Playback {
public:
    // `out` may be null (no synthesizer): time still runs, so the viewer's
    // position and controls work, and `problem` says why nothing is heard.
    MidiOutPlayer(MidiSequence sequence, std::unique_ptr<MidiOut> out, PlaybackProblem problem = {});
    ~MidiOutPlayer() override;

    void Play() override;
    void Pause() override;
    void Stop() override;
    void Seek(double seconds) override;
    void SetLoop(bool loop) override;
    void SetVolume(double volume) override;
    bool Playing() const override;
    double Position() const override;
    double Length() const override;
    PlaybackProblem Problem() const override;

private:
    using Clock = std::chrono::steady_clock;

    void Run();
    std::int64_t PositionLocked(Clock::time_point now) const;
    void Send(std::uint32_t message);  // through the volume and note bookkeeping
    void Silence();
    void StartAt(std::int64_t us);     // chase, then play from `us`

    const MidiSequence sequence_;
    const std::unique_ptr<MidiOut> out_;
    const PlaybackProblem problem_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool quit_ = false;
    bool playing_ = false;
    bool loop_ = false;
    double volume_ = 1.0;
    std::int64_t anchorUs_ = 0;         // the position at anchorTime_ (the position itself while paused)
    Clock::time_point anchorTime_;
    std::size_t next_ = 0;              // the next message to send
    std::array<std::bitset<128>, 16> sounding_;
    std::array<int, 16> channelVolume_;  // as the file set it, before scaling
    std::thread thread_;                 // last: started once the rest is set up
};

// The system's synthesizer (Windows: the MIDI mapper through winmm); null
// and `error` set when there is none.
std::unique_ptr<MidiOut> OpenSystemMidiOut(std::string& error);

}  // namespace quarvo::media
