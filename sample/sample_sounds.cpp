/*
 * Builds the sample sounds and music in memory. Each generator synthesises PCM samples from fixed
 * formulas and a seeded noise source, or lays MIDI events into Track buffers, and returns a record
 * stating what it wrote. SampleSound::Bytes wraps the samples in a RIFF WAV or a VOC container,
 * and MidiFile joins tracks under an MThd header. The output is the same on every call, so
 * SampleAudioEntry can regenerate a whole list to find one entry by name.
 */
#include "sample_sounds.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace quarvo::sample {

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr double kPi = 3.14159265358979323846;

// Low byte first, `width` bytes of `v`: PutLe(b, 26, 2) appends 0x1A 0x00.
void PutLe(Bytes& b, std::uint32_t v, int width) {
    for (int i = 0; i < width; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// High byte first, as MIDI chunk headers need: PutBe(b, 6, 4) appends 00 00 00 06.
void PutBe(Bytes& b, std::uint32_t v, int width) {
    for (int i = width - 1; i >= 0; --i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put(Bytes& b, std::string_view s) { b.insert(b.end(), s.begin(), s.end()); }

// Deterministic noise in -1..1.
struct Noise {
    std::uint32_t seed;
    // A linear congruential step with 32-bit wraparound. Bits 8..23 of the new seed, 0..65535, map
    // onto -1 up to 65535 / 32768 - 1, just under 1, so one seed always replays one sequence.
    double Next() {
        seed = seed * 1103515245u + 12345u;
        return static_cast<double>((seed >> 8) & 0xFFFF) / 32768.0 - 1.0;
    }
};

// A waveform in -1..1 stored at the sound's width.
int Store(double v, int bits) {
    // Clamped first so that a mix that overshoots cannot wrap. At 8 bits, -1, 0 and 1 become 1,
    // 128 and 255; at 16 bits they become -32767, 0 and 32767.
    v = std::clamp(v, -1.0, 1.0);
    return bits == 8 ? static_cast<int>(std::lround(128 + v * 127)) : static_cast<int>(std::lround(v * 32767));
}

// A decaying burst of noise under a 180 Hz tone: 0.35 s of 8-bit mono in a classic VOC block.
SampleSound Pistol() {
    SampleSound s{"PISTOL.VOC", true, 1, 0, 1, 8, {}};
    // The classic block stores the rate as 256 - 1000000 / rate in one byte.
    const int timeConstant = 256 - 1000000 / 11025;
    // The rate is what the one-byte constant gives back, not 11025. 1000000 / 11025 is 90, so the
    // constant is 166, and 1000000 / 90 is 11111; Bytes then writes 166 again, and a reader's rate
    // matches s.rate.
    s.rate = 1000000 / (256 - timeConstant);
    Noise noise{71};
    // 11111 * 35 / 100 = 3888 frames.
    const int frames = s.rate * 35 / 100;
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / s.rate;
        const double v = std::exp(-t * 18) * (0.7 * noise.Next() + 0.5 * std::sin(2 * kPi * 180 * t));
        s.samples.push_back(Store(v, 8));
    }
    return s;
}

// 1.5 s (33075 frames) of sines at 110 and 111.5 Hz, beating 1.5 times a second under a 0.8 Hz
// swell, in a VOC block 9 at 16 bits. The peak, 0.35 * 1.6 = 0.56, never reaches the clamp.
SampleSound Ambience() {
    SampleSound s{"AMB81B.VOC", true, 9, 22050, 1, 16, {}};
    const int frames = s.rate * 3 / 2;
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / s.rate;
        const double swell = 0.5 + 0.5 * std::sin(2 * kPi * 0.8 * t);
        const double v = 0.35 * swell * (std::sin(2 * kPi * 110 * t) + 0.6 * std::sin(2 * kPi * 111.5 * t));
        s.samples.push_back(Store(v, 16));
    }
    return s;
}

// At the output's own rate, so that what the audio driver is handed can be
// compared with the file sample for sample.
SampleSound JumpLand() {
    SampleSound s{"JUMPLAND.WAV", false, 0, 44100, 1, 16, {}};
    const int frames = s.rate * 3 / 10;
    double phase = 0;
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / s.rate;
        // The phase is summed frame by frame, so the instantaneous pitch is 420 - 900 t, from 420
        // Hz down to about 150 Hz at the last of the 13230 frames. Computing sin(2π(420 - 900 t)
        // t) directly would instead sweep at 420 - 1800 t.
        phase += 2 * kPi * (420 - 900 * t) / s.rate;
        s.samples.push_back(Store(0.8 * std::exp(-t * 9) * std::sin(phase), 16));
    }
    return s;
}

// 0.8 s (17640 frames) of a wobbling creak in stereo 8-bit WAV, moving from the left channel to
// the right.
SampleSound Door() {
    SampleSound s{"DOOR1.WAV", false, 0, 22050, 2, 8, {}};
    const int frames = s.rate * 8 / 10;
    double phase = 0;
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / s.rate;
        phase += 2 * kPi * (90 + 60 * t + 15 * std::sin(2 * kPi * 7 * t)) / s.rate;
        // The amplitude is 0.6 while sin(3 · phase) is positive and 0.24 otherwise.
        const double creak = 0.6 * std::sin(phase) * (std::sin(phase * 3) > 0 ? 1 : 0.4);
        const double pan = t / 0.8;  // from left to right
        // Left then right for each frame, the interleaved order that samples keeps. pan is still
        // just under 1 at the last frame, where t = 17639 / 22050.
        s.samples.push_back(Store(creak * (1 - pan), 8));
        s.samples.push_back(Store(creak * pan, 8));
    }
    return s;
}

