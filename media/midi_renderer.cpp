#include "midi_renderer.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "midi_info.h"

#if QUARVO_HAVE_FLUIDSYNTH
#include <fluidsynth.h>
#endif

#include "text_lookup.h"

namespace quarvo::media {

std::string DefaultSoundFontPath() {
#ifdef _WIN32
    return {};
#else
    // The package's own file first; the alternatives link names whatever
    // General MIDI font the system prefers when that one is gone.
    for (const char* path : {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2"}) {
        std::error_code ignored;
        if (std::filesystem::is_regular_file(path, ignored)) return path;
    }
    return "/usr/share/sounds/sf2/TimGM6mb.sf2";
#endif
}

#if QUARVO_HAVE_FLUIDSYNTH

namespace {

// After the last event the notes ring on for this long at most.
constexpr double kMaxReleaseSeconds = 3.0;

void QuietLog(int, const char*, void*) {}

class FluidRenderer final : public MidiRenderer {
public:
    explicit FluidRenderer(int sampleRate) : rate_(sampleRate) {
        // The synthesizer's own messages are not the user's concern: a font
        // that does not load is reported by the caller, presets missing from
        // a font do no harm.
        fluid_set_log_function(FLUID_ERR, QuietLog, nullptr);
        fluid_set_log_function(FLUID_WARN, QuietLog, nullptr);
        fluid_set_log_function(FLUID_INFO, QuietLog, nullptr);
        fluid_set_log_function(FLUID_DBG, QuietLog, nullptr);
        settings_ = new_fluid_settings();
        fluid_settings_setnum(settings_, "synth.sample-rate", sampleRate);
        // The player advances with the samples rendered, not the clock, so
        // that rendering may run ahead of real time.
        fluid_settings_setstr(settings_, "player.timing-source", "sample");
        fluid_settings_setint(settings_, "synth.lock-memory", 0);
        synth_ = new_fluid_synth(settings_);
    }
    ~FluidRenderer() override {
        if (player_) {
            fluid_player_stop(player_);
            delete_fluid_player(player_);
        }
        if (synth_) delete_fluid_synth(synth_);
        if (settings_) delete_fluid_settings(settings_);
    }
    FluidRenderer(const FluidRenderer&) = delete;
    FluidRenderer& operator=(const FluidRenderer&) = delete;

    bool Load(std::span<const std::uint8_t> midi, const std::string& soundFont, std::string& error) {
        if (!synth_) {
            error = LookUpText(QN_("The synthesizer could not be started."));
            return false;
        }
        if (soundFont.empty() || fluid_synth_sfload(synth_, soundFont.c_str(), 1) == FLUID_FAILED) {
            error = FillPlaceholder(LookUpText(QN_("The SoundFont %1 could not be loaded.")), soundFont);
            return false;
        }
        player_ = new_fluid_player(synth_);
        // The player copies the bytes.
        if (!player_ || fluid_player_add_mem(player_, midi.data(), midi.size()) != FLUID_OK ||
            fluid_player_play(player_) != FLUID_OK) {
            error = LookUpText(QN_("The synthesizer refused the file."));
            return false;
        }
        return true;
    }

    // The player keeps going until every voice has fallen silent, which
    // with some instruments is many seconds after the last note: the end is
    // the last event plus kMaxReleaseSeconds at most.
    void SetLength(double seconds) { limit_ = static_cast<std::size_t>((seconds + kMaxReleaseSeconds) * rate_); }

    std::size_t Render(std::int16_t* out, std::size_t frames) override {
        std::size_t done = 0;
        while (done < frames && !finished_) {
            if (rendered_ >= limit_ || (fluid_player_get_status(player_) != FLUID_PLAYER_PLAYING &&
                                        fluid_synth_get_active_voice_count(synth_) == 0)) {
                finished_ = true;
                break;
            }
            // Small steps, so that the end is seen close to when it comes.
            const std::size_t step = std::min<std::size_t>({frames - done, 512, limit_ - rendered_});
            std::int16_t* at = out + 2 * done;
            if (fluid_synth_write_s16(synth_, static_cast<int>(step), at, 0, 2, at, 1, 2) != FLUID_OK) {
                finished_ = true;
                break;
            }
            rendered_ += step;
            done += step;
        }
        return done;
    }

    bool Finished() const override { return finished_; }
    int SampleRate() const override { return rate_; }

private:
    int rate_;
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    fluid_player_t* player_ = nullptr;
    std::size_t rendered_ = 0;
    std::size_t limit_ = 0;
    bool finished_ = false;
};

}  // namespace

std::unique_ptr<MidiRenderer> MidiRenderer::Open(std::span<const std::uint8_t> midi, const std::string& soundFontPath,
                                                 int sampleRate, std::string& error) {
    // The file is checked here, before the synthesizer sees it: FluidSynth
    // only says at play time that it could not parse it.
    const std::optional<MidiInfo> info = ReadMidiInfo(midi, error);
    if (!info) return nullptr;
    auto renderer = std::make_unique<FluidRenderer>(sampleRate);
    if (!renderer->Load(midi, soundFontPath, error)) return nullptr;
    renderer->SetLength(info->seconds);
    return renderer;
}

#else

std::unique_ptr<MidiRenderer> MidiRenderer::Open(std::span<const std::uint8_t>, const std::string&, int,
                                                 std::string& error) {
    error = LookUpText(QN_("Converting music to WAV is not available in this build."));
    return nullptr;
}

#endif

bool MidiRenderingAvailable() {
#if QUARVO_HAVE_FLUIDSYNTH
    return true;
#else
    return false;
#endif
}

std::vector<std::int16_t> RenderMidi(std::span<const std::uint8_t> midi, const std::string& soundFontPath,
                                     int sampleRate, std::string& error) {
    std::unique_ptr<MidiRenderer> renderer = MidiRenderer::Open(midi, soundFontPath, sampleRate, error);
    if (!renderer) return {};
    std::vector<std::int16_t> pcm;
    constexpr std::size_t kChunk = 8192;
    while (!renderer->Finished()) {
        const std::size_t at = pcm.size();
        pcm.resize(at + 2 * kChunk);
        const std::size_t got = renderer->Render(pcm.data() + at, kChunk);
        pcm.resize(at + 2 * got);
    }
    return pcm;
}

}  // namespace quarvo::media
