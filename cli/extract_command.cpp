#include "extract_command.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "extraction.h"
#include "file_messages.h"
#include "filetype_catalogue.h"
#include "format.h"
#include "loaded_group.h"
#include "terminal_sink.h"

namespace quarvo::cli {
namespace {

int StatusOf(ExtractOutcome outcome) {
    switch (outcome) {
    case ExtractOutcome::Completed: return kExitDone;
    case ExtractOutcome::ShortRead: return kExitDamaged;
    case ExtractOutcome::Cancelled: return kExitCancelled;
    }
    return kExitError;
}

// An empty entry has nothing to read wherever its offset points; the copy
// seeks there all the same, and an offset before the file's start would fail.
EntryLocation ReadableLocation(EntryLocation location) {
    if (location.size <= 0) location.offset = 0;
    return location;
}

int ExtractCategory(const Command& command, LoadedGroup& group, TerminalSink& sink, Console& console) {
    const ListedCategory* category = group.Category(command.categoryRow);
    if (!category) {
        ReportMessage(console, command.group,
                      "no entries of " + std::string(FiletypeTable().at(command.categoryRow).label));
        return kExitDone;
    }
    if (ReportFolderProblem(console, command.output)) return kExitError;
    std::vector<CategoryEntry> entries = CategoryEntries(group.Listing(), *category);
    for (CategoryEntry& entry : entries) entry.location = ReadableLocation(entry.location);
    const int status = StatusOf(ExtractFiletype(group.File(), entries, command.output, category->totalSize, sink));
    if (const std::size_t passed = sink.PassedOverCount(); passed > 0) {
        sink.EndProgressLine();
        console.err << kMessagePrefix << passed << " of " << entries.size() << (entries.size() == 1 ? " entry" : " entries")
                    << " of " << FiletypeTable().at(command.categoryRow).label << " passed over, not written.\n";
        console.err.flush();
    }
    return status;
}

// The entry's bytes on standard output, in whole chunks as the file copy
// writes them: nothing of a chunk that the group ends inside.
int ExtractToStandardOutput(GroupFile& file, const EntryLocation& location, Console& console) {
    file.Seek(location.offset);
    std::vector<char> chunk(kCopyChunk);
    for (std::int64_t left = location.size; left > 0;) {
        const auto n = static_cast<std::size_t>(std::min<std::int64_t>(left, kCopyChunk));
        if (file.Read(chunk.data(), n) != n) {
            ReportMessage(console, file.Path(), kError002Text);
            return kExitDamaged;
        }
        console.out.write(chunk.data(), static_cast<std::streamsize>(n));
        // A reader that has gone (a closed pipe) ends the copy at once;
        // RunCli decides what the failed output means.
        if (!console.out.flush()) return kExitError;
        left -= static_cast<std::int64_t>(n);
    }
    return kExitDone;
}

int ExtractOneEntry(const Command& command, LoadedGroup& group, TerminalSink& sink, Console& console) {
    const std::int64_t index = group.FindEntry(command.entryName);
    if (index < 0) {
        ReportMessage(console, command.group, "no entry named " + command.entryName);
        return kExitError;
    }
    const EntryLocation location =
        ReadableLocation(group.Listing().Entry(static_cast<std::uint32_t>(index)).Location());
    if (WritesToStandardOutput(command)) {
        if (console.makeOutBinary) console.makeOutBinary();
        return ExtractToStandardOutput(group.File(), location, console);
    }
    // -o names the file here; a folder is a likely slip, said plainly.
    if (IsFolder(command.output)) {
        ReportMessage(console, command.output,
                      "is a folder: with --entry, -o names the file to write, such as " +
                          JoinExtractPath(command.output, command.entryName));
        return kExitError;
    }
    if (ReportFolderProblem(console, FolderOf(command.output))) return kExitError;
    return StatusOf(ExtractEntry(group.File(), location, command.output, sink));
}

}  // namespace

bool ReportDirectoryBeforeCopying(LoadedGroup& group, Console& console) {
    if (group.Status() == DirectoryStatus::WrongSignature) {
        ReportMessage(console, group.File().Path(), kError001Text);
        return false;
    }
    if (group.Status() == DirectoryStatus::Incomplete) ReportMessage(console, group.File().Path(), kError004Text);
    return true;
}

int RunExtract(const Command& command, Console& console) {
    LoadedGroup group(command.group);
    if (!ReportDirectoryBeforeCopying(group, console)) return kExitError;
    const bool incomplete = group.Status() == DirectoryStatus::Incomplete;

    // No progress with the entry on standard output: the bytes are the output.
    TerminalSink sink(command.overwrite, console.err, console.terminalInput,
                      command.progress && console.errIsTerminal && !WritesToStandardOutput(command), command.group);
    int status = kExitDone;
    try {
        status = command.kind == CommandKind::ExtractEntry ? ExtractOneEntry(command, group, sink, console)
                                                           : ExtractCategory(command, group, sink, console);
    } catch (const FileException& failure) {
        // An entry that starts before the file has no bytes in it, as one that
        // starts past its end: the same short read (the art command reads it
        // so too), not a failure of the system.
        if (failure.Cause() != FileErrorCause::BadSeek || failure.Path() != group.File().Path()) throw;
        sink.ShowWarning(command.kind == CommandKind::ExtractEntry ? kError002Text : kError003Text, kShortReadCaption);
        status = kExitDamaged;
    }
    sink.EndProgressLine();
    if (status == kExitDone && incomplete) return kExitDamaged;
    // An entry not written for a reason other than the user's is a failure.
    if (status == kExitDone && sink.PassedOverCount() > 0) return kExitError;
    return status;
}

}  // namespace quarvo::cli
