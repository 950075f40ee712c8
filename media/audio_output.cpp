/*
 * Provides the program's shared audio output: a mixer that sums every playing voice into 16-bit
 * stereo at kOutputRate, driven by the SDL2 device callback when SDL2 is built in, or by Render in
 * tests. AudioOutput::State holds the voice list, the device status and scratch buffers behind one
 * mutex; the callback holds it for a whole block, and each Voice method takes it before touching
 * its Impl. AddVoice puts a shared Impl into the list, and the Voice's destructor takes it out
 * again. DecodedSource presents a fully decoded sound as a PcmSource.
 */
#include "audio_output.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#if QUARVO_HAVE_SDL2
#define SDL_MAIN_HANDLED
#include <SDL.h>
#endif

#include "text_lookup.h"

namespace quarvo::media {

namespace {

class DecodedSource final : public PcmSource {
public:
    explicit DecodedSource(std::shared_ptr<const DecodedSound> sound) : sound_(std::move(sound)) {}
    int SampleRate() const override { return sound_->sampleRate; }
    int Channels() const override { return sound_->channels; }
    std::int64_t AvailableFrames() const override { return sound_->Frames(); }
    std::int64_t TotalFrames() const override { return sound_->Frames(); }
    // Copies no more than the frames left after `first`, and nothing for a start outside [0,
    // total). E.g. total 100, first 90, frames 20 copies 10 frames, that is 10 times channels
    // samples.
    std::size_t Read(std::int64_t first, std::int16_t* out, std::size_t frames) const override {
        const std::int64_t total = sound_->Frames();
        if (first < 0 || first >= total) return 0;
        const auto n = static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(frames), total - first));
        const auto channels = static_cast<std::size_t>(sound_->channels);
        std::copy_n(sound_->samples.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(first) * channels),
                    n * channels, out);
        return n;
    }

private:
    std::shared_ptr<const DecodedSound> sound_;
};

}  // namespace

std::shared_ptr<PcmSource> SourceFor(std::shared_ptr<const DecodedSound> sound) {
    return std::make_shared<DecodedSource>(std::move(sound));
}

// A voice's state lives with the output, guarded by its one mutex, which the
// mixer holds for the length of one callback.
struct Voice::Impl {
    // Lets each Voice lock the output's mutex and remove itself from the voice list.
    AudioOutput::State* output = nullptr;
    std::shared_ptr<PcmSource> source;
    // Fractional, because a voice at another rate moves by `step` source frames per output frame.
    double position = 0.0;  // in source frames
    double volume = 1.0;
    bool playing = false;
    bool loop = false;
};

struct AudioOutput::State {
    mutable std::mutex mutex;
    std::vector<std::shared_ptr<Voice::Impl>> voices;
    std::string failure;
    std::string driver;
    bool open = false;
    // Tells "never tried" apart from "failed", so Problem reports nothing before any Open.
    bool tried = false;  // an open was attempted
#if QUARVO_HAVE_SDL2
    SDL_AudioDeviceID device = 0;
#endif
    // Kept between blocks: mix holds 32-bit interleaved sums so that several voices may pass the
    // 16-bit range before Clip; block holds the source frames read for one chunk.
    std::vector<std::int32_t> mix;
    std::vector<std::int16_t> block;

    void Mix(std::int16_t* out, std::size_t frames);
    void MixVoice(Voice::Impl& voice, std::size_t frames);
};

namespace {

std::int16_t Clip(std::int32_t v) {
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(v, -32768, 32767));
}

}  // namespace

void AudioOutput::State::Mix(std::int16_t* out, std::size_t frames) {
    // Zeroed for each block, so a block with no playing voice comes out silent.
    mix.assign(frames * 2, 0);
    for (const auto& voice : voices)
        if (voice->playing) MixVoice(*voice, frames);
    // Saturates each sum, e.g. two voices at 30000 sum to 60000, written as 32767.
    for (std::size_t i = 0; i < frames * 2; ++i) out[i] = Clip(mix[i]);
}

