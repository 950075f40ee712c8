/*
 * Reads a Standard MIDI File's header, then walks every track chunk to find the tick of the latest
 * event and every tempo change, and turns that tick into seconds. WalkTrack fills one tempo map
 * shared by all tracks and keyed by absolute tick, so a later track's tempo at the same tick
 * replaces an earlier one. ReadMidiInfo then sums the map in tick order up to the last tick.
 * Malformed track data ends that track quietly rather than failing the file.
 */
#include "midi_info.h"

#include <algorithm>
#include <map>
#include <vector>

#include "text_lookup.h"

namespace quarvo::media {

namespace {

// Big-endian value of `width` bytes starting at `at`; callers check the bounds first.
std::uint32_t Be(std::span<const std::uint8_t> b, std::size_t at, int width) {
    std::uint32_t v = 0;
    for (int i = 0; i < width; ++i) v = v << 8 | b[at + static_cast<std::size_t>(i)];
    return v;
}

// One track's events: the tick of its last event and its tempo changes.
// Stops quietly where the data runs out or stops making sense.
std::uint64_t WalkTrack(std::span<const std::uint8_t> t, std::map<std::uint64_t, std::uint32_t>& tempos) {
    std::size_t at = 0;
    std::uint64_t tick = 0;
    std::uint8_t running = 0;
    // Variable-length quantity: seven bits per byte, and a set high bit means more bytes follow.
    // Running out, or needing more than four bytes, fails; 0x81 0x00 gives 128.
    const auto vlq = [&](std::uint32_t& value) {
        value = 0;
        for (int i = 0; i < 4; ++i) {
            if (at >= t.size()) return false;
            const std::uint8_t c = t[at++];
            value = value << 7 | (c & 0x7F);
            if (!(c & 0x80)) return true;
        }
        return false;
    };
    while (at < t.size()) {
        std::uint32_t delta = 0;
        if (!vlq(delta) || at >= t.size()) break;
        const std::uint64_t when = tick + delta;
        std::uint8_t status = t[at];
        if (status & 0x80) {
            ++at;
        } else if (running) {
            status = running;
        } else {
            break;
        }
        if (status == 0xFF) {
            if (at >= t.size()) break;
            const std::uint8_t type = t[at++];
            std::uint32_t length = 0;
            // The length is compared with what remains rather than added to `at`, so a huge length
            // cannot overflow the index.
            if (!vlq(length) || length > t.size() - at) break;
            if (type == 0x51 && length == 3) tempos[when] = Be(t, at, 3);
            at += length;
            tick = when;
            if (type == 0x2F) break;  // end of track
            continue;
        }
        if (status == 0xF0 || status == 0xF7) {
            std::uint32_t length = 0;
            if (!vlq(length) || length > t.size() - at) break;
            at += length;
            // A sysex cancels running status, so a data byte that follows without a status ends
            // the walk.
            running = 0;
            tick = when;
            continue;
        }
        if (status >= 0xF0) break;  // no other system message belongs in a file
        // Program change (0xC0) and channel pressure (0xD0) carry one data byte; the other channel
        // messages carry two.
        const std::size_t data = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
        if (data > t.size() - at) break;
        at += data;
        running = status;
        tick = when;
    }
    return tick;
}

}  // namespace

std::optional<MidiInfo> ReadMidiInfo(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.size() < 14 || Be(bytes, 0, 4) != 0x4D546864u) {  // "MThd"
        error = LookUpText(QN_("It is not a Standard MIDI File."));
        return std::nullopt;
    }
    const std::uint32_t headerLength = Be(bytes, 4, 4);
    if (headerLength < 6 || headerLength > bytes.size() - 8) {
        error = LookUpText(QN_("Its header is damaged."));
        return std::nullopt;
    }
    MidiInfo info;
    info.format = static_cast<int>(Be(bytes, 8, 2));
    info.tracks = static_cast<int>(Be(bytes, 10, 2));
    info.division = static_cast<int>(Be(bytes, 12, 2));
    if (info.division == 0) {
        error = LookUpText(QN_("Its header gives no time division."));
        return std::nullopt;
    }
    std::map<std::uint64_t, std::uint32_t> tempos;
    std::uint64_t lastTick = 0;
    std::size_t at = 8 + headerLength;
    while (bytes.size() - at >= 8) {
        const std::uint32_t type = Be(bytes, at, 4);
        // A chunk that claims more than the file holds is clipped to the remainder, and `at` grows
        // by at least 8 each time, so the loop ends.
        const std::size_t length = std::min<std::size_t>(Be(bytes, at + 4, 4), bytes.size() - at - 8);
        if (type == 0x4D54726Bu)  // "MTrk"
            lastTick = std::max(lastTick, WalkTrack(bytes.subspan(at + 8, length), tempos));
        at += 8 + length;
    }
    if (info.division & 0x8000) {
        // Timecode: frames per second times ticks per frame, no tempo.
        const int fps = -static_cast<std::int8_t>(info.division >> 8);
        const int perFrame = info.division & 0xFF;
        info.seconds = fps > 0 && perFrame > 0 ? static_cast<double>(lastTick) / (fps * perFrame) : 0.0;
        return info;
    }
    double seconds = 0.0;
    std::uint64_t tick = 0;
    std::uint32_t tempo = 500000;  // microseconds per quarter note until told otherwise
    for (const auto& [when, value] : tempos) {
        // A tempo change at or after the last event adds no time.
        if (when >= lastTick) break;
        // Each stretch lasts its ticks times microseconds per quarter, over ticks per quarter: 960
        // ticks at 500000 with division 480 is one second.
        seconds += static_cast<double>(when - tick) * tempo / (1e6 * info.division);
        tick = when;
        tempo = value;
    }
    seconds += static_cast<double>(lastTick - tick) * tempo / (1e6 * info.division);
    info.seconds = seconds;
    return info;
}

}  // namespace quarvo::media
