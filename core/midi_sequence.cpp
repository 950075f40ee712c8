/*
 * Reads a Standard MIDI File in two passes. First, TrackReader decodes each MTrk chunk into
 * RawEvents stamped with absolute tick, track number and order within the track. Then
 * ReadMidiSequence sorts all tracks' events by tick, track and order, and turns ticks into
 * microseconds, applying tempo events in that order. Only channel messages are kept; tempo and
 * end-of-track events move the time line and the length. MidiFirstMessageAt searches the
 * time-sorted messages, and MidiChaseMessages replays the ones before a time.
 */
#include "midi_sequence.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "text_lookup.h"

namespace quarvo {
namespace {

std::uint32_t ReadUint32Be(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

std::uint16_t ReadUint16Be(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] << 8 | p[1]); }

enum class RawKind : std::uint8_t { Message, Tempo, End };

// `order` restores file order within a track at equal ticks, since std::sort is not stable.
struct RawEvent {
    std::uint64_t tick = 0;
    int track = 0;
    std::size_t order = 0;
    RawKind kind = RawKind::Message;
    std::uint32_t value = 0;  // the packed message, or microseconds per quarter note
};

class TrackReader {
public:
    TrackReader(std::span<const std::uint8_t> bytes, int track, std::vector<RawEvent>& out)
        : bytes_(bytes), track_(track), out_(out) {}

    // Reads to the end of the track; the damage met, if any.
    MidiDamage Read() {
        // `running` holds the last channel status, for data bytes whose status is left out; zero
        // means none is in force.
        std::uint8_t running = 0;
        while (pos_ < bytes_.size()) {
            std::uint32_t delta = 0;
            if (!Vlq(delta)) return MidiDamage::TruncatedTrack;
            tick_ += delta;
            if (pos_ >= bytes_.size()) return MidiDamage::TruncatedTrack;
            std::uint8_t status = bytes_[pos_];
            // A byte below 0x80 is data under running status; it is not consumed here but read as
            // the first data byte below.
            if (status >= 0x80) {
                ++pos_;
            } else if (running != 0) {
                status = running;
            } else {
                return MidiDamage::BadEvent;
            }
            if (status < 0xF0) {
                running = status;
                // Program change (0xC0) and channel pressure (0xD0) carry one data byte; every
                // other channel message carries two.
                const std::size_t count = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
                if (bytes_.size() - pos_ < count) return MidiDamage::TruncatedTrack;
                std::uint8_t data[2] = {0, 0};
                for (std::size_t i = 0; i < count; ++i) {
                    data[i] = bytes_[pos_++];
                    if (data[i] >= 0x80) return MidiDamage::BadEvent;
                }
                Add(RawKind::Message, PackMidi(status, data[0], data[1]));
                continue;
            }
            // System and meta events cancel running status, so a data byte after them is a
            // BadEvent.
            running = 0;
            // System exclusive bodies are skipped by their length and leave no event.
            if (status == 0xF0 || status == 0xF7) {
                std::uint32_t length = 0;
                if (!Vlq(length) || bytes_.size() - pos_ < length) return MidiDamage::TruncatedTrack;
                pos_ += length;
            } else if (status == 0xFF) {
                if (pos_ >= bytes_.size()) return MidiDamage::TruncatedTrack;
                const std::uint8_t type = bytes_[pos_++];
                std::uint32_t length = 0;
                if (!Vlq(length) || bytes_.size() - pos_ < length) return MidiDamage::TruncatedTrack;
                const std::uint8_t* meta = bytes_.data() + pos_;
                pos_ += length;
                if (type == 0x51 && length == 3) {
                    // The tempo is 24 bits of microseconds per quarter note; bytes 0x07 0xA1 0x20
                    // give 500000. A zero tempo is dropped.
                    const std::uint32_t tempo = std::uint32_t{meta[0]} << 16 | meta[1] << 8 | meta[2];
                    if (tempo > 0) Add(RawKind::Tempo, tempo);
                } else if (type == 0x2F) {
                    // End of track stops this track even if bytes follow, and its tick still
                    // counts toward the sequence's length.
                    Add(RawKind::End, 0);
                    return MidiDamage::None;
                }
            } else {
                return MidiDamage::BadEvent;
            }
        }
        // A track without its end-of-track event ends with its data.
        return MidiDamage::None;
    }

private:
    // A variable-length quantity holds seven bits per byte, with the high bit set on every byte
    // but the last; 0x81 0x00 gives 128. It fails only when the data ends first.
    bool Vlq(std::uint32_t& value) {
        value = 0;
        for (int i = 0; i < 4; ++i) {
            if (pos_ >= bytes_.size()) return false;
            const std::uint8_t b = bytes_[pos_++];
            value = value << 7 | (b & 0x7F);
            if ((b & 0x80) == 0) return true;
        }
        return true;  // longer than four bytes: taken as it stands, as players do
    }