// ---- MIDI -----------------------------------------------------------------

struct Track {
    // The track's bytes that follow its MTrk header, delta times included.
    Bytes events;
    // Tick of the last event written; each delta is counted from it.
    std::uint32_t lastTick = 0;

    // Writes tick - lastTick as a MIDI variable-length number: 7 bits a byte, most significant
    // first, with 0x80 on every byte but the last. 200 splits into groups 0x48 and 0x01 and is
    // written 0x81 0x48; 0 is a single 0x00. Ticks must not decrease, as the difference is
    // unsigned.
    void Delta(std::uint32_t tick) {
        std::uint32_t d = tick - lastTick;
        lastTick = tick;
        std::uint8_t groups[5];
        int n = 0;
        do {
            groups[n++] = static_cast<std::uint8_t>(d & 0x7F);
            d >>= 7;
        } while (d);
        while (n-- > 0) events.push_back(static_cast<std::uint8_t>(groups[n] | (n ? 0x80 : 0)));
    }
    void Event(std::uint32_t tick, std::initializer_list<std::uint8_t> bytes) {
        Delta(tick);
        events.insert(events.end(), bytes);
    }
    // Set Tempo meta event: three bytes of microseconds per quarter, high byte first. 500000 is
    // 120 beats a minute.
    void Tempo(std::uint32_t tick, std::uint32_t microsPerQuarter) {
        Event(tick, {0xFF, 0x51, 0x03, static_cast<std::uint8_t>(microsPerQuarter >> 16),
                     static_cast<std::uint8_t>(microsPerQuarter >> 8), static_cast<std::uint8_t>(microsPerQuarter)});
    }
    // End of Track meta event, written last at the tick where the final note ends.
    void End(std::uint32_t tick) { Event(tick, {0xFF, 0x2F, 0x00}); }
};

struct Note {
    std::uint32_t start, length;
    std::uint8_t key;
    std::uint8_t channel = 0;
    std::uint8_t velocity = 96;
};

// Note-ons and note-offs in time order. With `running`, repeated status
// bytes are left out and note-offs are note-ons of velocity 0, as many
// files do.
void AddNotes(Track& track, const std::vector<Note>& notes, bool running) {
    // `note` points into `notes`, which outlives this function's use of events.
    struct Event {
        std::uint32_t tick;
        bool on;
        const Note* note;
    };
    std::vector<Event> events;
    for (const Note& n : notes) {
        events.push_back({n.start, true, &n});
        events.push_back({n.start + n.length, false, &n});
    }
    // At one tick, note-offs sort before note-ons, so a note ending where the next begins is
    // released first. stable_sort keeps the input order among equals.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : !a.on && b.on;
    });
    // -1 matches no status byte, so the first event always writes one.
    int status = -1;
    for (const Event& e : events) {
        // In running mode every event uses 0x90, so the status changes only with the channel. When
        // Stalker's drum notes (channel 9) and line notes (channel 2) alternate, the status byte
        // is written again.
        const int want = (e.on || running ? 0x90 : 0x80) | e.note->channel;
        track.Delta(e.tick);
        if (!running || status != want) track.events.push_back(static_cast<std::uint8_t>(want));
        status = want;
        track.events.push_back(e.note->key);
        // A true note-off carries release velocity 64; a note-on that stands for an off carries 0.
        track.events.push_back(e.on ? e.note->velocity : (running ? 0 : 64));
    }
}

