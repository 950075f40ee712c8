#pragma once
// Large-page animations (ANM). All numbers little-endian. A 128-byte header
// ("LPF ", page and record counts, "ANIM", the size, the loop-back flags, the
// frame count and rate), 128 bytes of colour cycling, at 256 the palette (256
// x blue, green, red, unused; 0-255), at 1280 the page table (256 x first
// record, record count, byte count), and from 2816 the pages of 65,536 bytes
// each. A page holds a copy of its table entry, 2 reserved bytes, one uint16
// size per record, then the records. Frame N is record N applied to frame
// N - 1 (the first to a picture of colour 0): a raw picture or a
// run-skip-dump delta.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "palette.h"

namespace quarvo {

inline constexpr int kAnimationWidth = 320;
inline constexpr int kAnimationHeight = 200;
inline constexpr std::size_t kAnimationPixels = std::size_t{kAnimationWidth} * kAnimationHeight;
inline constexpr std::size_t kAnimationPaletteOffset = 256;
inline constexpr std::size_t kAnimationPageTableOffset = 1280;
inline constexpr std::size_t kAnimationPageTableEntries = 256;
inline constexpr std::size_t kAnimationFirstPageOffset = 2816;
inline constexpr std::size_t kAnimationPageBytes = 65536;
inline constexpr std::size_t kAnimationPageHeaderBytes = 8;

// What was wrong, found while reading the file or decoding a record. The
// texts are a few words each, for the viewer and the tool.
enum class AnimationProblem {
    None,
    NotAnimation,      // no "LPF " at the start: nothing is shown
    TruncatedHeader,   // the file ends before the page table does
    NotAnimType,       // the type is not "ANIM"; read all the same
    UnusualSize,       // the header's size is not 320 x 200; shown as 320 x 200
    FramesBeyondPages, // the header counts more frames than the pages hold
    PageCut,           // a page's record sizes run past the end of the file
    RecordMissing,     // a record of a frame is in no page
    RecordCut,         // a record runs past its page or the file
    NotRecord,         // a record does not begin with 'B'
    UnknownBody,       // a body type other than 0 and 1
    RawCut,            // a raw picture with fewer than 64,000 pixels
    PastPicture,       // a delta writes past the picture's end
    DeltaCut,          // a delta ends inside an operation
};

std::string_view AnimationProblemText(AnimationProblem problem);

// A problem and the record it was met in (-1: the file as a whole).
struct AnimationNote {
    AnimationProblem problem = AnimationProblem::None;
    std::int64_t record = -1;
    friend bool operator==(const AnimationNote&, const AnimationNote&) = default;
};

struct AnimationHeader {
    std::uint16_t maxPages = 0;
    std::uint16_t pageCount = 0;
    std::uint32_t recordCount = 0;
    std::uint16_t maxRecordsPerPage = 0;
    std::uint16_t pageTableOffset = 0;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint8_t variant = 0;
    std::uint8_t version = 0;
    std::uint8_t hasLastDelta = 0;
    std::uint8_t lastDeltaValid = 0;
    std::uint8_t pixelType = 0;
    std::uint8_t highestBodyType = 0;
    std::uint8_t otherRecordsPerFrame = 0;
    std::uint8_t bitmapRecordsPerFrame = 0;
    std::array<std::uint8_t, 32> recordTypes{};
    std::uint32_t frameCount = 0;
    std::uint16_t framesPerSecond = 0;
};

struct AnimationPage {
    std::uint16_t firstRecord = 0;
    std::uint16_t recordCount = 0;
    std::uint16_t byteCount = 0;
};

// A record's bytes within the file.
struct AnimationRecordPlace {
    std::size_t offset = 0;
    std::size_t size = 0;
};

struct AnimationFile {
    bool readable = false;  // false: not an animation, nothing to show
    AnimationHeader header;
    Palette palette{};
    std::vector<AnimationPage> pages;  // the table's entries for the header's page count
    std::int64_t frames = 0;           // frames shown: the loop-back record is not one
    // The record that leads from the last frame back to the first; -1 when
    // there is none or the header says it is not valid.
    std::int64_t loopRecord = -1;
    std::vector<AnimationNote> notes;  // problems of the header and the pages

    // Where each page's records start, as the page's sizes give them: one
    // more than the records the page holds in full or in part.
    std::vector<std::vector<std::size_t>> recordStarts;
};

// Reads the header, palette and page table of an animation held in memory.
// Never fails: a damaged file gives notes and what could be read; the frame
// count is never more than the pages hold.
AnimationFile ReadAnimationFile(std::span<const std::uint8_t> data);

// Where record `record` lies: found by the page table's first record and
// record count (pages are not in record order; the page's own copy of its
// entry is not trusted). A record cut by its page or the file is given as
// far as it goes, with RecordCut.
struct FoundRecord {
    bool found = false;
    AnimationRecordPlace place;
    AnimationProblem problem = AnimationProblem::None;
};
FoundRecord FindAnimationRecord(const AnimationFile& file, std::span<const std::uint8_t> data, std::int64_t record);

// Applies a run-skip-dump body to `picture`. Pixels past its end are not
// written (PastPicture); a body cut inside an operation stops there
// (DeltaCut).
AnimationProblem ApplyRunSkipDump(std::span<const std::uint8_t> body, std::span<std::uint8_t> picture);

// Applies a whole record ('B', flags, skipped bytes, body type, body) to
// `picture` of kAnimationPixels indices. An empty record, or one with no body
// after its type, changes nothing.
AnimationProblem ApplyAnimationRecord(std::span<const std::uint8_t> record, std::span<std::uint8_t> picture);

// The frames of an animation one after another. Decoding frame N needs the
// frames before it, so the decoder goes forward from the picture it holds or
// from the nearest key frame it kept (at most about 128 of them, so memory
// stays bounded whatever the frame count).
class AnimationDecoder {
public:
    explicit AnimationDecoder(std::vector<std::uint8_t> data);

    const AnimationFile& File() const { return file_; }
    std::int64_t FrameCount() const { return file_.frames; }
    // The frame shown now (-1 before the first), its palette indices.
    std::int64_t Current() const { return current_; }
    const std::vector<std::uint8_t>& Picture() const { return picture_; }

    // Moves to frame `frame` (0-based, within FrameCount()). From the last
    // frame to the first it applies the loop-back record when the file has a
    // valid one. `keepGoing` is asked before each record; when it says no,
    // the decoder stops at a consistent earlier frame and returns false.
    bool Seek(std::int64_t frame, const std::function<bool()>& keepGoing = {});

    // The problems met so far, the file's first, then each record's first, in
    // the order met.
    const std::vector<AnimationNote>& Notes() const { return notes_; }

private:
    void Apply(std::int64_t record);
    void Restart(std::int64_t frame);

    std::vector<std::uint8_t> data_;
    AnimationFile file_;
    std::vector<std::uint8_t> picture_;
    std::int64_t current_ = -1;
    std::int64_t keyInterval_ = 8;
    std::vector<std::vector<std::uint8_t>> keys_;  // keys_[k]: frame k * keyInterval_, empty until decoded
    std::vector<AnimationNote> notes_;
    std::vector<std::int64_t> notedRecords_;  // sorted
};

// The RGB picture of frame indices in the animation's palette, 3 bytes a pixel.
std::vector<std::uint8_t> AnimationFrameToRgb(std::span<const std::uint8_t> indices, const Palette& palette);

// A frame's file name, for the viewer's "Save Frame as PNG" and the tool's
// convert alike: its 1-based number with at least four digits ("0001.png").
std::string AnimationFrameFileName(std::int64_t frame);

}  // namespace quarvo
