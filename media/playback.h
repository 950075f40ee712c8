#pragma once
// One sound or piece of music being played for one viewer: what the
// viewer's controls drive. Sounds are voices of the shared output's mixer
// (audio_output.h); music is a MusicPlayer, whose back end may differ by
// platform (music_player.h).

#include <string>

namespace quarvo::media {

struct PlaybackProblem {
    enum class Kind {
        None,
        NoOutput,      // no audio device: detail is the driver's reason
        NoSoundFont,   // detail is the SoundFont's path
        Unplayable,    // the synthesizer refused the file: detail is its reason
    };
    Kind kind = Kind::None;
    std::string detail;
};

class Playback {
public:
    virtual ~Playback() = default;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;                  // paused, back at the start
    virtual void Seek(double seconds) = 0;    // clamped to the length
    virtual void SetLoop(bool loop) = 0;      // at the end, go on from the start
    virtual void SetVolume(double volume) = 0;  // 0 to 1
    virtual bool Playing() const = 0;         // false once the end is reached without Loop
    virtual double Position() const = 0;      // seconds
    virtual double Length() const = 0;        // seconds; for music, may grow while it renders
    // Why nothing can be heard, once known; the viewer words it.
    virtual PlaybackProblem Problem() const = 0;
};

}  // namespace quarvo::media
