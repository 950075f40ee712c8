// Sounds and music from the view to the output: makes a group holding a
// 10 MB WAV (16-bit stereo, 44,100 Hz, about 59 s) and a 60 s MIDI file,
// views each as Enter on the tree does and runs the event loop until the
// output has taken the first samples of it (the voice's position moved);
// then renders the MIDI file whole, as `convert` does, against real time.
//
//   SDL_AUDIODRIVER=dummy audio_bench [FOLDER]
//
// Needs a display (Xvfb is fine). FOLDER (default /tmp) gets BENCH-AUDIO.GRP.
#include <wx/app.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench_desktop.h"
#include "group_tree.h"
#include "main_frame.h"
#include "midi_renderer.h"
#include "quarvo_doc.h"
#include "quarvo_view.h"
#include "framework/recent_file_list.h"
#include "viewers/audio_viewer.h"
#include "wav_writer.h"

namespace {

using Clock = std::chrono::steady_clock;
// Turns a steady-clock duration into fractional milliseconds, the unit of every time this file
// prints.
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

using Bytes = std::vector<std::uint8_t>;

// (10,000,000 - 44) / 4 = 2,499,989 frames of four bytes each, leaving 44 bytes for the header; at
// 44,100 Hz that plays about 56.7 s, a 220 Hz sine on the left and 330 Hz on the right.
Bytes BigWav() {
    constexpr int kRate = 44100;
    const std::size_t frames = (10u * 1000 * 1000 - 44) / 4;
    std::vector<std::int16_t> pcm(frames * 2);
    for (std::size_t f = 0; f < frames; ++f) {
        const double t = static_cast<double>(f) / kRate;
        pcm[2 * f] = static_cast<std::int16_t>(8000 * std::sin(2 * 3.14159265 * 220 * t));
        pcm[2 * f + 1] = static_cast<std::int16_t>(8000 * std::sin(2 * 3.14159265 * 330 * t));
    }
    return quarvo::media::WriteWav16(pcm, kRate, 2);
}

// Appends v as a MIDI variable-length number, seven bits a byte, most significant group first,
// with 0x80 on every byte but the last: for 200 the groups are 0x48 and 0x01, written as 0x81
// 0x48.
void Vlq(Bytes& b, std::uint32_t v) {
    std::uint8_t groups[5];
    int n = 0;
    do {
        groups[n++] = static_cast<std::uint8_t>(v & 0x7F);
        v >>= 7;
    } while (v);
    while (n-- > 0) b.push_back(static_cast<std::uint8_t>(groups[n] | (n ? 0x80 : 0)));
}

// 60 s at 120 beats a minute: a chord of four voices on every beat and a
// running line of eighths over it, four instruments.
Bytes MinuteMidi() {
    Bytes track;
    const std::uint8_t programs[] = {0, 48, 33, 73};
    // A program change (0xC0 | channel) at time zero gives each of channels 0 to 3 its instrument.
    for (std::uint8_t c = 0; c < 4; ++c) {
        Vlq(track, 0);
        track.insert(track.end(), {static_cast<std::uint8_t>(0xC0 | c), programs[c]});
    }
    // Ticks per quarter note, written as the header's division. The only nonzero delta is q / 2,
    // twice a beat, so 120 beats of 96 ticks last 60 s at the default tempo of 120 a minute.
    constexpr std::uint32_t q = 96;
    const std::uint8_t chord[4][4] = {{48, 52, 55, 60}, {53, 57, 60, 65}, {55, 59, 62, 67}, {48, 55, 60, 64}};
    for (int beat = 0; beat < 120; ++beat) {
        const auto& c = chord[(beat / 4) % 4];
        for (int i = 0; i < 4; ++i) {
            Vlq(track, 0);
            // i % 3 puts the four chord notes on channels 0, 1, 2 and 0, which leaves channel 3 to
            // the running line.
            track.insert(track.end(), {static_cast<std::uint8_t>(0x90 | (i % 3)), c[i], 70});
        }
        for (int half = 0; half < 2; ++half) {
            Vlq(track, 0);
            // Two eighths on channel 3, each switched off 48 ticks after it starts. The pitch
            // climbs a semitone at a time from 72 and wraps after twelve steps.
            track.insert(track.end(), {0x93, static_cast<std::uint8_t>(72 + (beat * 2 + half) % 12), 90});
            Vlq(track, q / 2);
            track.insert(track.end(), {0x83, static_cast<std::uint8_t>(72 + (beat * 2 + half) % 12), 0});
        }
        // The chord's note-offs come at delta zero after the second eighth, so each chord sounds
        // for exactly one beat.
        for (int i = 0; i < 4; ++i) {
            Vlq(track, 0);
            track.insert(track.end(), {static_cast<std::uint8_t>(0x80 | (i % 3)), c[i], 0});
        }
    }
    Vlq(track, 0);
    track.insert(track.end(), {0xFF, 0x2F, 0x00});
    // Header chunk: length 6, format 0, one track, and division q in the low byte.
    Bytes b = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, q};
    b.insert(b.end(), {'M', 'T', 'r', 'k'});
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<std::uint8_t>(track.size() >> shift));
    b.insert(b.end(), track.begin(), track.end());
    return b;
}