// Adds one voice's next `frames` output frames to the mix, resampled from its
// own rate by linear interpolation (none when the rates agree). A source
// still growing keeps the voice waiting at its end; a finished one ends the
// voice or, with Loop, goes on from the start.
void AudioOutput::State::MixVoice(Voice::Impl& voice, std::size_t frames) {
    PcmSource& source = *voice.source;
    const int channels = source.Channels();
    // A 22050 Hz source gives 0.5, so each source frame spans two output frames.
    const double step = static_cast<double>(source.SampleRate()) / kOutputRate;
    const double gain = voice.volume;
    std::size_t done = 0;
    while (done < frames && voice.playing) {
        const std::int64_t total = source.TotalFrames();
        // While the total is unknown, the playable end is what has been rendered so far.
        const std::int64_t end = total >= 0 ? total : source.AvailableFrames();
        if (voice.position >= static_cast<double>(end)) {
            // Leaves the rest of this block silent for the voice without stopping it, so it goes
            // on once more frames arrive.
            if (total < 0) break;  // still rendering: wait for it
            // A source of zero frames does not loop, since position 0 would stay at its end and
            // this loop would never finish.
            if (voice.loop && total > 0) {
                voice.position = 0.0;
                continue;
            }
            voice.playing = false;
            // Clamped to the end, so Position reports the exact length and Play starts again from
            // zero.
            voice.position = static_cast<double>(total);
            break;
        }
        std::size_t n = std::min<std::size_t>(frames - done, 1024);
        // Chunks of at most 1024 output frames that stop at the end: position 90.0, end 100 and
        // step 0.5 allow ceil(20) = 20 frames.
        n = std::min(n, static_cast<std::size_t>(std::ceil((static_cast<double>(end) - voice.position) / step)));
        if (n == 0) n = 1;
        const auto first = static_cast<std::int64_t>(voice.position);
        // The source frames this chunk needs: from the one under the position to the one after the
        // last output frame's, for interpolation, capped at end - 1. Position 10.25, step 0.5, n 4
        // reads frames 10 to 12.
        const auto last = static_cast<std::int64_t>(voice.position + step * static_cast<double>(n - 1)) + 1;
        const auto wanted = static_cast<std::size_t>(std::min(last, end - 1) - first + 1);
        block.resize(wanted * static_cast<std::size_t>(channels));
        const std::size_t got = source.Read(first, block.data(), wanted);
        // A read of nothing stops this voice for the block rather than indexing an empty buffer.
        if (got == 0) break;
        for (std::size_t j = 0; j < n; ++j) {
            const double at = voice.position + step * static_cast<double>(j) - static_cast<double>(first);
            // Both neighbours are clamped to the frames actually read, so a short read repeats the
            // last frame.
            const auto k = std::min(static_cast<std::size_t>(at), got - 1);
            const std::size_t k1 = std::min(k + 1, got - 1);
            const double frac = at - static_cast<double>(k);
            for (int c = 0; c < 2; ++c) {
                // Mono goes to both sides; beyond two channels the first two play.
                const int from = channels == 1 ? 0 : c;
                const double a = block[k * static_cast<std::size_t>(channels) + static_cast<std::size_t>(from)];
                const double b = block[k1 * static_cast<std::size_t>(channels) + static_cast<std::size_t>(from)];
                // At 10.25 with first 10, k is 0 and frac 0.25, giving a + 0.25 * (b - a) before
                // the gain.
                const double value = (frac > 0 ? a + (b - a) * frac : a) * gain;
                mix[(done + j) * 2 + static_cast<std::size_t>(c)] += static_cast<std::int32_t>(std::lround(value));
            }
        }
        // Keeps the fractional part for the next chunk or block.
        voice.position += step * static_cast<double>(n);
        done += n;
    }
}

#if QUARVO_HAVE_SDL2
namespace {

void Callback(void* user, Uint8* stream, int length) {
    auto* state = static_cast<AudioOutput::State*>(user);
    std::lock_guard lock(state->mutex);
    // `length` is in bytes; a stereo 16-bit frame is 4 bytes, so 4096 bytes mix 1024 frames.
    state->Mix(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(length) / 4);
}

}  // namespace
#endif

AudioOutput::AudioOutput() : state_(std::make_unique<State>()) {}

AudioOutput::~AudioOutput() { Close(); }

// Built on first use and destroyed at program exit, when the destructor closes the device.
AudioOutput& AudioOutput::Instance() {
    static AudioOutput output;
    return output;
}