// A Standard MIDI File: MThd with its length 6, the format, track count and ticks per quarter,
// then each track as an MTrk chunk with its byte count, all big-endian.
Bytes MidiFile(int format, int division, const std::vector<Track>& tracks) {
    Bytes b;
    Put(b, "MThd");
    PutBe(b, 6, 4);
    PutBe(b, static_cast<std::uint32_t>(format), 2);
    PutBe(b, static_cast<std::uint32_t>(tracks.size()), 2);
    PutBe(b, static_cast<std::uint32_t>(division), 2);
    for (const Track& t : tracks) {
        Put(b, "MTrk");
        PutBe(b, static_cast<std::uint32_t>(t.events.size()), 4);
        b.insert(b.end(), t.events.begin(), t.events.end());
    }
    return b;
}

// Sixteen beats, the first eight at 120 and the rest at 150 beats a minute:
// 8 x 0.5 s + 8 x 0.4 s.
SampleMusic GrabBag() {
    // 96 ticks per quarter. The tempo change at 8 q ends the 0.5 s beats.
    constexpr std::uint32_t q = 96;
    Track tempo;
    tempo.Tempo(0, 500000);
    // Time signature meta event: 4/4, 24 clocks a click, 8 thirty-seconds a quarter.
    tempo.Event(0, {0xFF, 0x58, 0x04, 4, 2, 24, 8});
    tempo.Tempo(8 * q, 400000);
    tempo.End(16 * q);

    Track melody;
    melody.Event(0, {0xC0, 0});  // piano
    const std::uint8_t tune[] = {60, 64, 67, 72, 71, 67, 64, 62, 60, 62, 64, 65, 67, 69, 71, 72};
    std::vector<Note> notes;
    // Each note leaves an 8-tick gap before the next. The last note is a full beat, so it ends at
    // 16 q together with the track.
    for (std::uint32_t i = 0; i < 16; ++i) notes.push_back({i * q, i == 15 ? q : q - 8, tune[i]});
    AddNotes(melody, notes, false);
    melody.End(16 * q);

    Track bass;
    bass.Event(0, {0xC1, 33});  // finger bass
    std::vector<Note> low;
    const std::uint8_t roots[] = {36, 41, 43, 36};
    // Four roots of four beats each on channel 1 at velocity 100; the last ends at 16 q.
    for (std::uint32_t i = 0; i < 4; ++i) low.push_back({i * 4 * q, 4 * q, roots[i], 1, 100});
    AddNotes(bass, low, false);
    bass.End(16 * q);

    // 8 x 0.5 + 8 x 0.4 = 7.2 s, the sum of the two tempo segments; three tracks in format 1.
    return {"GRABBAG.MID", 1, 3, 8 * 0.5 + 8 * 0.4, MidiFile(1, static_cast<int>(q), {tempo, melody, bass})};
}

// One track (format 0) in running status, a beat on the drum channel under
// a low line: eight beats at 100 a minute.
SampleMusic Stalker() {
    // 120 ticks per quarter at 600000 microseconds a quarter: 100 beats a minute, so eight beats
    // take 4.8 s.
    constexpr std::uint32_t q = 120;
    Track t;
    t.Tempo(0, 600000);
    t.Event(0, {0xC2, 48});  // strings
    std::vector<Note> notes;
    for (std::uint32_t i = 0; i < 8; ++i) {
        // Channel 9 plays key 36 or 38 on each beat and 42 on each off-beat, each a quarter of a
        // beat long. The last note ends at 7 q + 90, before the track's end at 8 q.
        notes.push_back({i * q, q / 4, static_cast<std::uint8_t>(i % 2 ? 38 : 36), 9, 110});
        notes.push_back({i * q + q / 2, q / 4, 42, 9, 90});
    }
    const std::uint8_t keys[] = {45, 48, 52, 50};
    // Four two-beat notes on channel 2, the channel given a program above; they end together at 8
    // q.
    for (std::uint32_t i = 0; i < 4; ++i) notes.push_back({i * 2 * q, 2 * q, keys[i], 2, 80});
    AddNotes(t, notes, true);
    t.End(8 * q);
    return {"STALKER.MID", 0, 1, 8 * 0.6, MidiFile(0, static_cast<int>(q), {t})};
}

}  // namespace

