#pragma once
// The sample group's sounds and music, made here rather than kept as files:
// VOC and WAV entries with the samples they hold, and small MIDI files with
// the length their notes add up to. The tests decode the group's entries
// and compare them with what these functions say was written.

#include <cstdint>
#include <string>
#include <vector>

namespace quarvo::sample {

struct SampleSound {
    std::string name;
    bool voc = false;            // a VOC file; a WAV file otherwise
    int vocBlock = 0;            // the VOC sound block: 1 (classic) or 9 (with its own rate and width)
    int rate = 0;                // frames per second as the file states it
    int channels = 1;
    int bits = 8;                // 8: unsigned bytes; 16: signed little-endian
    std::vector<int> samples;    // interleaved, as stored (0-255 for 8 bits)
    std::vector<std::uint8_t> Bytes() const;
};

struct SampleMusic {
    std::string name;
    int format = 0;
    int tracks = 0;
    double seconds = 0.0;        // the notes' length by the file's tempo changes
    std::vector<std::uint8_t> bytes;
};

std::vector<SampleSound> SampleSounds();
std::vector<SampleMusic> SampleMusicFiles();

// An entry of either list by name, as the group holds it ({} for no such name).
std::vector<std::uint8_t> SampleAudioEntry(const std::string& name);

}  // namespace quarvo::sample
