#include "extract_command.h"

#include "translation.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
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

// Writes the entries into the folder of -o, made when missing, with one total
// for the progress; a summary of the entries passed over follows (`label`
// names the category they are of, or is empty).
int ExtractBatch(const Command& command, GroupFile& file, std::vector<CategoryEntry>& entries, std::int64_t total,
                 std::string_view label, TerminalSink& sink, Console& console) {
    if (!MakeOutputFolder(console, command.output)) return kExitError;
    for (CategoryEntry& entry : entries) entry.location = ReadableLocation(entry.location);
    const int status = StatusOf(ExtractFiletype(file, entries, command.output, total, sink));
    if (const std::size_t passed = sink.PassedOverCount(); passed > 0 && !command.quiet) {
        sink.EndProgressLine();
        const std::string all = std::to_string(entries.size());
        console.err << kMessagePrefix
                    << (label.empty()
                            ? TrPlural("%s of %s entry passed over, not written.",
                                       "%s of %s entries passed over, not written.", entries.size(), passed, all)
                            : TrPlural("%s of %s entry of %s passed over, not written.",
                                       "%s of %s entries of %s passed over, not written.", entries.size(), passed, all,
                                       TranslatedUtf8(label)))
                    << "\n";
        console.err.flush();
    }
    return status;
}

int ExtractCategory(const Command& command, LoadedGroup& group, TerminalSink& sink, Console& console) {
    const std::string_view label = FiletypeTable().at(command.categoryRow).label;
    const ListedCategory* category = group.Category(command.categoryRow);
    if (!category) {
        ReportNotice(command, console, command.group, TrFormat("no entries of %s", TranslatedUtf8(label)));
        return kExitDone;
    }
    std::vector<CategoryEntry> entries = CategoryEntries(group.Listing(), *category);
    return ExtractBatch(command, group.File(), entries, category->totalSize, label, sink, console);
}

// Every entry, in the order list shows them: the categories one after another.
int ExtractAll(const Command& command, LoadedGroup& group, TerminalSink& sink, Console& console) {
    if (group.EntryCount() == 0) {
        ReportNotice(command, console, command.group, Tr("no entries"));
        return kExitDone;
    }
    std::vector<CategoryEntry> entries;
    entries.reserve(group.EntryCount());
    std::int64_t total = 0;
    for (const ListedCategory& category : group.Listing().categories) {
        std::vector<CategoryEntry> part = CategoryEntries(group.Listing(), category);
        std::move(part.begin(), part.end(), std::back_inserter(entries));
        total += category.totalSize;
    }
    return ExtractBatch(command, group.File(), entries, total, {}, sink, console);
}

// Each --entry, in the order given, found as one --entry finds it. A name the
// group lacks is reported and the others are still written, as tar and unzip
// do; notFound counts them.
int ExtractEntries(const Command& command, LoadedGroup& group, TerminalSink& sink, Console& console,
                   std::size_t& notFound) {
    std::vector<CategoryEntry> entries;
    std::int64_t total = 0;
    for (const std::string& name : command.entryNames) {
        const std::int64_t index = group.FindEntry(name);
        if (index < 0) {
            ReportMessage(console, command.group, TrFormat("no entry named %s", name));
            ++notFound;
            continue;
        }
        const ListedEntry& entry = group.Listing().Entry(static_cast<std::uint32_t>(index));
        entries.push_back({std::string(entry.Name()), entry.Location()});
        total += entry.Size();
    }
    if (entries.empty()) return kExitError;
    return ExtractBatch(command, group.File(), entries, total, {}, sink, console);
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
        ReportMessage(console, command.group, TrFormat("no entry named %s", command.entryName));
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
                      TrFormat("is a folder: with --entry, -o names the file to write, such as %s",
                               JoinExtractPath(command.output, command.entryName)));
        return kExitError;
    }
    if (ReportFolderProblem(console, FolderOf(command.output))) return kExitError;
    return StatusOf(ExtractEntry(group.File(), location, command.output, sink));
}

}  // namespace

bool ShowsProgress(const Command& command, const Console& console) {
    return command.progress && !command.quiet && console.errIsTerminal;
}

void ReportNotice(const Command& command, Console& console, std::string_view file, std::string_view text) {
    if (!command.quiet) ReportMessage(console, file, text);
}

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
                      ShowsProgress(command, console) && !WritesToStandardOutput(command), command.group);
    int status = kExitDone;
    std::size_t notFound = 0;
    try {
        switch (command.kind) {
        case CommandKind::ExtractEntry: status = ExtractOneEntry(command, group, sink, console); break;
        case CommandKind::ExtractEntries: status = ExtractEntries(command, group, sink, console, notFound); break;
        case CommandKind::ExtractAll: status = ExtractAll(command, group, sink, console); break;
        case CommandKind::ExtractCategory:
        default: status = ExtractCategory(command, group, sink, console); break;
        }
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
    if (status == kExitDone && (sink.PassedOverCount() > 0 || notFound > 0)) return kExitError;
    return status;
}

}  // namespace quarvo::cli
