#pragma once
// The one audio output of the program: an SDL2 device opened on first use,
// stereo 16-bit at kOutputRate, fed by a mixer of voices so that several
// viewers sound at once. Each voice plays a PCM source at its own rate
// (resampled on the fly) with its own play/pause, position, loop and volume.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "decoded_sound.h"
#include "playback.h"

namespace quarvo::media {

inline constexpr int kOutputRate = 44100;

// PCM a voice reads from the mixer's thread. A source may still be growing
// (music being rendered): AvailableFrames rises until TotalFrames is known.
class PcmSource {
public:
    virtual ~PcmSource() = default;
    virtual int SampleRate() const = 0;
    virtual int Channels() const = 0;
    virtual std::int64_t AvailableFrames() const = 0;
    virtual std::int64_t TotalFrames() const = 0;   // -1 while not known
    virtual double EstimatedSeconds() const { return 0.0; }  // the length before it is known
    // Copies up to `frames` interleaved frames from `first`; returns the
    // number copied (fewer at the available end).
    virtual std::size_t Read(std::int64_t first, std::int16_t* out, std::size_t frames) const = 0;
};

std::shared_ptr<PcmSource> SourceFor(std::shared_ptr<const DecodedSound> sound);

class Voice;

class AudioOutput {
public:
    static AudioOutput& Instance();

    // Opens the device when it is not open yet; false when there is none,
    // with the driver's reason in FailureReason. A failed open is tried again
    // on the next call.
    bool Open();
    std::string FailureReason() const;
    std::string DriverName() const;  // "" before a successful open

    // A new voice over `source`, paused at the start. It stays in the mixer
    // until the last shared_ptr to it goes (then it falls silent at once).
    std::shared_ptr<Voice> AddVoice(std::shared_ptr<PcmSource> source);
    std::size_t VoiceCount() const;

    // Closes the device (end of the program, tests). The voices stay, silent
    // until the device is opened again.
    void Close();

    // Mixes the next `frames` stereo frames into `out` as the device does;
    // for the tests of the mixer, with no device open.
    void Render(std::int16_t* out, std::size_t frames);

    struct State;
private:
    AudioOutput();
    ~AudioOutput();
    std::unique_ptr<State> state_;
};

class Voice : public Playback {
public:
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
    ~Voice() override;

    struct Impl;
    explicit Voice(std::shared_ptr<Impl> impl);
private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace quarvo::media
