// MIDI files flattened into timed channel messages: tempo, running status,
// merged tracks, damaged input, and the state chased for playing from the
// middle.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "midi_sequence.h"

namespace quarvo {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the low width bytes of v, most significant first: PutBe(b, 6, 4) appends 00 00 00 06.
void PutBe(Bytes& b, std::uint32_t v, int width) {
    for (int i = width - 1; i >= 0; --i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Builds a variable-length quantity: seven bits a byte, with the high bit set on every byte but
// the last. It starts from the lowest group and inserts higher groups in front, so 240 gives 0x70,
// then 1 is left and 0x81 goes in front, giving 81 70. Zero gives the single byte 00.
Bytes Vlq(std::uint32_t v) {
    Bytes out{static_cast<std::uint8_t>(v & 0x7F)};
    while (v >>= 7) out.insert(out.begin(), static_cast<std::uint8_t>(0x80 | (v & 0x7F)));
    return out;
}

// A track's events: each a delta time and the bytes after it.
struct Ev {
    std::uint32_t delta;
    // Holds the status byte only when the event does not rely on running status.
    Bytes bytes;
};

// Writes each delta as a variable-length quantity before its bytes and adds the end-of-track meta
// event at delta 0 unless endOfTrack is false. The chunk length is the body size, big-endian.
Bytes Track(const std::vector<Ev>& events, bool endOfTrack = true) {
    Bytes body;
    for (const Ev& e : events) {
        const Bytes d = Vlq(e.delta);
        body.insert(body.end(), d.begin(), d.end());
        body.insert(body.end(), e.bytes.begin(), e.bytes.end());
    }
    if (endOfTrack) body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});
    Bytes chunk{'M', 'T', 'r', 'k'};
    PutBe(chunk, static_cast<std::uint32_t>(body.size()), 4);
    chunk.insert(chunk.end(), body.begin(), body.end());
    return chunk;
}

// Writes a header chunk of length 6 with the format, a track count taken from tracks.size() and
// the division, then the track chunks as given. Callers may append more chunks after it.
Bytes Midi(int format, int division, const std::vector<Bytes>& tracks) {
    Bytes b{'M', 'T', 'h', 'd'};
    PutBe(b, 6, 4);
    PutBe(b, static_cast<std::uint32_t>(format), 2);
    PutBe(b, static_cast<std::uint32_t>(tracks.size()), 2);
    PutBe(b, static_cast<std::uint32_t>(division), 2);
    for (const Bytes& t : tracks) b.insert(b.end(), t.begin(), t.end());
    return b;
}

const Bytes kTempo250ms = {0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90};  // 250,000 us a quarter

// Pairs a message's time with its packed bytes so a whole sequence compares in one EXPECT_EQ.
// PrintTo below lets gtest show mismatches as a time and a hex word.
struct Timed {
    std::int64_t us;
    std::uint32_t packed;
    bool operator==(const Timed&) const = default;
};

std::vector<Timed> Flat(const MidiSequence& s) {
    std::vector<Timed> out;
    for (const MidiMessage& m : s.messages) out.push_back({m.timeUs, m.packed});
    return out;
}

void PrintTo(const Timed& t, std::ostream* os) { *os << t.us << "us:" << std::hex << t.packed; }

TEST(MidiSequenceTest, FormatZeroWithRunningStatusAndTempoChangeGivesMessagesInMicroseconds) {
    // 96 ticks a quarter at the default 500,000 us, then 250,000 us from tick 192.
    const Bytes data = Midi(0, 96, {Track({
        {0, {0xC0, 5}},                 // program: one data byte
        {0, {0x90, 60, 100}},
        {96, {62, 90}},                 // running status: another note on
        {96, {0x80, 60, 0}},
        {0, kTempo250ms},
        {96, {62, 0}},                  // running status after a meta event is not kept...
    })});
    // This first file is read only for its damage.
    const MidiSequence seq = ReadMidiSequence(data);
    // ...so the last event is a data byte without status.
    EXPECT_EQ(seq.damage, MidiDamage::BadEvent);

    const Bytes good = Midi(0, 96, {Track({
        {0, {0xC0, 5}},
        {0, {0x90, 60, 100}},
        {96, {62, 90}},
        {96, {0x80, 60, 0}},
        {0, kTempo250ms},
        {96, {0x80, 62, 0}},
        {48, {0xE0, 0x00, 0x40}},
    })});
    const MidiSequence s = ReadMidiSequence(good);
    EXPECT_EQ(s.damage, MidiDamage::None);
    EXPECT_EQ(s.format, 0);
    EXPECT_EQ(s.declaredTracks, 1);
    EXPECT_EQ(s.tracksRead, 1);
    EXPECT_EQ(s.division, 96);
    // At 96 ticks a quarter and 500,000 us, tick 96 is 500,000 and tick 192 is 1,000,000. After
    // the tempo change at 192, the next 96 ticks add 250,000, giving 1,250,000, and 48 more add
    // 125,000, giving 1,375,000. The tempo meta event itself yields no message.
    const std::vector<Timed> expected = {
        {0, PackMidi(0xC0, 5)},
        {0, PackMidi(0x90, 60, 100)},
        {500000, PackMidi(0x90, 62, 90)},
        {1000000, PackMidi(0x80, 60, 0)},
        {1250000, PackMidi(0x80, 62, 0)},
        {1375000, PackMidi(0xE0, 0x00, 0x40)},
    };
    EXPECT_EQ(Flat(s), expected);
    // The end-of-track event has delta 0, so the length equals the last message's time.
    EXPECT_EQ(s.lengthUs, 1375000);
}

TEST(MidiSequenceTest, FormatOneTracksAreMergedAndTheFirstTracksTempoTimesThemAll) {
    // At 480 ticks a quarter and 250,000 us, tick 240 is 125,000, 480 is 250,000 and 720 is
    // 375,000. Track three's sysex sits at delta 0xF0, a two-byte quantity landing on tick 480. It
    // leaves no message, but its delta still moves the later note off to tick 720.
    const Bytes data = Midi(1, 480, {
        Track({{0, kTempo250ms}, {960, {0xFF, 0x01, 0x02, 'h', 'i'}}}),  // a text event is skipped
        Track({{0, {0x91, 64, 80}}, {480, {0x81, 64, 0}}}),
        Track({{240, {0x92, 67, 70}}, {0xF0, {0xF0, 0x02, 0x7E, 0xF7}}, {240, {0x82, 67, 0}}}),
    });
    const MidiSequence s = ReadMidiSequence(data);
    EXPECT_EQ(s.damage, MidiDamage::None);
    EXPECT_EQ(s.tracksRead, 3);
    const std::vector<Timed> expected = {
        {0, PackMidi(0x91, 64, 80)},
        {125000, PackMidi(0x92, 67, 70)},
        {250000, PackMidi(0x81, 64, 0)},
        {375000, PackMidi(0x82, 67, 0)},
    };
    EXPECT_EQ(Flat(s), expected);
    // The first track's end of track, two quarters in, is the end.
    EXPECT_EQ(s.lengthUs, 500000);
}

TEST(MidiSequenceTest, SmpteDivisionCountsFramesAndIgnoresTempo) {
    // 25 frames a second, 40 ticks a frame: a tick is a millisecond.
    const int division = (0x100 - 25) << 8 | 40;
    const Bytes data = Midi(0, division, {Track({{0, kTempo250ms}, {1500, {0x90, 60, 1}}})});
    const MidiSequence s = ReadMidiSequence(data);
    ASSERT_EQ(s.messages.size(), 1u);
    EXPECT_EQ(s.messages[0].timeUs, 1500000);
}

TEST(MidiSequenceTest, DamagedInputKeepsWhatCameBefore) {
    const Bytes twoNotes = Track({{0, {0x90, 60, 100}}, {10, {0x90, 62, 100}}});
    Bytes cut = Midi(0, 96, {twoNotes});
    // The track ends with the 4-byte end of track after the second note's 4 bytes (delta, status,
    // two data bytes). Cutting 6 leaves only that note's delta and status, while the chunk header
    // still claims the full length.
    cut.resize(cut.size() - 6);  // into the second note, the chunk longer than the data
    Bytes badStatus = Midi(0, 96, {Track({{0, {0x90, 60, 100}}, {0, {0xF4}}})});
    // 0x80 as a velocity has the high bit of a status byte, so the one note yields no message.
    Bytes dataByteAsStatus = Midi(0, 96, {Track({{0, {0x90, 60, 0x80}}})});
    Bytes notMidi = {'R', 'I', 'F', 'F', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96};
    // A division of 0 gives ticks no length, so the file is refused as a whole.
    Bytes zeroDivision = Midi(0, 0, {twoNotes});
    Bytes shortHeader = Midi(0, 96, {});
    // The 14-byte header cut to 12 loses the division field.
    shortHeader.resize(12);

    struct Case {
        std::string name;
        Bytes data;
        MidiDamage damage;
        std::size_t messages;
    };
    const std::vector<Case> cases = {
        {"cut in a track", cut, MidiDamage::TruncatedTrack, 1},
        {"unknown system status", badStatus, MidiDamage::BadEvent, 1},
        {"status byte as data", dataByteAsStatus, MidiDamage::BadEvent, 0},
        {"another signature", notMidi, MidiDamage::NotMidi, 0},
        {"division zero", zeroDivision, MidiDamage::NotMidi, 0},
        {"header cut short", shortHeader, MidiDamage::NotMidi, 0},
        {"empty", {}, MidiDamage::NotMidi, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MidiSequence s = ReadMidiSequence(c.data);
        EXPECT_EQ(s.damage, c.damage);
        EXPECT_EQ(s.messages.size(), c.messages);
        // Every damage kind in the table has a non-empty description.
        EXPECT_FALSE(MidiDamageText(c.damage).empty());
    }
}

TEST(MidiSequenceTest, ATrackWithoutEndOfTrackAndUnknownChunksAreRead) {
    // The header declares no tracks, yet the track after the unknown chunk is read anyway. The
    // Xyzw chunk's two bytes, counted by its length field, are skipped.
    Bytes data = Midi(1, 96, {});
    const Bytes other = {'X', 'y', 'z', 'w', 0, 0, 0, 2, 1, 2};
    data.insert(data.end(), other.begin(), other.end());
    const Bytes track = Track({{0, {0x90, 60, 100}}, {96, {0x80, 60, 0}}}, false);
    data.insert(data.end(), track.begin(), track.end());
    const MidiSequence s = ReadMidiSequence(data);
    EXPECT_EQ(s.damage, MidiDamage::None);
    EXPECT_EQ(s.tracksRead, 1);
    EXPECT_EQ(s.messages.size(), 2u);
    // Without an end of track, the length is the last event's time: 96 ticks at the default tempo.
    EXPECT_EQ(s.lengthUs, 500000);
}

TEST(MidiSequenceTest, ChaseGivesEachChannelsLastStateBeforeTheTimeWithBankBeforeProgram) {
    const Bytes data = Midi(0, 96, {Track({
        {0, {0xC3, 10}},
        {0, {0xB3, 7, 90}},
        {0, {0xB3, 0, 1}},           // bank select
        {0, {0xB3, 101, 0}},         // a parameter number: not replayed
        {0, {0xB3, 6, 12}},          // data entry: not replayed
        {0, {0x93, 60, 100}},        // notes are not state
        {96, {0xC3, 11}},            // 0.5 s
        {0, {0xE3, 0x10, 0x20}},
        {96, {0xC3, 12}},            // 1 s: after the chase time
        {0, {0xB3, 7, 20}},
        {0, {0xB3, 123, 0}},         // a mode message is not state
    })});
    const MidiSequence s = ReadMidiSequence(data);
    // At 750,000 the channel's state is bank 1, controller 7 at 90, program 11 (the later change
    // replaces 10) and the pitch bend from 0.5 s. Bank select comes first, then the other
    // controllers, then the program, then the bend.
    const std::vector<std::uint32_t> expected = {
        PackMidi(0xB3, 0, 1), PackMidi(0xB3, 7, 90), PackMidi(0xC3, 11), PackMidi(0xE3, 0x10, 0x20)};
    EXPECT_EQ(MidiChaseMessages(s, 750000), expected);
    // Chasing to 0 gives nothing, because only messages strictly before the time count and all the
    // first ones sit at 0.
    EXPECT_TRUE(MidiChaseMessages(s, 0).empty());
    const std::vector<std::uint32_t> atEnd = {PackMidi(0xB3, 0, 1), PackMidi(0xB3, 7, 20), PackMidi(0xC3, 12),
                                              PackMidi(0xE3, 0x10, 0x20)};
    // Past the end, the changes at 1 s win, and controller 123 still does not appear.
    EXPECT_EQ(MidiChaseMessages(s, 2000000), atEnd);

    // Returns the index of the first message at or after the time. Six messages sit at 0,
    // including the parameter number, data entry and note, so chased-out messages are still in the
    // list. Indices 6 and 7 are at 500,000 and index 8 at 1,000,000, and a time past all of them
    // gives the message count.
    EXPECT_EQ(MidiFirstMessageAt(s, 0), 0u);
    EXPECT_EQ(MidiFirstMessageAt(s, 500000), 6u);
    EXPECT_EQ(MidiFirstMessageAt(s, 500001), 8u);
    EXPECT_EQ(MidiFirstMessageAt(s, 5000000), s.messages.size());
}

}  // namespace
}  // namespace quarvo
