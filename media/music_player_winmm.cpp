// Music on Windows: the system's MIDI synthesizer through winmm, as FluidSynth
// is not cross-built (it needs GLib). The SoundFont setting has no effect here.

#include <windows.h>
#include <mmsystem.h>

#include "midi_out_player.h"
#include "music_player.h"

namespace quarvo::media {
namespace {

// A length of -1 makes the first call count the terminating null, so a size of 1 means empty text
// and 0 means the conversion failed. Both give an empty string, and the string is sized without
// the null.
std::string Utf8(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    std::string out(static_cast<std::size_t>(size - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    return out;
}

// Falls back to the numeric code when winmm has no text for it.
std::string MidiOutErrorText(MMRESULT result) {
    wchar_t text[MAXERRORLENGTH] = {};
    if (midiOutGetErrorTextW(result, text, MAXERRORLENGTH) != MMSYSERR_NOERROR) {
        return "MIDI output error " + std::to_string(result);
    }
    return Utf8(text);
}

class WinmmMidiOut : public MidiOut {
public:
    explicit WinmmMidiOut(HMIDIOUT handle) : handle_(handle) {
        // The player's waits are only as fine as the system timer: 1 ms, not 15.6.
        timeBeginPeriod(1);
    }
    // Reset silences any sounding notes before the device closes, and timeEndPeriod pairs with the
    // constructor's timeBeginPeriod.
    ~WinmmMidiOut() override {
        midiOutReset(handle_);
        midiOutClose(handle_);
        timeEndPeriod(1);
    }
    void Send(std::uint32_t message) override { midiOutShortMsg(handle_, message); }

private:
    HMIDIOUT handle_;
};

}  // namespace

std::unique_ptr<MidiOut> OpenSystemMidiOut(std::string& error) {
    if (midiOutGetNumDevs() == 0) {
        error = "no MIDI output device";
        return nullptr;
    }
    HMIDIOUT handle = nullptr;
    // MIDI_MAPPER opens the system's default MIDI output, with no callback.
    const MMRESULT result = midiOutOpen(&handle, MIDI_MAPPER, 0, 0, CALLBACK_NULL);
    if (result != MMSYSERR_NOERROR) {
        error = MidiOutErrorText(result);
        return nullptr;
    }
    return std::make_unique<WinmmMidiOut>(handle);
}

std::unique_ptr<Playback> CreateMusicPlayer(std::vector<std::uint8_t> midi, std::string /*soundFontPath*/,
                                            double /*lengthHint*/) {
    MidiSequence sequence = ReadMidiSequence(midi);
    PlaybackProblem problem;
    std::unique_ptr<MidiOut> out;
    // A file is refused only when it yields no message and has some damage; a damaged file that
    // still yields messages plays as far as it goes. A player is returned either way, with a null
    // output when opening failed.
    if (sequence.messages.empty() && sequence.damage != MidiDamage::None) {
        problem = {PlaybackProblem::Kind::Unplayable, std::string(MidiDamageText(sequence.damage))};
    } else {
        std::string error;
        out = OpenSystemMidiOut(error);
        if (!out) problem = {PlaybackProblem::Kind::NoOutput, error};
    }
    return std::make_unique<MidiOutPlayer>(std::move(sequence), std::move(out), std::move(problem));
}

}  // namespace quarvo::media