// Writes the 12-byte signature and the entry count in little-endian. Then comes a 12-byte name
// (cut or zero-padded) and a little-endian size for each entry, then all data in directory order,
// so each entry's offset follows from the sizes before it.
void WriteGroup(const std::string& path, const std::vector<std::pair<std::string, Bytes>>& entries) {
    Bytes out = {'Q', 'u', 'i', 'l', 'l', 'o', 'b', 'r', 'a', 'n', 't', 'h'};
    const auto put = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    put(static_cast<std::uint32_t>(entries.size()));
    for (const auto& [name, data] : entries) {
        std::string field = name;
        field.resize(12, '\0');
        out.insert(out.end(), field.begin(), field.end());
        put(static_cast<std::uint32_t>(data.size()));
    }
    for (const auto& entry : entries) out.insert(out.end(), entry.second.begin(), entry.second.end());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
}

// Returns the first entry, in category order, whose tree text equals name; if none does, it
// returns a default-constructed node.
GroupTreeNode FindEntry(const CGroupTree& tree, const std::string& name) {
    for (std::uint32_t c = 0; c < tree.Listing()->categories.size(); ++c)
        for (std::uint32_t p = 0; p < tree.Listing()->categories[c].entries.size(); ++p)
            if (tree.NodeText(GroupTreeNode::OfEntry(c, p)) == name) return GroupTreeNode::OfEntry(c, p);
    return {};
}

// Views the entry and runs the loop until the output has taken some of it.
void FirstSample(CQuarvoView& view, const std::string& name) {
    const auto start = Clock::now();
    view.ViewEntry(FindEntry(view.GroupTree(), name));
    const double held = Ms(Clock::now() - start);
    // The newest viewer window is taken as the one just opened; the cast expects the built-in
    // audio viewer that main selects.
    auto* viewer = dynamic_cast<CAudioViewerFrame*>(view.ViewerWindows().back());
    double longest = 0;
    // Pumps events until the player exists and its position has left zero, giving up after 60 s.
    // longest keeps the slowest single pass, a measure of how long the interface could stall.
    while (!(viewer->Player() && viewer->Player()->Position() > 0) && Ms(Clock::now() - start) < 60000) {
        const auto t = Clock::now();
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
        longest = std::max(longest, Ms(Clock::now() - t));
    }
    std::printf("%-14s viewing held the program %7.1f ms, first sample taken after %7.1f ms, longest loop step %6.1f ms\n",
                name.c_str(), held, Ms(Clock::now() - start), longest);
    // Running idle processing after closing lets wx finish the deferred deletion of the windows
    // before the next entry is viewed.
    view.CloseViewerWindows();
    wxTheApp->ProcessIdle();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : "/tmp";
    const std::string group = folder + "/BENCH-AUDIO.GRP";
    const Bytes midi = MinuteMidi();
    WriteGroup(group, {{"BIG.WAV", BigWav()}, {"MINUTE.MID", midi}});
    if (!StartBenchDesktop(argv)) return 1;
    {
        RecentFileList recent;
        CQuarvoDoc document(recent);
        auto* frame = new CMainFrame(document, recent);
        frame->Show();
        wxTheApp->Yield();
        document.OpenDocumentFile(wxString::FromUTF8(group));
        CQuarvoView& view = *frame->GetView();
        // Every viewer choice becomes the built-in one, so viewing opens the program's own audio
        // viewer, which FirstSample casts to.
        view.ViewerOptionsDialog().m_strViewers.fill("(built-in)");
        FirstSample(view, "BIG.WAV");
        FirstSample(view, "MINUTE.MID");
        frame->Destroy();
        wxTheApp->Yield();
    }
    // The frame and document were destroyed with the block above; the settings store is released
    // before wx shuts down.
    SetProfile(nullptr);
    wxEntryCleanup();

    std::string error;
    const auto start = Clock::now();
    const std::vector<std::int16_t> pcm = quarvo::media::RenderMidi(midi, quarvo::media::DefaultSoundFontPath(), 44100, error);
    const double seconds = Ms(Clock::now() - start) / 1000;
    // Half the sample count is taken as frames; rendering 60 s of music in 2 s would print 30 x
    // real time.
    const double length = static_cast<double>(pcm.size() / 2) / 44100;
    std::printf("MIDI to PCM: %.1f s of music rendered in %.2f s: %.1f x real time%s\n", length, seconds,
                length / seconds, error.empty() ? "" : (" (" + error + ")").c_str());
    return 0;
}