    void Add(RawKind kind, std::uint32_t value) { out_.push_back({tick_, track_, order_++, kind, value}); }

    std::span<const std::uint8_t> bytes_;
    int track_;
    std::vector<RawEvent>& out_;
    std::size_t pos_ = 0;
    std::size_t order_ = 0;
    std::uint64_t tick_ = 0;
};

// Times at or beyond this are clamped to it rather than cast, which keeps the conversion from
// double in range.
constexpr std::int64_t kTimeLimitUs = std::numeric_limits<std::int64_t>::max() / 4;

}  // namespace

MidiSequence ReadMidiSequence(std::span<const std::uint8_t> data) {
    MidiSequence seq;
    // The header needs 14 bytes: the tag, a length of at least 6, then format, track count and
    // division.
    if (data.size() < 14 || std::memcmp(data.data(), "MThd", 4) != 0 || ReadUint32Be(data.data() + 4) < 6) {
        seq.damage = MidiDamage::NotMidi;
        return seq;
    }
    seq.format = ReadUint16Be(data.data() + 8);
    seq.declaredTracks = ReadUint16Be(data.data() + 10);
    seq.division = static_cast<std::int16_t>(ReadUint16Be(data.data() + 12));
    if (seq.division == 0) {
        seq.damage = MidiDamage::NotMidi;
        return seq;
    }

    std::vector<RawEvent> raw;
    // Chunks start after the header's declared length, which may exceed 6. Capping it at the data
    // size keeps `pos` from running past the end.
    std::size_t pos = 8 + static_cast<std::size_t>(std::min<std::uint32_t>(ReadUint32Be(data.data() + 4), data.size()));
    while (pos < data.size() && seq.damage == MidiDamage::None) {
        if (data.size() - pos < 8) {
            seq.damage = MidiDamage::TruncatedTrack;
            break;
        }
        const std::uint32_t length = ReadUint32Be(data.data() + pos + 4);
        // Chunks with any other tag are skipped by their length, but a cut-short one is still
        // reported as TruncatedTrack.
        const bool isTrack = std::memcmp(data.data() + pos, "MTrk", 4) == 0;
        pos += 8;
        const std::size_t available = std::min<std::size_t>(length, data.size() - pos);
        if (isTrack) {
            // The track sees only the bytes present; a cut-short chunk that read cleanly is
            // reported by the next check. `tracksRead` counts MTrk chunks only.
            seq.damage = TrackReader(data.subspan(pos, available), seq.tracksRead++, raw).Read();
        }
        if (seq.damage == MidiDamage::None && available < length) seq.damage = MidiDamage::TruncatedTrack;
        pos += available;
    }

    std::sort(raw.begin(), raw.end(), [](const RawEvent& a, const RawEvent& b) {
        if (a.tick != b.tick) return a.tick < b.tick;
        if (a.track != b.track) return a.track < b.track;
        return a.order < b.order;
    });

    // Time from ticks: from the last tempo change, so that rounding does not add up.
    double usPerTick = 0;
    double baseUs = 0;
    std::uint64_t baseTick = 0;
    const bool smpte = seq.division < 0;
    if (smpte) {
        // The high byte of a negative division is minus the frames per second and the low byte is
        // ticks per frame. 0xE728 gives 25 fps and 40 ticks a frame, which is 1000 microseconds a
        // tick. A rate of 29 is taken as 29.97.
        const int fps = -static_cast<std::int8_t>(seq.division >> 8);
        const int perFrame = seq.division & 0xFF;
        const double frames = fps == 29 ? 29.97 : fps;
        // With a zero rate, every message stays at time zero.
        usPerTick = perFrame > 0 && fps > 0 ? 1e6 / (frames * perFrame) : 0;
    } else {
        // With a division of 480, this gives about 1041.67 microseconds a tick.
        usPerTick = 500000.0 / seq.division;  // 120 beats a minute until told otherwise
    }
    seq.messages.reserve(raw.size());
    for (const RawEvent& e : raw) {
        // Each time is measured from the last tempo change's tick and time, so each message is
        // rounded once instead of summing rounded deltas.
        const double us = baseUs + static_cast<double>(e.tick - baseTick) * usPerTick;
        const std::int64_t time = us >= static_cast<double>(kTimeLimitUs) ? kTimeLimitUs : static_cast<std::int64_t>(us);
        seq.lengthUs = std::max(seq.lengthUs, time);
        if (e.kind == RawKind::Message) {
            seq.messages.push_back({time, e.value});
        } else if (e.kind == RawKind::Tempo && !smpte) {
            baseUs = us;
            baseTick = e.tick;
            usPerTick = static_cast<double>(e.value) / seq.division;
        }
    }
    return seq;
}

