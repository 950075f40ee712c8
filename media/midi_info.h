#pragma once
// What a Standard MIDI File says about itself, read without a synthesizer:
// the header's format and track count and the playing length from the
// tempo map. Standard library only.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace quarvo::media {

struct MidiInfo {
    int format = 0;         // 0, 1 or 2
    int tracks = 0;         // track chunks the header announces
    int division = 0;       // the header's time division word
    double seconds = 0.0;   // from the start to the last event, by the tempo map
};

// nullopt and `error` set (the reason alone) when the bytes are no MIDI file.
// Tracks that run past the end are read as far as they go.
std::optional<MidiInfo> ReadMidiInfo(std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace quarvo::media
