// The large-page animation reader and decoder: every run-skip-dump
// operation, the record wrapping, pages out of record order, the loop-back
// record, key frames when seeking, damaged input, and the sample animation
// decoded back to the pictures its generator drew.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "animation_file.h"
#include "entry_bytes.h"
#include "group_directory.h"
#include "group_file_source.h"
#include "sample_animation.h"

namespace quarvo {

// Defined in namespace quarvo so gtest finds it by argument-dependent lookup. A failed comparison
// of notes then prints each note's problem text and record number.
void PrintTo(const AnimationNote& note, std::ostream* out) {
    *out << "{" << AnimationProblemText(note.problem) << ", record " << note.record << "}";
}

namespace {

using Bytes = std::vector<std::uint8_t>;
using sample::AnimationLayout;
using sample::AnimationRecord;
using sample::WriteAnimationFile;

// Little-endian: 300 (0x012C) gives {0x2C, 0x01}.
Bytes Le16(std::uint16_t v) { return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)}; }

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The values wrap at 256 through the uint8_t cast. Sequence(130, 20) gives 20..149.
Bytes Sequence(std::size_t n, std::uint8_t first) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(first + i);
    return b;
}

// Each case starts from a 400-pixel picture of 0xEE, so untouched pixels show. The cases define
// the operations. A byte 1..0x7F dumps that many bytes. A 0 followed by a count and a value is a
// run. A byte 0x81..0xFF skips its low 7 bits. 0x80 followed by a word ends the frame when the
// word is 0, skips when the top bit is clear, dumps with 0x8000, and runs with 0xC000 followed by
// a value.
TEST(RunSkipDumpTest, EveryOperation) {
    constexpr std::size_t kSize = 400;
    struct Case {
        const char* name;
        Bytes body;
        std::vector<std::pair<std::size_t, Bytes>> written;  // where, what
        AnimationProblem problem = AnimationProblem::None;
    };
    // Example, "operations in a row": the dump writes 1,2 at 0; 0x83 skips to 5; the run writes
    // 3,3 at 5..6; the long skip of 10 moves from 7 to 17; the dump writes 4 there. When an
    // operation lacks its bytes (DeltaCut), nothing of it is written. A run or dump crossing the
    // end writes only the part inside the picture.
    const Case cases[] = {
        {"short dump", {3, 7, 8, 9}, {{0, {7, 8, 9}}}},
        {"short run", {0, 4, 5}, {{0, {5, 5, 5, 5}}}},
        {"short skip", {0x82, 1, 9}, {{2, {9}}}},
        {"short skip of 127 (0xFF)", {0xFF, 1, 9}, {{127, {9}}}},
        {"long skip", Cat({{0x80}, Le16(300), {2, 9, 8}}), {{300, {9, 8}}}},
        {"long run", Cat({{0x80}, Le16(0xC000 | 260), {6}}), {{0, Bytes(260, 6)}}},
        {"long dump", Cat({{0x80}, Le16(0x8000 | 130), Sequence(130, 20)}), {{0, Sequence(130, 20)}}},
        {"end of frame", Cat({{1, 4, 0x80}, Le16(0), {2, 9, 9}}), {{0, {4}}}},
        {"operations in a row", Cat({{2, 1, 2, 0x83, 0, 2, 3, 0x80}, Le16(10), {1, 4}}),
         {{0, {1, 2}}, {5, {3, 3}}, {17, {4}}}},
        {"run past the end", Cat({{0x80}, Le16(kSize - 2), {0, 5, 7}}), {{kSize - 2, {7, 7}}},
         AnimationProblem::PastPicture},
        {"long dump past the end", Cat({{0x80}, Le16(kSize - 1), {0x80}, Le16(0x8000 | 3), {1, 2, 3}}),
         {{kSize - 1, {1}}}, AnimationProblem::PastPicture},
        {"dump cut short", {5, 1, 2}, {}, AnimationProblem::DeltaCut},
        {"run without its value", {0, 4}, {}, AnimationProblem::DeltaCut},
        {"long operation without its word", {0x80, 1}, {}, AnimationProblem::DeltaCut},
        {"long run without its value", Cat({{0x80}, Le16(0xC000 | 5)}), {}, AnimationProblem::DeltaCut},
        {"no end: the data's end ends the frame", {2, 5, 6}, {{0, {5, 6}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes picture(kSize, 0xEE);
        EXPECT_EQ(ApplyRunSkipDump(c.body, picture), c.problem);
        Bytes expected(kSize, 0xEE);
        // The cast to long turns the offset into a signed iterator offset.
        for (const auto& [at, what] : c.written) std::ranges::copy(what, expected.begin() + static_cast<long>(at));
        EXPECT_EQ(picture, expected);
    }
}

// The cases show the record layout. A record is 'B', a flags byte, then a 16-bit body type
// followed by the body. When the flags byte is nonzero, a 16-bit count and that many bytes come
// before the body type, plus a pad byte when the count is odd. Type 0 is a raw picture and type 1
// is run-skip-dump.
TEST(AnimationRecordTest, HeaderFlagsAndBodyTypes) {
    const Bytes raw = Sequence(kAnimationPixels, 3);
    const Bytes delta = {2, 7, 8, 0x80, 0, 0};
    // The dump {2,7,8} writes pixels 0 and 1, and 0x80 0 0 ends the frame. Every other pixel keeps
    // its 1.
    const Bytes deltaResult = [] {
        Bytes p(kAnimationPixels, 1);
        p[0] = 7;
        p[1] = 8;
        return p;
    }();
    struct Case {
        const char* name;
        Bytes record;
        const Bytes* result;  // nullptr: nothing changes
        AnimationProblem problem = AnimationProblem::None;
    };
    const Case cases[] = {
        {"raw", AnimationRecord(0, raw), &raw},
        {"run-skip-dump", AnimationRecord(1, delta), &deltaResult},
        {"flags with an odd count: the bytes and a pad are skipped", AnimationRecord(1, delta, 1, {0x80, 0xFF, 3}),
         &deltaResult},
        {"flags with an even count", AnimationRecord(1, delta, 0x20, {0x80, 0xFF}), &deltaResult},
        {"size 0", {}, nullptr},
        {"no body after the body type", {'B', 0, 1, 0}, nullptr},
        {"not 'B'", Cat({{'C', 0}, Le16(1), delta}), nullptr, AnimationProblem::NotRecord},
        {"cut inside the skipped bytes", Cat({{'B', 1}, Le16(8), {1, 2}}), nullptr, AnimationProblem::RecordCut},
        {"cut before the body type", {'B', 0, 1}, nullptr, AnimationProblem::RecordCut},
        {"unknown body type", AnimationRecord(2, delta), nullptr, AnimationProblem::UnknownBody},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes picture(kAnimationPixels, 1);
        EXPECT_EQ(ApplyAnimationRecord(c.record, picture), c.problem);
        // A null result expects an unchanged picture, including the problem cases: a record that
        // fails changes no pixel.
        EXPECT_EQ(picture, c.result ? *c.result : Bytes(kAnimationPixels, 1));
    }
    // A short raw picture fills what it holds.
    Bytes picture(kAnimationPixels, 1);
    // A raw body shorter than the picture is reported as RawCut, yet its bytes are still written
    // from pixel 0.
    EXPECT_EQ(ApplyAnimationRecord(AnimationRecord(0, {4, 5}), picture), AnimationProblem::RawCut);
    EXPECT_EQ(picture[0], 4);
    EXPECT_EQ(picture[1], 5);
    EXPECT_EQ(picture[2], 1);
}

// A delta setting pixel `at` to `value`.
Bytes SetPixel(std::size_t at, std::uint8_t value) {
    // Long skips carry at most 0x7FFF, since a skip word with its top bit set would be read as a
    // dump or a run. For example, at = 40000 gives skips of 32767 and 7233, then a one-byte dump
    // of the value and an end of frame.
    Bytes body;
    while (at > 0) {
        const std::size_t skip = std::min<std::size_t>(at, 0x7FFF);
        body.push_back(0x80);
        const Bytes w = Le16(static_cast<std::uint16_t>(skip));
        body.insert(body.end(), w.begin(), w.end());
        at -= skip;
    }
    body.insert(body.end(), {1, value, 0x80, 0, 0});
    return AnimationRecord(1, body);
}

AnimationLayout Layout(std::vector<sample::AnimationPageContent> pages, std::uint32_t frames, bool lastDelta,
                       bool valid) {
    // Entry i is (i, 255-i, i/2): entry 10 is (10,245,5) and entry 255 is (255,0,127), the values
    // checked after reading.
    AnimationLayout layout;
    for (int i = 0; i < 256; ++i)
        layout.palette[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                             static_cast<std::uint8_t>(i / 2)};
    layout.frameCount = frames;
    layout.hasLastDelta = lastDelta;
    layout.lastDeltaValid = valid;
    layout.framesPerSecond = 15;
    layout.pages = std::move(pages);
    return layout;
}

// Frame k sets pixel k to k + 1, on top of the frames before it.
Bytes ExpectedCounting(std::int64_t frame) {
    Bytes p(kAnimationPixels, 0);
    // Pixels take k+1 truncated to a byte, the same wrapping SetPixel's value gets, so frames past
    // 254 still match.
    for (std::int64_t k = 0; k <= frame; ++k) p[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(k + 1);
    return p;
}

TEST(AnimationFileTest, HeaderPaletteAndPagesOutOfRecordOrder) {
    // Three pages stored as records 5-6, 0-2, 3-4; their own copies of the
    // table entries are wrong, and only the table is followed.
    std::vector<sample::AnimationPageContent> pages = {
        {5, {SetPixel(5, 6), SetPixel(6, 7)}}, {0, {SetPixel(0, 1), SetPixel(1, 2), SetPixel(2, 3)}},
        {3, {SetPixel(3, 4), SetPixel(4, 5)}}};
    Bytes data = WriteAnimationFile(Layout(pages, 7, false, false));
    // Overwrites each page's own first-record and count fields with wrong values, so a reader that
    // trusted them would place the records wrongly.
    for (std::size_t page = 0; page < 3; ++page) {
        const std::size_t at = kAnimationFirstPageOffset + page * kAnimationPageBytes;
        data[at] = 0x33;  // first record
        data[at + 2] = 0x77;  // record count
    }
    const AnimationFile file = ReadAnimationFile(data);
    ASSERT_TRUE(file.readable);
    EXPECT_TRUE(file.notes.empty());
    EXPECT_EQ(file.header.width, 320);
    EXPECT_EQ(file.header.height, 200);
    EXPECT_EQ(file.header.pageCount, 3);
    EXPECT_EQ(file.header.recordCount, 7u);
    EXPECT_EQ(file.header.pageTableOffset, 1280);
    EXPECT_EQ(file.header.frameCount, 7u);
    EXPECT_EQ(file.header.framesPerSecond, 15);
    // Without a loop-back record every record is a frame, so there are 7 frames and loopRecord is
    // -1.
    EXPECT_EQ(file.frames, 7);
    EXPECT_EQ(file.loopRecord, -1);
    ASSERT_EQ(file.pages.size(), 3u);
    // The second page in the file holds records 0-2; its byte count is the sum of those three
    // records' sizes.
    EXPECT_EQ(file.pages[1].firstRecord, 0);
    EXPECT_EQ(file.pages[1].recordCount, 3);
    EXPECT_EQ(file.pages[1].byteCount, SetPixel(0, 1).size() + SetPixel(1, 2).size() + SetPixel(2, 3).size());
    // Stored blue, green, red: given back as red, green, blue.
    EXPECT_EQ(file.palette[10], (Rgb{10, 245, 5}));
    EXPECT_EQ(file.palette[255], (Rgb{255, 0, 127}));

    AnimationDecoder decoder(data);
    for (std::int64_t frame = 0; frame < 7; ++frame) {
        ASSERT_TRUE(decoder.Seek(frame));
        EXPECT_EQ(decoder.Picture(), ExpectedCounting(frame)) << frame;
    }
    EXPECT_TRUE(decoder.Notes().empty());
    // Seeking outside 0..frames-1 fails.
    EXPECT_FALSE(decoder.Seek(7));
    EXPECT_FALSE(decoder.Seek(-1));
}

// The loop-back record is not a frame; it is applied from the last frame to
// the first only when the header says it is valid.
TEST(AnimationFileTest, LastDelta) {
    // Frames 0-2 count; the loop-back record clears pixels 1 and 2 and marks pixel 9.
    const Bytes loop = AnimationRecord(1, {0x81, 0, 2, 0, 0x86, 1, 0x63, 0x80, 0, 0});
    for (const bool valid : {true, false}) {
        SCOPED_TRACE(valid ? "valid" : "not valid");
        const Bytes data = WriteAnimationFile(
            Layout({{0, {SetPixel(0, 1), SetPixel(1, 2), SetPixel(2, 3), loop}}}, 4, true, valid));
        AnimationDecoder decoder(data);
        // With has-last-delta, the last record is never a frame, so there are 3 frames either way.
        // Validity decides only whether it is kept as loopRecord 3 and applied when going from
        // frame 2 to frame 0.
        EXPECT_EQ(decoder.FrameCount(), 3);
        EXPECT_EQ(decoder.File().loopRecord, valid ? 3 : -1);
        ASSERT_TRUE(decoder.Seek(2));
        EXPECT_EQ(decoder.Picture(), ExpectedCounting(2));
        ASSERT_TRUE(decoder.Seek(0));
        Bytes first = ExpectedCounting(0);
        // Seek(0) from frame 2 goes through the loop record rather than decoding from the start:
        // pixel 0 keeps 1, pixels 1-2 are cleared, and pixel 9 is marked. When the record is not
        // valid, frame 0 is plain.
        if (valid) first[9] = 0x63;  // what the loop-back record says, applied to the last frame
        EXPECT_EQ(decoder.Picture(), first);
        EXPECT_FALSE(decoder.Seek(3));
    }
    // Without has-last-delta every record is a frame.
    const Bytes data = WriteAnimationFile(Layout({{0, {SetPixel(0, 1), SetPixel(1, 2)}}}, 2, false, true));
    EXPECT_EQ(ReadAnimationFile(data).frames, 2);
}

// Seeking anywhere in any order gives the frame that decoding from the start
// gives, through the key frames the decoder keeps.
TEST(AnimationFileTest, SeekingInAnyOrderThroughKeyFrames) {
    constexpr int kFrames = 1500;  // more than 128 keys of 8 would hold
    std::vector<sample::AnimationPageContent> pages;
    // Three pages of 500 records starting at 0, 500 and 1000. Reversing them puts the later
    // records first in the file.
    for (int first = 0; first < kFrames; first += 500) {
        sample::AnimationPageContent page{static_cast<std::uint16_t>(first), {}};
        for (int k = first; k < first + 500; ++k) page.records.push_back(SetPixel(k, static_cast<std::uint8_t>(k + 1)));
        pages.push_back(std::move(page));
    }
    std::ranges::reverse(pages);
    AnimationDecoder decoder(WriteAnimationFile(Layout(pages, kFrames, false, false)));
    ASSERT_EQ(decoder.FrameCount(), kFrames);
    // A fixed seed, so the same random frames are visited on each run.
    std::mt19937 random(7);
    // Backward steps such as 17,16,…,7 and 1499,1498 cannot move forward from the current frame;
    // each has to restart from an earlier decoded state.
    std::vector<std::int64_t> order = {kFrames - 1, 0, 17, 16, 9, 8, 7, 1499, 1498, 700};
    for (int i = 0; i < 40; ++i) order.push_back(std::uniform_int_distribution<int>(0, kFrames - 1)(random));
    for (const std::int64_t frame : order) {
        ASSERT_TRUE(decoder.Seek(frame));
        ASSERT_EQ(decoder.Current(), frame);
        ASSERT_EQ(decoder.Picture(), ExpectedCounting(frame)) << frame;
    }
    // A seek told to stop stays at a frame it really decoded.
    ASSERT_TRUE(decoder.Seek(0));
    int asked = 0;
    // The callback is asked while the seek runs; returning false on its fifth call stops it. Seek
    // then fails, but Current names a frame before the target whose picture really matches.
    EXPECT_FALSE(decoder.Seek(kFrames - 1, [&] { return ++asked < 5; }));
    EXPECT_LT(decoder.Current(), kFrames - 1);
    EXPECT_EQ(decoder.Picture(), ExpectedCounting(decoder.Current()));
}

TEST(AnimationFileTest, DamageIsNotedAndWhatCanBeReadIsShown) {
    const Bytes good = WriteAnimationFile(Layout({{0, {SetPixel(0, 1), SetPixel(1, 2), SetPixel(2, 3)}}}, 3, false, false));

    // Record -1 marks a note about the whole file rather than one record.
    EXPECT_EQ(ReadAnimationFile(Bytes{'R', 'I', 'F', 'F'}).notes,
              (std::vector<AnimationNote>{{AnimationProblem::NotAnimation, -1}}));
    EXPECT_FALSE(ReadAnimationFile(Bytes(good.begin(), good.begin() + 2000)).readable);
    EXPECT_EQ(ReadAnimationFile(Bytes(good.begin(), good.begin() + 2000)).notes.front().problem,
              AnimationProblem::TruncatedHeader);
    EXPECT_FALSE(ReadAnimationFile({}).readable);

    {  // Cut inside the last record: the frames before it are whole.
        // The cut reaches into record 2, yet what is left of it still sets pixel 2. The picture is
        // whole, but RecordCut is noted when that record is first decoded.
        Bytes cut(good.begin(), good.end() - 3);
        AnimationDecoder decoder(cut);
        ASSERT_EQ(decoder.FrameCount(), 3);
        ASSERT_TRUE(decoder.Seek(1));
        EXPECT_EQ(decoder.Picture(), ExpectedCounting(1));
        EXPECT_TRUE(decoder.Notes().empty());
        ASSERT_TRUE(decoder.Seek(2));
        EXPECT_EQ(decoder.Notes(), (std::vector<AnimationNote>{{AnimationProblem::RecordCut, 2}}));
        EXPECT_EQ(decoder.Picture(), ExpectedCounting(2));
        ASSERT_TRUE(decoder.Seek(0));
        ASSERT_TRUE(decoder.Seek(2));
        // Going back to 0 and forward again decodes record 2 a second time, without adding a
        // second note.
        EXPECT_EQ(decoder.Notes().size(), 1u) << "a record's problem is noted once";
    }
    {  // The header counts 1,000 frames and claims a wrong size; the pages hold three.
        Bytes more = good;
        // Bytes 64-65 become 0x03E8, that is 1000, little-endian.
        more[64] = 0xE8;
        more[65] = 0x03;
        more[20] = 0x41;
        const AnimationFile file = ReadAnimationFile(more);
        EXPECT_EQ(file.frames, 3);
        EXPECT_EQ(file.notes, (std::vector<AnimationNote>{{AnimationProblem::UnusualSize, -1},
                                                          {AnimationProblem::FramesBeyondPages, -1}}));
    }
    {  // A gap in the table: record 1 is in no page and changes nothing.
        // Pages start at records 0 and 2 with one record each, so record 1 belongs to neither.
        // Frame 1 then repeats frame 0: pixel 1 stays 0, and RecordMissing names record 1.
        AnimationDecoder decoder(WriteAnimationFile(
            Layout({{0, {SetPixel(0, 1)}}, {2, {SetPixel(2, 3)}}}, 3, false, false)));
        ASSERT_TRUE(decoder.Seek(2));
        Bytes expected = ExpectedCounting(2);
        expected[1] = 0;
        EXPECT_EQ(decoder.Picture(), expected);
        EXPECT_EQ(decoder.Notes(), (std::vector<AnimationNote>{{AnimationProblem::RecordMissing, 1}}));
    }
    {  // A page whose sizes claim more than the file holds: the record is cut at the page.
        Bytes big = good;
        const std::size_t sizes = kAnimationFirstPageOffset + kAnimationPageHeaderBytes;
        // Sets the second 16-bit size after the page header to 0xFFFF. Record 1 is read only as
        // far as the page holds, which still sets pixel 1. Record 2 is then also cut, so pixel 2
        // stays 0 and both records are noted.
        big[sizes + 2] = 0xFF;
        big[sizes + 3] = 0xFF;
        AnimationDecoder decoder(big);
        ASSERT_TRUE(decoder.Seek(2));
        EXPECT_EQ(decoder.Picture(), ExpectedCounting(1));
        EXPECT_EQ(decoder.Notes(), (std::vector<AnimationNote>{{AnimationProblem::RecordCut, 1},
                                                               {AnimationProblem::RecordCut, 2}}));
    }
}

TEST(AnimationFileTest, FrameFileNames) {
    // The frame index starts at 0 and the name at 1, with at least four digits; longer numbers are
    // not cut, so 12344 gives "12345.png".
    EXPECT_EQ(AnimationFrameFileName(0), "0001.png");
    EXPECT_EQ(AnimationFrameFileName(11), "0012.png");
    EXPECT_EQ(AnimationFrameFileName(12344), "12345.png");
}

TEST(SampleAnimationTest, DecodesToTheGeneratorsPictures) {
    const sample::SampleAnimation made = sample::MakeSampleAnimation();
    const sample::DeltaOperations& ops = made.operations;
    // Every operation kind counted by the generator must occur at least once, so the decoding
    // below covers them all.
    for (const int used : {ops.shortDump, ops.shortRun, ops.shortSkip, ops.longSkip, ops.longRun, ops.longDump, ops.end})
        EXPECT_GT(used, 0) << ops.shortDump << " " << ops.shortRun << " " << ops.shortSkip << " " << ops.longSkip << " " << ops.longRun << " " << ops.longDump << " " << ops.end;
    AnimationDecoder decoder(made.file);
    const AnimationFile& file = decoder.File();
    EXPECT_TRUE(file.notes.empty());
    ASSERT_EQ(decoder.FrameCount(), static_cast<std::int64_t>(made.frames.size()));
    EXPECT_EQ(file.header.framesPerSecond, made.framesPerSecond);
    // The sample carries a valid loop-back record.
    EXPECT_GE(file.loopRecord, 0);
    // Two pages, the first in the file holding the later records.
    ASSERT_EQ(file.pages.size(), 2u);
    // The file's first page holds later records than its second, so table order differs from file
    // order.
    EXPECT_GT(file.pages[0].firstRecord, file.pages[1].firstRecord);
    for (std::size_t i = 0; i < 256; ++i)
        EXPECT_EQ(file.palette[i], (Rgb{made.palette[i][0], made.palette[i][1], made.palette[i][2]}));
    // Forward, backward, and around the loop.
    const std::int64_t n = decoder.FrameCount();
    std::vector<std::int64_t> order;
    for (std::int64_t f = 0; f < n; ++f) order.push_back(f);
    for (std::int64_t f = n - 1; f >= 0; --f) order.push_back(f);
    // Going from n-1 to 0 crosses the loop-back record; 1 then follows from the frame reached that
    // way.
    order.push_back(n - 1);
    order.push_back(0);
    order.push_back(1);
    for (const std::int64_t frame : order) {
        ASSERT_TRUE(decoder.Seek(frame));
        EXPECT_EQ(decoder.Picture(), made.frames[static_cast<std::size_t>(frame)]) << frame;
    }
    EXPECT_TRUE(decoder.Notes().empty());
    // The no-change record repeats the frame before it.
    EXPECT_NE(std::ranges::adjacent_find(made.frames), made.frames.end());
}

// The build's sample group carries the generator's animation as LOGO.ANM.
TEST(SampleAnimationTest, IsInTheSampleGroup) {
    GroupFile file(QUARVO_SAMPLE_GROUP);
    std::vector<GroupEntry> entries;
    {
        // The source exists only while the directory is read; the entry's bytes are read
        // afterwards straight from the file.
        GroupFileSource source(file);
        ASSERT_EQ(ReadGroupDirectory(source, [&](const GroupEntry& e) { entries.push_back(e); }),
                  DirectoryStatus::Complete);
    }
    const auto logo = std::ranges::find_if(entries, [](const GroupEntry& e) { return e.name == "LOGO.ANM"; });
    ASSERT_NE(logo, entries.end());
    // The stored entry must equal the generator's output byte for byte.
    EXPECT_EQ(ReadEntryBytes(file, {logo->size, logo->offset}).bytes, sample::MakeSampleAnimation().file);
}

}  // namespace
}  // namespace quarvo
