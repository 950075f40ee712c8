/*
 * Reads large-page animations held in memory and decodes their frames. ReadAnimationFile parses
 * the header, palette and page table, and works out where each page's records start.
 * FindAnimationRecord uses those starts to locate a record's bytes. ApplyAnimationRecord and
 * ApplyRunSkipDump paint a record into a picture of palette indices. AnimationDecoder owns the
 * bytes and steps from the picture it holds, or from a kept key frame, one record per frame,
 * noting each record's problem once.
 */
#include "animation_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "little_endian.h"
#include "text_lookup.h"

namespace quarvo {

namespace {

constexpr std::size_t kHeaderEnd = kAnimationFirstPageOffset;
// Key frames kept at most, whatever the frame count: 128 x 64,000 bytes.
constexpr std::int64_t kMostKeys = 128;

// The default record of -1 marks a problem of the file as a whole.
void Note(std::vector<AnimationNote>& notes, AnimationProblem problem, std::int64_t record = -1) {
    notes.push_back({problem, record});
}

}  // namespace

std::string_view AnimationProblemText(AnimationProblem problem) {
    switch (problem) {
    // None has no text. The return after the switch covers values outside the enum.
    case AnimationProblem::None: return "";
    case AnimationProblem::NotAnimation: return QN_("not a large-page animation (no \"LPF \" at its start)");
    case AnimationProblem::TruncatedHeader: return QN_("the file ends inside its header or page table");
    case AnimationProblem::NotAnimType: return QN_("the header's type is not \"ANIM\"");
    case AnimationProblem::UnusualSize: return QN_("the header gives a size other than 320 x 200");
    case AnimationProblem::FramesBeyondPages: return QN_("the header counts more frames than the pages hold");
    case AnimationProblem::PageCut: return QN_("a page's record sizes run past the end of the file");
    case AnimationProblem::RecordMissing: return QN_("a record is in no page");
    case AnimationProblem::RecordCut: return QN_("a record runs past the end of its page");
    case AnimationProblem::NotRecord: return QN_("a record does not begin with 'B'");
    case AnimationProblem::UnknownBody: return QN_("a record has an unknown body type");
    case AnimationProblem::RawCut: return QN_("a raw picture holds fewer than 64,000 pixels");
    case AnimationProblem::PastPicture: return QN_("a record writes past the end of the picture");
    case AnimationProblem::DeltaCut: return QN_("a record ends inside an operation");
    }
    return "";
}

AnimationFile ReadAnimationFile(std::span<const std::uint8_t> data) {
    AnimationFile file;
    // With fewer than four bytes or the wrong signature, readable stays false and the only note is
    // NotAnimation.
    if (data.size() < 4 || std::memcmp(data.data(), "LPF ", 4) != 0) {
        Note(file.notes, AnimationProblem::NotAnimation);
        return file;
    }
    // kHeaderEnd is the first page's offset (2816). Checking it ensures the header, palette and
    // full 256-entry page table are all present before the fixed offsets below are read.
    if (data.size() < kHeaderEnd) {
        Note(file.notes, AnimationProblem::TruncatedHeader);
        return file;
    }
    const std::uint8_t* p = data.data();
    AnimationHeader& h = file.header;
    h.maxPages = ReadUint16Le(p + 4);
    h.pageCount = ReadUint16Le(p + 6);
    h.recordCount = ReadUint32Le(p + 8);
    h.maxRecordsPerPage = ReadUint16Le(p + 12);
    h.pageTableOffset = ReadUint16Le(p + 14);
    h.width = ReadUint16Le(p + 20);
    h.height = ReadUint16Le(p + 22);
    h.variant = p[24];
    h.version = p[25];
    h.hasLastDelta = p[26];
    h.lastDeltaValid = p[27];
    h.pixelType = p[28];
    h.highestBodyType = p[29];
    h.otherRecordsPerFrame = p[30];
    h.bitmapRecordsPerFrame = p[31];
    std::copy_n(p + 32, h.recordTypes.size(), h.recordTypes.begin());
    h.frameCount = ReadUint32Le(p + 64);
    h.framesPerSecond = ReadUint16Le(p + 68);
    // readable is set before the type and size checks because those only add notes; the file is
    // still read.
    file.readable = true;
    if (std::memcmp(p + 16, "ANIM", 4) != 0) Note(file.notes, AnimationProblem::NotAnimType);
    if (h.width != kAnimationWidth || h.height != kAnimationHeight) Note(file.notes, AnimationProblem::UnusualSize);

    for (std::size_t i = 0; i < kPaletteColours; ++i) {
        const std::uint8_t* c = p + kAnimationPaletteOffset + 4 * i;
        // Palette entries are stored blue, green, red, unused, so c[2], c[1], c[0] give red,
        // green, blue.
        file.palette[i] = Rgb{c[2], c[1], c[0]};
    }

    // The table has room for 256 pages; a larger count cannot be meant.
    const std::size_t pageCount = std::min<std::size_t>(h.pageCount, kAnimationPageTableEntries);
    // covered ends as one past the highest record any page holds. For example, a page with
    // firstRecord 10 holding 5 records makes it at least 15.
    std::int64_t covered = 0;  // records the pages hold, counted from 0
    bool pageCut = false;
    for (std::size_t i = 0; i < pageCount; ++i) {
        const std::uint8_t* e = p + kAnimationPageTableOffset + 6 * i;
        const AnimationPage page{ReadUint16Le(e), ReadUint16Le(e + 2), ReadUint16Le(e + 4)};
        file.pages.push_back(page);
        // The sizes present in the file, in this page: only those records can be found.
        const std::size_t start = kAnimationFirstPageOffset + i * kAnimationPageBytes;
        const std::size_t end = std::min(data.size(), start + kAnimationPageBytes);
        const std::size_t sizesAt = start + kAnimationPageHeaderBytes;
        // present counts how many uint16 sizes lie between the sizes' start and the end of the
        // page or of the file. A page cut short by the file's end has fewer sizes than its
        // recordCount.
        const std::size_t present = end > sizesAt ? (end - sizesAt) / 2 : 0;
        const std::size_t held = std::min<std::size_t>(page.recordCount, present);
        if (held < page.recordCount) pageCut = true;
        std::vector<std::size_t> starts(held + 1);
        // Records start after all recordCount sizes, even those cut off. For example, page 0 with
        // 3 records has its sizes at 2824-2829, and sizes 100, 50 and 20 give starts 2830, 2930
        // and 2980, with an end of 3000.
        std::size_t at = sizesAt + 2 * std::size_t{page.recordCount};
        for (std::size_t r = 0; r < held; ++r) {
            starts[r] = at;
            at += ReadUint16Le(p + sizesAt + 2 * r);
        }
        // The extra last entry is where the last held record ends, so record r spans starts[r] to
        // starts[r + 1].
        starts[held] = at;
        file.recordStarts.push_back(std::move(starts));
        // Pages may come in any order, so covered is the maximum over all of them.
        covered = std::max<std::int64_t>(covered, std::int64_t{page.firstRecord} + static_cast<std::int64_t>(held));
    }
    if (pageCut) Note(file.notes, AnimationProblem::PageCut);

    std::int64_t records = h.frameCount;
    if (records > covered) {
        Note(file.notes, AnimationProblem::FramesBeyondPages);
        records = covered;
    }
    // With the loop flag set, the header's last record (frameCount - 1) leads back to the start
    // and is not a frame. For example, frameCount 100 with covered 100 gives 99 frames and
    // loopRecord 99. With covered 80 it gives 80 frames and no loop record, since record 99 is in
    // no page.
    const bool loop = h.hasLastDelta != 0 && h.frameCount > 0;
    if (loop) {
        // The loop-back record is the header's last; it is not a frame even
        // when the pages end before it.
        file.frames = std::min<std::int64_t>(records, std::int64_t{h.frameCount} - 1);
        if (h.lastDeltaValid != 0 && std::int64_t{h.frameCount} - 1 < covered) file.loopRecord = h.frameCount - 1;
    } else {
        file.frames = records;
    }
    return file;
}

FoundRecord FindAnimationRecord(const AnimationFile& file, std::span<const std::uint8_t> data, std::int64_t record) {
    FoundRecord found;
    for (std::size_t i = 0; i < file.pages.size(); ++i) {
        const AnimationPage& page = file.pages[i];
        // k is the record's index within this page; pages that do not hold the record are skipped.
        const std::int64_t k = record - page.firstRecord;
        if (k < 0 || k >= page.recordCount) continue;
        const std::vector<std::size_t>& starts = file.recordStarts[i];
        // starts has held + 1 entries, so a k this large means the record's size lies past the
        // file's end. The result is RecordCut with found still false.
        if (static_cast<std::size_t>(k) + 1 >= starts.size()) {
            found.problem = AnimationProblem::RecordCut;  // its size is past the end of the file
            return found;
        }
        found.found = true;
        // from and to are both clipped to the end of the page and the file, so to - from is never
        // negative.
        const std::size_t pageEnd = std::min(data.size(), kAnimationFirstPageOffset + (i + 1) * kAnimationPageBytes);
        const std::size_t from = std::min(starts[k], pageEnd);
        const std::size_t to = std::min(starts[k + 1], pageEnd);
        found.place = {from, to - from};
        // Here found stays true alongside RecordCut, so the caller still decodes the part that is
        // present.
        if (starts[k + 1] > pageEnd) found.problem = AnimationProblem::RecordCut;
        return found;
    }
    found.problem = AnimationProblem::RecordMissing;
    return found;
}

// The op byte is signed. A positive n copies the next n bytes. Zero is followed by a count byte
// and a value byte, and fills count pixels with that value. A negative op other than -128 skips op
// & 0x7F pixels. -128 is followed by a uint16 word: 0 ends the frame, a word below 0x8000 skips
// that many pixels, and otherwise the low 14 bits give a count, with bit 14 choosing a run of one
// value byte over a dump.
AnimationProblem ApplyRunSkipDump(std::span<const std::uint8_t> body, std::span<std::uint8_t> picture) {
    std::size_t in = 0, out = 0;
    const std::size_t n = body.size(), size = picture.size();
    AnimationProblem problem = AnimationProblem::None;
    // Writes count pixels: copied from the body, or all `value`.
    const auto fill = [&](std::size_t count, int value) {
        if (out >= size || count > size - out) {
            problem = AnimationProblem::PastPicture;
            count = out < size ? size - out : 0;
        }
        if (value >= 0)
            std::fill_n(picture.begin() + static_cast<std::ptrdiff_t>(out), count, static_cast<std::uint8_t>(value));
        else
            std::copy_n(body.begin() + static_cast<std::ptrdiff_t>(in), count,
                        picture.begin() + static_cast<std::ptrdiff_t>(out));
    };
    while (in < n) {
        const auto op = static_cast<std::int8_t>(body[in++]);
        if (op > 0) {  // dump
            const std::size_t count = static_cast<std::size_t>(op);
            if (count > n - in) return AnimationProblem::DeltaCut;
            fill(count, -1);
            in += count;
            out += count;
        } else if (op == 0) {  // run
            if (n - in < 2) return AnimationProblem::DeltaCut;
            const std::size_t count = body[in];
            fill(count, body[in + 1]);
            in += 2;
            out += count;
        } else if (op != -128) {  // skip
            // For example, op 0x85 (-123) gives -123 & 0x7F = 5, a skip of 5 pixels.
            out += static_cast<std::size_t>(op & 0x7F);
        } else {
            if (n - in < 2) return AnimationProblem::DeltaCut;
            const std::uint16_t word = ReadUint16Le(body.data() + in);
            in += 2;
            // A zero word ends the frame even when bytes remain after it.
            if (word == 0) break;  // the end of the frame
            if (word < 0x8000) {
                out += word;
                continue;
            }
            // For example, 0xC010 is a run of 16 pixels of the next byte, and 0x8010 is a dump of
            // the next 16 bytes.
            const std::size_t count = word & 0x3FFF;
            if (word & 0x4000) {
                if (in >= n) return AnimationProblem::DeltaCut;
                fill(count, body[in++]);
            } else {
                if (count > n - in) return AnimationProblem::DeltaCut;
                fill(count, -1);
                in += count;
            }
            out += count;
        }
    }
    // The result is PastPicture if any write was clipped. A DeltaCut returns at once and keeps the
    // pixels already written.
    return problem;
}

// A record is 'B', then a flag byte. When the flag is non-zero, a uint16 length follows, and that
// many bytes, rounded up to even, are skipped: a length of 5 skips 6 bytes. A uint16 body type and
// the body come last.
AnimationProblem ApplyAnimationRecord(std::span<const std::uint8_t> record, std::span<std::uint8_t> picture) {
    if (record.empty()) return AnimationProblem::None;
    if (record[0] != 'B') return AnimationProblem::NotRecord;
    if (record.size() < 2) return AnimationProblem::RecordCut;
    std::size_t at = 2;
    if (record[1] != 0) {
        if (record.size() - at < 2) return AnimationProblem::RecordCut;
        const std::size_t skipped = (std::size_t{ReadUint16Le(record.data() + at)} + 1) & ~std::size_t{1};
        at += 2;
        if (record.size() - at < skipped) return AnimationProblem::RecordCut;
        at += skipped;
    }
    if (record.size() - at < 2) return AnimationProblem::RecordCut;
    const std::uint16_t type = ReadUint16Le(record.data() + at);
    at += 2;
    const std::span<const std::uint8_t> body = record.subspan(at);
    if (body.empty()) return AnimationProblem::None;
    switch (type) {
    case 0: {
        // A raw body is copied from the picture's start. A short body leaves the rest of the
        // picture as it was and gives RawCut; any bytes beyond 64,000 are ignored.
        const std::size_t count = std::min(body.size(), picture.size());
        std::copy_n(body.begin(), count, picture.begin());
        return count < picture.size() ? AnimationProblem::RawCut : AnimationProblem::None;
    }
    case 1: return ApplyRunSkipDump(body, picture);
    default: return AnimationProblem::UnknownBody;
    }
}

AnimationDecoder::AnimationDecoder(std::vector<std::uint8_t> data)
    : data_(std::move(data)), file_(ReadAnimationFile(data_)), picture_(kAnimationPixels, 0), notes_(file_.notes) {
    // The interval is at least 8 and grows so that there are at most 128 key slots. For example,
    // 100 frames give interval 8 and 13 slots, while 5000 frames give (5000 + 127) / 128 = 40 and
    // 125 slots.
    keyInterval_ = std::max<std::int64_t>(8, (file_.frames + kMostKeys - 1) / kMostKeys);
    keys_.resize(static_cast<std::size_t>((file_.frames + keyInterval_ - 1) / keyInterval_));
}

void AnimationDecoder::Apply(std::int64_t record) {
    // Frame N is record N, so the record number is also the frame number.
    const FoundRecord found = FindAnimationRecord(file_, data_, record);
    AnimationProblem problem = found.problem;
    if (found.found) {
        const AnimationProblem applied = ApplyAnimationRecord(
            std::span<const std::uint8_t>(data_).subspan(found.place.offset, found.place.size), picture_);
        // A cut record decodes as far as it goes; what decoding met says more.
        if (applied != AnimationProblem::None) problem = applied;
    }
    if (problem == AnimationProblem::None) return;
    // notedRecords_ is kept sorted so that each record's problem is noted only once, even when a
    // later seek decodes it again.
    const auto at = std::ranges::lower_bound(notedRecords_, record);
    if (at != notedRecords_.end() && *at == record) return;
    notedRecords_.insert(at, record);
    notes_.push_back({problem, record});
}

void AnimationDecoder::Restart(std::int64_t frame) {
    // The nearest key frame at or before `frame`, else a cleared picture.
    for (std::int64_t k = std::min<std::int64_t>(frame / keyInterval_, static_cast<std::int64_t>(keys_.size()) - 1);
         k >= 0; --k) {
        if (keys_[static_cast<std::size_t>(k)].empty()) continue;
        picture_ = keys_[static_cast<std::size_t>(k)];
        current_ = k * keyInterval_;
        return;
    }
    // With no key, the picture is colour 0 and current_ is -1, so the next Apply is record 0.
    std::ranges::fill(picture_, std::uint8_t{0});
    current_ = -1;
}

bool AnimationDecoder::Seek(std::int64_t frame, const std::function<bool()>& keepGoing) {
    // An out-of-range frame returns false and changes nothing; when there are no frames, every
    // frame is out of range.
    if (frame < 0 || frame >= file_.frames) return false;
    if (frame == current_) return true;
    // Going from the last frame to the first with a valid loop record applies that one record
    // instead of decoding from the start again.
    if (frame == 0 && current_ == file_.frames - 1 && file_.loopRecord >= 0) {
        Apply(file_.loopRecord);
        current_ = 0;
        return true;
    }
    // Forward from here unless a kept key frame is nearer.
    bool restart = current_ < 0 || current_ > frame;
    for (std::int64_t k = frame / keyInterval_; !restart && k * keyInterval_ > current_; --k)
        restart = !keys_[static_cast<std::size_t>(k)].empty();
    if (restart) Restart(frame);
    while (current_ < frame) {
        // keepGoing is asked before each record, so a refusal leaves current_ and picture_ at the
        // last frame fully applied.
        if (keepGoing && !keepGoing()) return false;
        Apply(current_ + 1);
        ++current_;
        // A frame that lands on a key slot is kept the first time it is decoded; later passes
        // leave the kept copy alone.
        if (current_ % keyInterval_ == 0) {
            std::vector<std::uint8_t>& kept = keys_[static_cast<std::size_t>(current_ / keyInterval_)];
            if (kept.empty()) kept = picture_;
        }
    }
    return true;
}

std::vector<std::uint8_t> AnimationFrameToRgb(std::span<const std::uint8_t> indices, const Palette& palette) {
    std::vector<std::uint8_t> rgb(3 * indices.size());
    std::uint8_t* out = rgb.data();
    for (const std::uint8_t i : indices) {
        *out++ = palette[i].r;
        *out++ = palette[i].g;
        *out++ = palette[i].b;
    }
    return rgb;
}

std::string AnimationFrameFileName(std::int64_t frame) {
    char name[32];
    // Frame 0 gives "0001.png", and frame 12344 gives "12345.png", so more digits are used when
    // needed.
    std::snprintf(name, sizeof name, "%04lld.png", static_cast<long long>(frame + 1));
    return name;
}

}  // namespace quarvo
