#pragma once
// convert for sounds and music: a VOC or WAV entry to a WAV file (in its own
// encoding when WAV holds it, else 16-bit PCM), a MIDI entry to a WAV file
// rendered with a SoundFont (--soundfont, else the default one).

namespace quarvo::cli {

class ConvertJob;

// The rate a MIDI entry is rendered at.
inline constexpr int kMusicWavRate = 44100;

void ConvertSound(ConvertJob& job);
void ConvertMusic(ConvertJob& job);

}  // namespace quarvo::cli
