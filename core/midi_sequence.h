#pragma once
// A Standard MIDI File flattened into one timed list of channel messages, for
// playing through a system MIDI synthesizer (which takes messages, not files).
// Tempo changes are applied while reading, so every message carries its time
// in microseconds. System exclusive and meta events are not kept.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace quarvo {

// A channel message as a synthesizer's short message takes it: status in the
// low byte, then the first and second data byte.
struct MidiMessage {
    std::int64_t timeUs = 0;
    std::uint32_t packed = 0;

    std::uint8_t Status() const { return static_cast<std::uint8_t>(packed); }
    std::uint8_t Data1() const { return static_cast<std::uint8_t>(packed >> 8); }
    std::uint8_t Data2() const { return static_cast<std::uint8_t>(packed >> 16); }
};

inline constexpr std::uint32_t PackMidi(std::uint8_t status, std::uint8_t data1, std::uint8_t data2 = 0) {
    return std::uint32_t{status} | std::uint32_t{data1} << 8 | std::uint32_t{data2} << 16;
}

// The first problem met; the messages before it are kept.
enum class MidiDamage {
    None,
    NotMidi,         // no "MThd" header of at least 6 bytes
    TruncatedTrack,  // a track or an event runs past the end of the data
    BadEvent,        // a data byte with no status before it, or an unknown status
};

struct MidiSequence {
    int format = 0;           // 0, 1 or 2 as the header says
    int declaredTracks = 0;   // as the header says
    int tracksRead = 0;       // track chunks actually found
    int division = 0;         // ticks per quarter note; negative: SMPTE frames
    std::vector<MidiMessage> messages;  // by time; the file's order within a time
    std::int64_t lengthUs = 0;          // up to the last event, end of track included
    MidiDamage damage = MidiDamage::None;
};

// Reads a MIDI file held in memory. Never fails: bad input gives a damaged
// result with what was read before the problem. The tracks of all formats
// are merged on one time line.
MidiSequence ReadMidiSequence(std::span<const std::uint8_t> data);

std::string_view MidiDamageText(MidiDamage damage);

// The messages that bring a synthesizer to the state at `timeUs` (state
// before any message at or after that time): each channel's program,
// controllers, pressure and pitch bend as last set before it, so that
// playing can start in the middle.
std::vector<std::uint32_t> MidiChaseMessages(const MidiSequence& sequence, std::int64_t timeUs);

// The index of the first message at or after `timeUs`.
std::size_t MidiFirstMessageAt(const MidiSequence& sequence, std::int64_t timeUs);

}  // namespace quarvo
