// libFuzzer target: reads the input as a large-page animation and decodes
// its frames, then checks what the reader promises: an animation only behind
// "LPF " and a whole header, no more frames than the pages hold, pictures of
// 64,000 pixels, each record's problem noted once, and a frame reached by a
// jump the same as the frame reached by playing from the start.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "animation_file.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "invariant broken: %s\n", what.c_str());
    std::abort();
}

// Frames looked at, at most: the decoder's cost grows with them.
constexpr std::int64_t kFramesChecked = 40;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quarvo;
    const std::vector<std::uint8_t> bytes(data, data + size);
    const AnimationFile file = ReadAnimationFile(bytes);
    const bool lpf = size >= 4 && std::memcmp(data, "LPF ", 4) == 0;
    if (file.readable != (lpf && size >= kAnimationFirstPageOffset)) Fail("readable wrong");
    if (!file.readable) {
        if (file.frames != 0 || file.notes.empty()) Fail("unreadable file with frames or without a note");
        return 0;
    }
    std::int64_t covered = 0;
    for (std::size_t i = 0; i < file.pages.size(); ++i)
        covered = std::max<std::int64_t>(covered, file.pages[i].firstRecord + file.pages[i].recordCount);
    if (file.frames < 0 || file.frames > covered) Fail("more frames than the pages hold");
    if (file.pages.size() > kAnimationPageTableEntries) Fail("more pages than the table holds");

    AnimationDecoder playing(bytes);
    const std::int64_t last = std::min(playing.FrameCount(), kFramesChecked) - 1;
    std::vector<std::vector<std::uint8_t>> pictures;
    for (std::int64_t f = 0; f <= last; ++f) {
        if (!playing.Seek(f)) Fail("a frame could not be reached");
        if (playing.Picture().size() != kAnimationPixels) Fail("picture size changed");
        pictures.push_back(playing.Picture());
    }
    std::set<std::int64_t> noted;
    for (const AnimationNote& note : playing.Notes())
        if (note.record >= 0 && !noted.insert(note.record).second) Fail("a record noted twice");

    // Jumps, backwards and forwards, land on the frames that playing gave
    // (frame 0 is left out: from the last frame it may come by the loop-back record).
    AnimationDecoder jumping(bytes);
    for (std::int64_t f = last; f >= 1; f -= 3) {
        if (!jumping.Seek(f)) Fail("a jump failed");
        if (jumping.Picture() != pictures[static_cast<std::size_t>(f)]) Fail("a jump gave another picture");
    }
    if (jumping.Seek(playing.FrameCount())) Fail("a frame past the end was reached");
    return 0;
}
