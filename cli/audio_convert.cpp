/*
 * Turns a sound or music entry into a WAV file for convert. A sound goes through the media decoder
 * as it is, while a MIDI entry is first rendered to PCM with a SoundFont and then wrapped as WAV.
 * Both write through ConvertJob::WriteFile, so -o may name a file or standard output.
 */
#include "audio_convert.h"

#include <string>
#include <vector>

#include "convert_command.h"
#include "midi_renderer.h"
#include "sound_decoder.h"
#include "wav_writer.h"
#include "translation.h"

namespace quarvo::cli {

void ConvertSound(ConvertJob& job) {
    std::string error;
    const std::vector<std::uint8_t> wav = media::ConvertSoundToWav(job.Bytes(), job.EntryName(), error);
    if (wav.empty()) {
        job.Damage(TrFormat("%s Nothing written.", error));
        return;
    }
    job.WriteFile(wav);
}

void ConvertMusic(ConvertJob& job) {
    const std::string& font = job.Options().soundFont;
    std::string error;
    const std::vector<std::int16_t> pcm = media::RenderMidi(
        job.Bytes(), font.empty() ? media::DefaultSoundFontPath() : font, kMusicWavRate, error);
    // A build that cannot render music is no fault of the entry, so ConvertFailed ends the run
    // with status 1, not the damaged status 3.
    if (!media::MidiRenderingAvailable()) throw ConvertFailed{job.EntryName() + ": " + error + " Nothing written."};
    if (!error.empty()) {
        job.Damage(TrFormat("%s: %s Nothing written.", job.EntryName(), error));
        return;
    }
    job.WriteFile(media::WriteWav16(pcm, kMusicWavRate, 2));
}

}  // namespace quarvo::cli
