/*
 * Plays MIDI by rendering it into a GrowingSource, which the mixer reads through a Voice from
 * AudioOutput. A render thread keeps the rendered end at most kAhead seconds past the voice's
 * position. The playback controls go straight to the voice; the render thread only watches the
 * voice's position and is woken on a seek and on destruction. A renderer that cannot open leaves
 * the source empty and finished, and records the reason as the player's problem. CreateMusicPlayer
 * returns before any rendering is done.
 */
#include "music_player.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "audio_output.h"
#include "midi_renderer.h"

namespace quarvo::media {

namespace {

// Rendered music, growing at its end while the renderer works. Blocks of a
// fixed size, so that what the mixer reads never moves.
class GrowingSource final : public PcmSource {
public:
    static constexpr std::size_t kBlockFrames = 65536;

    explicit GrowingSource(double estimate) : estimate_(estimate) {}
    int SampleRate() const override { return kOutputRate; }
    int Channels() const override { return 2; }
    std::int64_t AvailableFrames() const override { return available_.load(); }
    std::int64_t TotalFrames() const override { return total_.load(); }
    double EstimatedSeconds() const override { return estimate_; }

    // Copies frames from `first` onward, across block edges and never past available_. For
    // example, first 65530 with 10 frames takes 6 from block 0 and 4 from block 1.
    std::size_t Read(std::int64_t first, std::int16_t* out, std::size_t frames) const override {
        std::lock_guard lock(mutex_);
        const std::int64_t available = available_.load();
        std::size_t done = 0;
        while (done < frames && first + static_cast<std::int64_t>(done) < available) {
            const auto at = static_cast<std::size_t>(first) + done;
            const std::size_t block = at / kBlockFrames;
            const std::size_t offset = at % kBlockFrames;
            const std::size_t n = std::min({frames - done, kBlockFrames - offset,
                                            static_cast<std::size_t>(available) - at});
            // A stereo frame is two int16 samples, hence the doubled offsets and counts.
            std::copy_n(blocks_[block].begin() + static_cast<std::ptrdiff_t>(offset * 2), n * 2, out + done * 2);
            done += n;
        }
        return done;
    }

    // The next block to fill, of kBlockFrames frames.
    std::int16_t* Reserve() {
        std::lock_guard lock(mutex_);
        const auto at = static_cast<std::size_t>(available_.load());
        // A block is added only when available_ enters a new one. A block's buffer stays in place
        // as the outer vector grows, so the pointer Reserve returns stays valid while the renderer
        // fills it outside the lock.
        if (at / kBlockFrames >= blocks_.size()) blocks_.emplace_back(kBlockFrames * 2);
        return blocks_[at / kBlockFrames].data() + (at % kBlockFrames) * 2;
    }
    std::size_t RoomInBlock() const { return kBlockFrames - static_cast<std::size_t>(available_.load()) % kBlockFrames; }
    // Frames become visible to Read only after they are written.
    void Commit(std::size_t frames) { available_ += static_cast<std::int64_t>(frames); }
    // total_ stays -1 until rendering ends, then equals the frames rendered.
    void Finish() { total_ = available_.load(); }

private:
    mutable std::mutex mutex_;
    std::vector<std::vector<std::int16_t>> blocks_;
    std::atomic<std::int64_t> available_{0};
    std::atomic<std::int64_t> total_{-1};
    double estimate_;
};

// FluidSynth renders on a thread of its own, staying at most kAhead seconds
// ahead of the voice, so a long piece starts at once and costs memory only
// as far as it is heard (what was rendered stays, for seeking back).
class SynthMusicPlayer final : public Playback {
public:
    static constexpr double kAhead = 20.0;

    SynthMusicPlayer(std::vector<std::uint8_t> midi, std::string soundFont, double lengthHint)
        : source_(std::make_shared<GrowingSource>(lengthHint)) {
        // The voice exists before the thread starts because Run reads voice_->Position().
        voice_ = AudioOutput::Instance().AddVoice(source_);
        thread_ = std::thread([this, midi = std::move(midi), soundFont = std::move(soundFont)] { Run(midi, soundFont); });
    }
    ~SynthMusicPlayer() override {
        {
            std::lock_guard lock(mutex_);
            cancel_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    SynthMusicPlayer(const SynthMusicPlayer&) = delete;
    SynthMusicPlayer& operator=(const SynthMusicPlayer&) = delete;

    void Play() override { voice_->Play(); }
    void Pause() override { voice_->Pause(); }
    void Stop() override { voice_->Stop(); }
    void Seek(double seconds) override {
        voice_->Seek(seconds);
        wake_.notify_all();
    }
    void SetLoop(bool loop) override { voice_->SetLoop(loop); }
    void SetVolume(double volume) override { voice_->SetVolume(volume); }
    bool Playing() const override { return voice_->Playing(); }
    double Position() const override { return voice_->Position(); }
    double Length() const override { return voice_->Length(); }
    PlaybackProblem Problem() const override {
        {
            std::lock_guard lock(mutex_);
            // A renderer failure takes precedence over whatever the voice reports.
            if (problem_.kind != PlaybackProblem::Kind::None) return problem_;
        }
        return voice_->Problem();
    }

private:
    void Run(const std::vector<std::uint8_t>& midi, const std::string& soundFont) {
        std::string error;
        std::unique_ptr<MidiRenderer> renderer = MidiRenderer::Open(midi, soundFont, kOutputRate, error);
        if (!renderer) {
            std::lock_guard lock(mutex_);
            // Open checks the file before loading the font: a font that does
            // not load is the only failure that names it.
            problem_ = error.find("SoundFont") != std::string::npos
                           ? PlaybackProblem{PlaybackProblem::Kind::NoSoundFont, soundFont}
                           : PlaybackProblem{PlaybackProblem::Kind::Unplayable, error};
            // The empty source then reports a total of 0 frames instead of -1.
            source_->Finish();
            return;
        }
        while (!renderer->Finished()) {
            {
                std::unique_lock lock(mutex_);
                // Waits at most 50 ms at a time because the voice's advance sends no notification;
                // the predicate lets rendering go on while the buffer is less than kAhead seconds
                // ahead.
                wake_.wait_for(lock, std::chrono::milliseconds(50), [&] {
                    return cancel_ || static_cast<double>(source_->AvailableFrames()) / kOutputRate <
                                          voice_->Position() + kAhead;
                });
                if (cancel_) return;
                // A timeout with the buffer still far enough ahead goes back to waiting.
                if (static_cast<double>(source_->AvailableFrames()) / kOutputRate >= voice_->Position() + kAhead)
                    continue;
            }
            // At most 4096 frames, and never past the current block, so the pointer from Reserve
            // has room for the whole render.
            const std::size_t room = std::min<std::size_t>(source_->RoomInBlock(), 4096);
            std::int16_t* to = source_->Reserve();
            source_->Commit(renderer->Render(to, room));
        }
        source_->Finish();
    }

    std::shared_ptr<GrowingSource> source_;
    std::shared_ptr<Voice> voice_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool cancel_ = false;
    PlaybackProblem problem_;
    std::thread thread_;
};

}  // namespace

std::unique_ptr<Playback> CreateMusicPlayer(std::vector<std::uint8_t> midi, std::string soundFontPath,
                                            double lengthHint) {
    return std::make_unique<SynthMusicPlayer>(std::move(midi), std::move(soundFontPath), lengthHint);
}

}  // namespace quarvo::media
