#pragma once
// The sample group's animation, made by encoding pictures drawn here, and the
// writer of the large-page container it is stored in (which the tests use
// for their own fixtures).

#include <array>
#include <cstdint>
#include <vector>

namespace quarvo::sample {

using Bytes = std::vector<std::uint8_t>;

// One record: 'B', the flags, when they are non-zero a count and that many
// bytes (padded to even), the body type and the body.
Bytes AnimationRecord(std::uint16_t bodyType, const Bytes& body, std::uint8_t flags = 0, const Bytes& extra = {});

struct AnimationPageContent {
    std::uint16_t firstRecord = 0;
    std::vector<Bytes> records;
};

struct AnimationLayout {
    std::uint16_t width = 320, height = 200;
    std::uint16_t framesPerSecond = 10;
    std::uint32_t frameCount = 0;  // the loop-back record included
    std::uint8_t hasLastDelta = 0, lastDeltaValid = 0;
    std::array<std::array<std::uint8_t, 3>, 256> palette{};  // red, green, blue, 0-255
    std::vector<AnimationPageContent> pages;  // in file order
};

// The whole file: header, palette, page table, pages (each but the last
// padded to 65,536 bytes).
Bytes WriteAnimationFile(const AnimationLayout& layout);

// Which run-skip-dump operations an encoding used.
struct DeltaOperations {
    int shortDump = 0, shortRun = 0, shortSkip = 0, longSkip = 0, longRun = 0, longDump = 0, end = 0;
};

// The run-skip-dump body that turns `from` into `to` (pictures of equal size).
Bytes EncodeRunSkipDump(const Bytes& from, const Bytes& to, DeltaOperations* used = nullptr);

struct SampleAnimation {
    Bytes file;
    std::vector<Bytes> frames;  // the pictures encoded, 320 x 200 palette indices each
    std::array<std::array<std::uint8_t, 3>, 256> palette{};
    DeltaOperations operations;  // every operation is used at least once
    std::uint16_t framesPerSecond = 0;
};

// A ball rolling over a landscape, eight frames on two pages stored out of
// record order: a raw first frame, deltas with every run-skip-dump
// operation, a record that changes nothing, one with skipped bytes after its
// flags, and a loop-back record from the last frame to the first.
SampleAnimation MakeSampleAnimation();

}  // namespace quarvo::sample