std::string_view MidiDamageText(MidiDamage damage) {
    switch (damage) {
    case MidiDamage::None: return "";
    case MidiDamage::NotMidi: return QN_("not a MIDI file");
    case MidiDamage::TruncatedTrack: return QN_("a track is cut short");
    case MidiDamage::BadEvent: return QN_("a track holds an event that cannot be read");
    }
    return "";
}

// The messages are sorted by time, so lower_bound finds the first at or after `timeUs`; if all are
// earlier, the result is the message count.
std::size_t MidiFirstMessageAt(const MidiSequence& sequence, std::int64_t timeUs) {
    const auto it = std::lower_bound(sequence.messages.begin(), sequence.messages.end(), timeUs,
                                     [](const MidiMessage& m, std::int64_t t) { return m.timeUs < t; });
    return static_cast<std::size_t>(it - sequence.messages.begin());
}

std::vector<std::uint32_t> MidiChaseMessages(const MidiSequence& sequence, std::int64_t timeUs) {
    // A value of -1 means nothing has set it before the time.
    struct Channel {
        int program = -1;
        std::array<int, 120> controllers;
        int pitchBend = -1;
        int pressure = -1;
        Channel() { controllers.fill(-1); }
    };
    std::array<Channel, 16> channels;
    const std::size_t end = MidiFirstMessageAt(sequence, timeUs);
    for (std::size_t i = 0; i < end; ++i) {
        const MidiMessage& m = sequence.messages[i];
        // The status's low nibble is the channel.
        Channel& c = channels[m.Status() & 0x0F];
        switch (m.Status() & 0xF0) {
        case 0xB0:
            // Controllers 120-127 are channel mode messages and are not chased.
            if (m.Data1() < 120) c.controllers[m.Data1()] = m.Data2();
            break;
        case 0xC0: c.program = m.Data1(); break;
        case 0xD0: c.pressure = m.Data1(); break;
        // Pitch bend is 14 bits with Data1 as the low seven; 0x00 0x40 gives 8192, the centre.
        case 0xE0: c.pitchBend = m.Data1() | m.Data2() << 7; break;
        default: break;
        }
    }
    std::vector<std::uint32_t> out;
    // Per channel, controllers go out in ascending number, then program, pressure and pitch bend.
    for (int ch = 0; ch < 16; ++ch) {
        const Channel& c = channels[ch];
        // Bank select before the program, which it qualifies. Parameter numbers
        // and data entry are left out: replayed out of order they would set
        // the wrong parameter.
        for (int cc = 0; cc < 120; ++cc) {
            const bool parameter = cc == 6 || cc == 38 || (cc >= 96 && cc <= 101);
            if (c.controllers[cc] >= 0 && !parameter) {
                out.push_back(PackMidi(static_cast<std::uint8_t>(0xB0 | ch), static_cast<std::uint8_t>(cc),
                                       static_cast<std::uint8_t>(c.controllers[cc])));
            }
        }
        if (c.program >= 0) {
            out.push_back(PackMidi(static_cast<std::uint8_t>(0xC0 | ch), static_cast<std::uint8_t>(c.program)));
        }
        if (c.pressure >= 0) {
            out.push_back(PackMidi(static_cast<std::uint8_t>(0xD0 | ch), static_cast<std::uint8_t>(c.pressure)));
        }
        if (c.pitchBend >= 0) {
            out.push_back(PackMidi(static_cast<std::uint8_t>(0xE0 | ch), static_cast<std::uint8_t>(c.pitchBend & 0x7F),
                                   static_cast<std::uint8_t>(c.pitchBend >> 7)));
        }
    }
    return out;
}

}  // namespace quarvo