std::vector<std::uint8_t> SampleSound::Bytes() const {
    // Sample bytes: one per value at 8 bits, two at 16. Door's 35280 values give 35280 bytes.
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * static_cast<std::size_t>(bits / 8));
    std::vector<std::uint8_t> b;
    const auto putSamples = [&] {
        // Negative 16-bit values go out in two's complement: -1 becomes 0xFFFFFFFF, and its low
        // two bytes FF FF are written.
        for (int v : samples) PutLe(b, static_cast<std::uint32_t>(v), bits / 8);
    };
    if (!voc) {
        Put(b, "RIFF");
        // The RIFF size counts everything after itself: "WAVE" (4), the fmt chunk (8 + 16), the
        // data header (8) and the samples.
        PutLe(b, 36 + dataBytes, 4);
        Put(b, "WAVE");
        Put(b, "fmt ");
        PutLe(b, 16, 4);
        PutLe(b, 1, 2);
        PutLe(b, static_cast<std::uint32_t>(channels), 2);
        PutLe(b, static_cast<std::uint32_t>(rate), 4);
        // Byte rate and block align; for Door these are 22050 * 2 * 8 / 8 = 44100 and 2.
        PutLe(b, static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
        PutLe(b, static_cast<std::uint32_t>(channels * bits / 8), 2);
        PutLe(b, static_cast<std::uint32_t>(bits), 2);
        Put(b, "data");
        PutLe(b, dataBytes, 4);
        putSamples();
        return b;
    }
    // With the three 2-byte fields after the signature, the header is 26 bytes, the offset written
    // next.
    Put(b, "Creative Voice File\x1A");
    const std::uint32_t version = vocBlock == 9 ? 0x0114 : 0x010A;
    PutLe(b, 26, 2);
    PutLe(b, version, 2);
    // The check word is ~version + 0x1234 kept to 16 bits, so a reader can test it against the
    // version.
    PutLe(b, (~version + 0x1234) & 0xFFFF, 2);
    if (vocBlock == 1) {
        b.push_back(1);
        // The 3-byte block length counts the time constant and codec bytes as well as the samples.
        PutLe(b, dataBytes + 2, 3);
        // Pistol gets 166 back, since its rate was derived from that constant.
        b.push_back(static_cast<std::uint8_t>(256 - 1000000 / rate));
        b.push_back(0);  // 8-bit unsigned
    } else {
        b.push_back(9);
        // Twelve bytes precede the samples in block 9: rate 4, bits 1, channels 1, codec 2 and
        // reserved 4.
        PutLe(b, dataBytes + 12, 3);
        PutLe(b, static_cast<std::uint32_t>(rate), 4);
        b.push_back(static_cast<std::uint8_t>(bits));
        b.push_back(static_cast<std::uint8_t>(channels));
        PutLe(b, bits == 16 ? 4 : 0, 2);  // 16-bit signed or 8-bit unsigned
        PutLe(b, 0, 4);
    }
    putSamples();
    // Block type 0 ends the file.
    b.push_back(0);  // terminator
    return b;
}

std::vector<SampleSound> SampleSounds() { return {Pistol(), JumpLand(), Ambience(), Door()}; }

std::vector<SampleMusic> SampleMusicFiles() { return {GrabBag(), Stalker()}; }

// Each call regenerates every sound and piece of music, searching the sounds first; the first
// entry with a matching name is returned.
std::vector<std::uint8_t> SampleAudioEntry(const std::string& name) {
    for (const SampleSound& s : SampleSounds())
        if (s.name == name) return s.Bytes();
    for (const SampleMusic& m : SampleMusicFiles())
        if (m.name == name) return m.bytes;
    return {};
}

}  // namespace quarvo::sample