bool AudioOutput::Open() {
    std::lock_guard lock(state_->mutex);
    // Later calls after a success do nothing; a failure leaves `open` false, so the next call
    // tries again.
    if (state_->open) return true;
    state_->tried = true;
#if QUARVO_HAVE_SDL2
    // The program handles its own signals.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        state_->failure = SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kOutputRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = Callback;
    want.userdata = state_.get();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the device wants.
    state_->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    // On failure the audio subsystem is shut again, so each retry pairs its own init with a quit.
    if (state_->device == 0) {
        state_->failure = SDL_GetError();
        if (state_->failure.empty()) state_->failure = LookUpText(QN_("the audio device could not be opened"));
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    state_->driver = driver ? driver : "";
    state_->failure.clear();
    state_->open = true;
    // An SDL device opens paused; unpausing starts the callbacks.
    SDL_PauseAudioDevice(state_->device, 0);
    return true;
#else
    state_->failure = LookUpText(QN_("this build of Quarvo has no audio output"));
    return false;
#endif
}

std::string AudioOutput::FailureReason() const {
    std::lock_guard lock(state_->mutex);
    return state_->failure;
}

std::string AudioOutput::DriverName() const {
    std::lock_guard lock(state_->mutex);
    return state_->driver;
}

std::shared_ptr<Voice> AudioOutput::AddVoice(std::shared_ptr<PcmSource> source) {
    auto impl = std::make_shared<Voice::Impl>();
    impl->output = state_.get();
    impl->source = std::move(source);
    std::lock_guard lock(state_->mutex);
    state_->voices.push_back(impl);
    // The list and the returned Voice share one Impl, which starts paused at position 0.
    return std::make_shared<Voice>(std::move(impl));
}

std::size_t AudioOutput::VoiceCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->voices.size();
}

void AudioOutput::Close() {
#if QUARVO_HAVE_SDL2
    bool wasOpen = false;
    {
        std::lock_guard lock(state_->mutex);
        // Cleared under the lock, so Problem and a later Open see the device as closed before it
        // is.
        wasOpen = state_->open;
        state_->open = false;
    }
    // Closing waits for a running callback, which takes the mutex.
    if (wasOpen) {
        SDL_CloseAudioDevice(state_->device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
#endif
}

void AudioOutput::Render(std::int16_t* out, std::size_t frames) {
    std::lock_guard lock(state_->mutex);
    state_->Mix(out, frames);
}

Voice::Voice(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Erasing under the lock means the mixer never reaches this voice once its Voice is gone.
Voice::~Voice() {
    std::lock_guard lock(impl_->output->mutex);
    std::erase(impl_->output->voices, impl_);
}

void Voice::Play() {
    std::lock_guard lock(impl_->output->mutex);
    const std::int64_t total = impl_->source->TotalFrames();
    // Play at the end starts again from the beginning.
    if (total >= 0 && impl_->position >= static_cast<double>(total)) impl_->position = 0.0;
    impl_->playing = true;
}

void Voice::Pause() {
    std::lock_guard lock(impl_->output->mutex);
    impl_->playing = false;
}

void Voice::Stop() {
    std::lock_guard lock(impl_->output->mutex);
    impl_->playing = false;
    impl_->position = 0.0;
}

// Clamps to [0, total frames]; while the total is unknown, the limit is the larger of the
// estimated length and the rendered frames, so a seek may land past what exists and the mixer
// waits there.
void Voice::Seek(double seconds) {
    std::lock_guard lock(impl_->output->mutex);
    const double rate = impl_->source->SampleRate();
    const std::int64_t total = impl_->source->TotalFrames();
    double frames = std::max(0.0, seconds * rate);
    if (total >= 0) frames = std::min(frames, static_cast<double>(total));
    else frames = std::min(frames, std::max(impl_->source->EstimatedSeconds() * rate,
                                            static_cast<double>(impl_->source->AvailableFrames())));
    impl_->position = frames;
}

void Voice::SetLoop(bool loop) {
    std::lock_guard lock(impl_->output->mutex);
    impl_->loop = loop;
}

void Voice::SetVolume(double volume) {
    std::lock_guard lock(impl_->output->mutex);
    impl_->volume = std::clamp(volume, 0.0, 1.0);
}

bool Voice::Playing() const {
    std::lock_guard lock(impl_->output->mutex);
    return impl_->playing;
}

double Voice::Position() const {
    std::lock_guard lock(impl_->output->mutex);
    // The position is kept in source frames, so dividing by the source's rate gives seconds.
    return impl_->position / impl_->source->SampleRate();
}

double Voice::Length() const {
    const PcmSource& source = *impl_->source;
    const double rate = source.SampleRate();
    const std::int64_t total = source.TotalFrames();
    if (total >= 0) return static_cast<double>(total) / rate;
    // Before the total is known the estimate counts, unless more than that has already been
    // rendered.
    return std::max(source.EstimatedSeconds(), static_cast<double>(source.AvailableFrames()) / rate);
}

PlaybackProblem Voice::Problem() const {
    std::lock_guard lock(impl_->output->mutex);
    // Reports nothing while the device is open or before any Open was tried; otherwise it carries
    // the stored failure reason.
    if (impl_->output->open || !impl_->output->tried) return {};
    return {PlaybackProblem::Kind::NoOutput, impl_->output->failure};
}

}  // namespace quarvo::media
