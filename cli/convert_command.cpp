/*
 * Runs convert and art: RunConvert loads the group, finds the entry and picks its converter from
 * the Converters() table. It then checks -o against the converter's shape, reads the entry's bytes
 * and hands a ConvertJob to the converter. ConvertJob serves the bytes and the group palette, read
 * once, and writes to a file, to standard output or into a folder under the --overwrite rules. It
 * also collects damage texts, which RunConvert reports after the writing; a cancel or a failure
 * comes back as ConvertCancelled or ConvertFailed.
 */
#include "convert_command.h"

#include <array>

#include "animation_convert.h"
#include "art_command.h"
#include "audio_convert.h"
#include "entry_bytes.h"
#include "extract_command.h"
#include "extraction.h"
#include "file_messages.h"
#include "filetype_catalogue.h"
#include "loaded_group.h"
#include "map_convert.h"
#include "name_order.h"
#include "palette_convert.h"
#include "terminal_sink.h"
#include "voxel_convert.h"
#include "translation.h"

namespace quarvo::cli {
namespace {

// The filetype row of an extension.
std::size_t Row(std::string_view extension) { return FindFiletypeRow(extension); }

// Art is told apart by its function pointer: the art command takes only entries whose converter is
// ConvertArt.
bool IsArtConverter(const Converter& converter) { return converter.convert == ConvertArt; }

}  // namespace

// A function-local static, built on the first call, so the returned span stays valid for the rest
// of the run.
std::span<const Converter> Converters() {
    // One line each; a converter for a name before one for its row.
    static const std::array converters = {
        Converter{Row("DAT"), "PALETTE.DAT", ConvertShape::File, ConvertPaletteTables},
        Converter{Row("DAT"), "LOOKUP.DAT", ConvertShape::File, ConvertLookupTables},
        Converter{Row("ART"), {}, ConvertShape::Folder, ConvertArt},
        Converter{Row("PAL"), {}, ConvertShape::File, ConvertPalette},
        Converter{Row("MAP"), {}, ConvertShape::File, ConvertMap},
        Converter{Row("KVX"), {}, ConvertShape::File, ConvertVoxelModel},
        Converter{Row("ANM"), {}, ConvertShape::Folder, ConvertAnimation},
        Converter{Row("VOC"), {}, ConvertShape::File, ConvertSound},
        Converter{Row("MID"), {}, ConvertShape::File, ConvertMusic},
    };
    return converters;
}

const Converter* FindConverter(std::string_view rawName) {
    // The first line in table order whose row matches wins; a line bound to a name also needs the
    // whole name, ignoring ASCII case, so palette.dat finds the PALETTE.DAT line.
    const std::size_t row = FindFiletypeRow(rawName);
    for (const Converter& converter : Converters())
        if (converter.row == row && (converter.name.empty() || EqualIgnoringAsciiCase(converter.name, rawName)))
            return &converter;
    return nullptr;
}

std::string ConvertibleTypes() {
    std::string text;
    for (const Converter& converter : Converters()) {
        if (!text.empty()) text += ", ";
        if (!converter.name.empty()) {
            text += converter.name;
            continue;
        }
        // A row's extensions, each once ("VOC, WAV").
        bool first = true;
        FiletypeTable()[converter.row].AnyExtension([&](std::string_view extension) {
            // first keeps a comma out before a row's first extension; the outer comma already
            // separates it from the converter before.
            if (!first) text += ", ";
            text += extension;
            first = false;
            return false;
        });
    }
    return text;
}

ConvertJob::ConvertJob(const Command& command, LoadedGroup& group, std::span<const std::uint8_t> bytes,
                       bool shortRead, TerminalSink& sink, Console& console)
    : command_(command), group_(group), bytes_(bytes), shortRead_(shortRead), sink_(sink), console_(console) {}

bool ConvertJob::OutputEndsIn(std::string_view extension) const {
    const std::string& path = command_.output;
    // The path must be longer than the extension, so an -o of just ".gpl" does not count, while
    // out.GPL does.
    return path.size() > extension.size() &&
           EqualIgnoringAsciiCase(std::string_view(path).substr(path.size() - extension.size()), extension);
}

const GroupPalette& ConvertJob::GroupColours() {
    // Cached in palette_, so a converter may ask again without the palette being looked up a
    // second time.
    if (!palette_) palette_ = FindGroupPalette(group_.Listing(), group_.File());
    return *palette_;
}

void ConvertJob::WriteFile(std::span<const std::uint8_t> bytes) {
    // With -o - the bytes go out as they are; makeOutBinary first stops line-end translation where
    // the platform has it.
    if (command_.output == kStandardOutputName) {
        if (console_.makeOutBinary) console_.makeOutBinary();
        console_.out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return;
    }
    // A single file replaces -o with no overwrite question; only folder results ask.
    OutputFile output(command_.output);
    output.Write(bytes.data(), bytes.size());
}

void ConvertJob::WriteFile(std::string_view text) {
    WriteFile(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool ConvertJob::WriteInFolder(std::string_view name, const std::function<std::vector<std::uint8_t>()>& make) {
    // The overwrite decision comes before make runs, so a skipped or cancelled file is never
    // encoded; Cancel unwinds to RunConvert as status 4.
    const std::string path = JoinExtractPath(command_.output, name);
    const ReplaceDecision decision = DecideReplace(path, yesToAll_, sink_);
    if (decision == ReplaceDecision::Cancel) throw ConvertCancelled{};
    if (decision == ReplaceDecision::Skip) return false;
    // Never through a link of that name: the same rule as a category's files.
    const std::vector<std::uint8_t> bytes = make();
    OutputFile output(path, OutputPlace::InFolder);
    output.Write(bytes.data(), bytes.size());
    return true;
}

void ConvertJob::Progress(std::int64_t done, std::int64_t total) { sink_.SetProgress(ExtractPercent(done, total)); }

void ConvertJob::Notice(std::string_view text) { ReportNotice(command_, console_, command_.group, text); }

int RunConvert(const Command& command, Console& console) {
    // art follows this same path but refuses any entry whose converter is not ConvertArt.
    const bool artOnly = command.kind == CommandKind::Art;
    LoadedGroup group(command.group);
    // A wrong signature stops the run with status 1; an incomplete directory is only reported here
    // and remembered, so an otherwise good run still ends with status 3.
    if (!ReportDirectoryBeforeCopying(group, console)) return kExitError;
    const bool incomplete = group.Status() == DirectoryStatus::Incomplete;

    const std::int64_t index = group.FindEntry(command.entryName);
    if (index < 0) {
        ReportMessage(console, command.group, TrFormat("no entry named %s", command.entryName));
        return kExitError;
    }
    const ListedEntry& entry = group.Listing().Entry(static_cast<std::uint32_t>(index));
    const Converter* converter = FindConverter(entry.Name());
    if (artOnly && (!converter || !IsArtConverter(*converter))) {
        ReportMessage(console, command.group,
                      TrFormat("%s is not an art file: art converts entries of Art Files (.ART)", command.entryName));
        return kExitError;
    }
    if (!converter) {
        ReportMessage(console, command.group,
                      TrFormat("%s has no conversion: convert takes %s", command.entryName, ConvertibleTypes()));
        return kExitError;
    }

    // The shape decides what -o may be: a folder result refuses standard output and makes the
    // folder, while a file result refuses an existing folder and checks the folder the file goes
    // into.
    if (converter->shape == ConvertShape::Folder) {
        if (command.output == kStandardOutputName) {
            ReportMessage(console, command.group,
                          TrFormat("%s converts to several files: -o names a folder, not standard output",
                                   command.entryName));
            return kExitError;
        }
        if (!MakeOutputFolder(console, command.output)) return kExitError;
    } else if (command.output != kStandardOutputName) {
        // -o names the file here; a folder is a likely slip, said plainly.
        if (IsFolder(command.output)) {
            ReportMessage(console, command.output,
                          TrFormat("is a folder: %s converts to one file, which -o names", command.entryName));
            return kExitError;
        }
        if (ReportFolderProblem(console, FolderOf(command.output))) return kExitError;
    }

    // An entry before the file's start, or past its end, is a short read, as
    // extract finds it.
    const EntryBytes data = ReadEntryBytes(group.File(), entry.Location());
    const bool toStandardOutput = command.output == kStandardOutputName;
    // Progress is drawn only for folder results, which write many files, and never with -o -.
    TerminalSink sink(command.overwrite, console.err, console.terminalInput,
                      ShowsProgress(command, console) && !toStandardOutput && converter->shape == ConvertShape::Folder,
                      command.group);
    ConvertJob job(command, group, data.bytes, data.shortRead, sink, console);
    try {
        converter->convert(job);
    } catch (const ConvertCancelled&) {
        // A cancel returns 4 at once; the short read and damage reports below are then not made.
        return kExitCancelled;
    } catch (const ConvertFailed& failed) {
        ReportMessage(console, command.group, failed.text);
        return kExitError;
    }
    sink.EndProgressLine();

    // What could be written is written first; then what was wrong is told.
    int status = incomplete ? kExitDamaged : kExitDone;
    // Each problem found below raises the status to 3 and is reported after whatever could be
    // written.
    if (data.shortRead) {
        ReportMessage(console, command.group, kError002Text);
        status = kExitDamaged;
    }
    for (const std::string& text : job.DamageFound()) {
        ReportMessage(console, command.group, text);
        status = kExitDamaged;
    }
    return status;
}

}  // namespace quarvo::cli
