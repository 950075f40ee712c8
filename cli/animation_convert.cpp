/*
 * Converts an animation entry for the convert command. It decodes the entry's bytes, seeks to each
 * frame in turn and writes that frame as a PNG through the job, mapping palette indices to opaque
 * RGBA. It reports progress after each frame. Once all frames are written, the problems the
 * decoder noted become at most one damage message. Problems that only repeat a short read the job
 * already reported are left out of that message.
 */
#include "animation_convert.h"

#include <string>
#include <vector>

#include "animation_file.h"
#include "convert_command.h"
#include "png_writer.h"
#include "translation.h"

namespace quarvo::cli {
namespace {

// Problems that only say the data ran out: when the group cut the entry
// short, the short read says it already.
bool RanOutOfData(AnimationProblem problem) {
    // Each of these problems means the bytes ran out. ConvertAnimation leaves them out whenever
    // job.ShortRead() is true.
    return problem == AnimationProblem::TruncatedHeader || problem == AnimationProblem::PageCut ||
           problem == AnimationProblem::RecordCut || problem == AnimationProblem::RawCut ||
           problem == AnimationProblem::DeltaCut || problem == AnimationProblem::FramesBeyondPages;
}

std::string NoteText(const AnimationNote& note) {
    const std::string text = TranslatedUtf8(AnimationProblemText(note.problem));
    // A negative record means the problem belongs to no single record, so no record number is
    // added.
    if (note.record < 0) return text;
    return TrFormat("%s (record %s)", text, note.record);
}

}  // namespace

void ConvertAnimation(ConvertJob& job) {
    // The decoder is given its own vector built from the job's bytes.
    AnimationDecoder decoder(std::vector<std::uint8_t>(job.Bytes().begin(), job.Bytes().end()));
    const AnimationFile& file = decoder.File();
    // When the file cannot be read, no frame is written and the first note is given as the reason.
    if (!file.readable) {
        job.Damage(TrFormat("%s is not an animation that can be read: %s; no frame written", job.EntryName(),
                            NoteText(file.notes.front())));
        return;
    }
    const std::int64_t frames = decoder.FrameCount();
    for (std::int64_t frame = 0; frame < frames; ++frame) {
        decoder.Seek(frame);
        // The lambda reads decoder.Picture() for the frame just sought, so Seek must come before
        // it.
        job.WriteInFolder(AnimationFrameFileName(frame), [&] {
            std::vector<std::uint8_t> rgba;
            rgba.reserve(4 * kAnimationPixels);
            // Each picture byte is an index into the animation's palette, and alpha is always 255.
            for (const std::uint8_t i : decoder.Picture()) {
                const Rgb& c = file.palette[i];
                rgba.insert(rgba.end(), {c.r, c.g, c.b, 255});
            }
            return EncodeRgbaPng(rgba, kAnimationWidth, kAnimationHeight);
        });
        job.Progress(frame + 1, frames);
    }
    // One line for the first problem, and how many more there were.
    std::vector<AnimationNote> told;
    // Example: after a short read, notes {RecordCut, X} leave told with only X, so the
    // single-problem message is used.
    for (const AnimationNote& note : decoder.Notes())
        if (!(job.ShortRead() && RanOutOfData(note.problem))) told.push_back(note);
    if (told.empty()) return;
    if (told.size() == 1) {
        job.Damage(TrFormat("%s is a damaged animation: %s", job.EntryName(), NoteText(told.front())));
        return;
    }
    job.Damage(TrPlural("%s is a damaged animation: %s, and %s more problem",
                        "%s is a damaged animation: %s, and %s more problems", told.size() - 1, job.EntryName(),
                        NoteText(told.front()), told.size() - 1));
}

}  // namespace quarvo::cli
