#include "extraction.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "format.h"

namespace quarvo {

int ExtractPercent(std::int64_t written, std::int64_t denominator) {
    if (denominator <= 0) return 0;
    // 64-bit product: right for every size a 32-bit field can hold. A batch
    // whose damaged directory makes the total smaller than what it writes can
    // pass the int range: held at its limits rather than wrapped.
    const std::int64_t percent = written * 100 / denominator;
    return static_cast<int>(std::clamp<std::int64_t>(percent, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
}

ExtractOutcome CopyEntryData(GroupFile& source, const EntryLocation& location, OutputFile& output,
                             std::int64_t denominator, std::int64_t& written,
                             ExtractionSink& sink, std::string_view warningText,
                             CopyBuffer& buffer) {
    source.Seek(location.offset);
    const std::int64_t size = location.size;
    if (size <= 0) return ExtractOutcome::Completed;

    constexpr auto kChunk = static_cast<std::int64_t>(kCopyChunk);
    std::int64_t copied = 0;  // bytes of this entry written so far
    const auto chunkDone = [&](std::int64_t bytes) {
        copied += bytes;
        written += bytes;
        sink.SetProgress(ExtractPercent(written, denominator));
    };

    // The bytes that the file holds move in large blocks, reported chunk by
    // chunk. A chunk that the file ends inside is left to the loop below.
    const std::int64_t present = std::clamp<std::int64_t>(source.Length() - location.offset, 0, size);
    const std::int64_t bulk = present == size ? size : present / kChunk * kChunk;
    const std::int64_t entryStart = output.Position();
    // Reports the chunks that lie whole in the next `moved` bytes (the last,
    // shorter chunk of the entry counts as whole).
    const auto reportWholeChunks = [&](std::int64_t moved) {
        while (moved >= kChunk || (moved > 0 && copied + moved == size)) {
            const std::int64_t chunk = std::min(moved, kChunk);
            moved -= chunk;
            chunkDone(chunk);
        }
    };
    while (copied < bulk) {
        const auto block = static_cast<std::size_t>(
            std::min<std::int64_t>(bulk - copied, CopyBuffer::kBlockSize));
        std::size_t moved = 0;
        try {
            moved = TransferBytes(source, output, block, buffer.Span());
        } catch (...) {
            // A read or write failed inside the block: the chunks that reached
            // the output before it were each written in full, and the chunk
            // loop would have reported every one of them.
            reportWholeChunks(output.Position() - entryStart - copied);
            throw;
        }
        reportWholeChunks(static_cast<std::int64_t>(moved));
        if (moved < block) {
            // The file shrank under us: keep only whole chunks, as the loop would.
            output.Truncate(entryStart + copied);
            source.Seek(std::int64_t(location.offset) + copied);
            break;
        }
    }

    while (copied < size) {
        const auto chunk = static_cast<std::size_t>(std::min(size - copied, kChunk));
        if (source.Read(buffer.Span().data(), chunk) != chunk) {
            sink.ShowWarning(warningText, kShortReadCaption);
            return ExtractOutcome::ShortRead;
        }
        output.Write(buffer.Span().data(), chunk);
        chunkDone(static_cast<std::int64_t>(chunk));
    }
    return ExtractOutcome::Completed;
}

ExtractOutcome ExtractEntry(GroupFile& source, const EntryLocation& location,
                            const std::string& outputPath, ExtractionSink& sink) {
    OutputFile output(outputPath);
    CopyBuffer buffer;
    std::int64_t written = 0;
    return CopyEntryData(source, location, output, location.size, written, sink, kError002Text,
                         buffer);
}

std::string JoinExtractPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (path.empty() || path.back() != kPathSeparator) path += kPathSeparator;
    path += name;
    return path;
}

bool IsPlainFileName(std::string_view name) { return CheckOutputName(name, NameRules::Posix).Ok(); }

ReplaceDecision DecideReplace(const std::string& path, bool& yesToAll, ExtractionSink& sink,
                              const std::set<FileIdentity>& ownOutputs) {
    if (yesToAll || !PathExists(path)) return ReplaceDecision::Write;
    const std::optional<FileIdentity> existing = ownOutputs.empty() ? std::nullopt : IdentifyPath(path);
    const bool own = existing && ownOutputs.contains(*existing);
    switch (own ? sink.AskOverwriteOwnOutput(path) : sink.AskOverwrite(path)) {
    case OverwriteAnswer::Yes: return ReplaceDecision::Write;
    case OverwriteAnswer::YesToAll: yesToAll = true; return ReplaceDecision::Write;
    case OverwriteAnswer::No: return ReplaceDecision::Skip;
    case OverwriteAnswer::Cancel: break;
    }
    return ReplaceDecision::Cancel;
}

ExtractOutcome ExtractFiletype(GroupFile& source, std::span<const CategoryEntry> entries,
                               std::string_view folder, std::int64_t filetypeTotal,
                               ExtractionSink& sink) {
    bool yesToAll = false;
    std::int64_t written = 0;
    CopyBuffer buffer;
    std::set<FileIdentity> ownOutputs;  // the files this batch has written
    for (const CategoryEntry& entry : entries) {
        // Every output lies directly in the folder, and is a file: other
        // names are passed over before anything of theirs is opened.
        if (const NameCheck check = CheckOutputName(entry.name); !check.Ok()) {
            sink.PassOver(entry.name, check);
            continue;
        }
        const std::string path = JoinExtractPath(folder, Windows1252ToUtf8(entry.name));

        const ReplaceDecision decision = DecideReplace(path, yesToAll, sink, ownOutputs);
        if (decision == ReplaceDecision::Cancel) return ExtractOutcome::Cancelled;
        if (decision == ReplaceDecision::Skip) continue;
        OutputFile output(path, OutputPlace::InFolder);
        if (const std::optional<FileIdentity> id = output.Identity()) ownOutputs.insert(*id);
        if (CopyEntryData(source, entry.location, output, filetypeTotal, written, sink,
                          kError003Text, buffer) == ExtractOutcome::ShortRead)
            return ExtractOutcome::ShortRead;
    }
    return ExtractOutcome::Completed;
}

}  // namespace quarvo
