#include "art_command.h"

#include "translation.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "art_file.h"
#include "entry_bytes.h"
#include "extract_command.h"
#include "extraction.h"
#include "file_messages.h"
#include "filetype_catalogue.h"
#include "loaded_group.h"
#include "palette.h"
#include "png_writer.h"
#include "terminal_sink.h"

namespace quarvo::cli {
namespace {

bool IsArtEntry(const ListedEntry& entry) {
    return FiletypeTable()[FindFiletypeRow(entry.Name())].extensions == "ART";
}

// Damage that only says the data ran out: when the entry's bytes were cut
// short by the group, the short read says it already.
bool RanOutOfData(ArtDamage damage) {
    return damage == ArtDamage::TruncatedHeader || damage == ArtDamage::BadTileRange ||
           damage == ArtDamage::TruncatedPixels;
}

// Writes the tiles with pixels into the folder; the outcome of the overwrite
// questions. Progress counts pixels, the work of a tile.
ExtractOutcome WriteTiles(const ArtFile& art, const Palette& palette, const std::string& folder,
                          ExtractionSink& sink) {
    std::int64_t total = 0, done = 0;
    for (const ArtTile& tile : art.tiles) total += std::int64_t(tile.width) * tile.height;
    bool yesToAll = false;
    for (const ArtTile& tile : art.tiles) {
        // A tile without pixels makes no picture.
        if (tile.width == 0 || tile.height == 0) continue;
        done += std::int64_t(tile.width) * tile.height;
        const std::string path = JoinExtractPath(folder, TileFileName(tile.number));
        const ReplaceDecision decision = DecideReplace(path, yesToAll, sink);
        if (decision == ReplaceDecision::Cancel) return ExtractOutcome::Cancelled;
        if (decision == ReplaceDecision::Skip) {
            sink.SetProgress(ExtractPercent(done, total));
            continue;
        }
        const std::vector<std::uint8_t> png = EncodeRgbaPng(TileToRgba(tile, palette), tile.width, tile.height);
        // Never through a link of that name: the same rule as a category's files.
        OutputFile output(path, OutputPlace::InFolder);
        output.Write(png.data(), png.size());
        sink.SetProgress(ExtractPercent(done, total));
    }
    return ExtractOutcome::Completed;
}

}  // namespace

std::string TileFileName(std::int32_t number) { return ArtTileFileName(number); }

int RunArt(const Command& command, Console& console) {
    LoadedGroup group(command.group);
    if (!ReportDirectoryBeforeCopying(group, console)) return kExitError;
    const bool incomplete = group.Status() == DirectoryStatus::Incomplete;

    const std::int64_t index = group.FindEntry(command.entryName);
    if (index < 0) {
        ReportMessage(console, command.group, TrFormat("no entry named %s", command.entryName));
        return kExitError;
    }
    const ListedEntry& entry = group.Listing().Entry(static_cast<std::uint32_t>(index));
    if (!IsArtEntry(entry)) {
        ReportMessage(console, command.group,
                      TrFormat("%s is not an art file: art converts entries of Art Files (.ART)", command.entryName));
        return kExitError;
    }
    if (!MakeOutputFolder(console, command.output)) return kExitError;

    const GroupPalette palette = FindGroupPalette(group.Listing(), group.File());
    if (palette.fallback)
        ReportNotice(command, console, command.group, Tr("no palette (PALETTE.DAT): the tiles are drawn in shades of grey"));

    // An entry before the file's start, or past its end, is a short read, as
    // extract finds it.
    const EntryBytes data = ReadEntryBytes(group.File(), entry.Location());
    const ArtFile art = ReadArtFile(data.bytes);
    // Another version's layout is unknown: tiles drawn from it as version 1
    // would be pictures of nothing, so none is written.
    const bool knownLayout = art.damage != ArtDamage::UnknownVersion;
    TerminalSink sink(command.overwrite, console.err, console.terminalInput, ShowsProgress(command, console),
                      command.group);
    if (knownLayout && WriteTiles(art, palette.colours, command.output, sink) == ExtractOutcome::Cancelled)
        return kExitCancelled;
    sink.EndProgressLine();

    // The tiles read are written first; then what was wrong is told.
    int status = incomplete ? kExitDamaged : kExitDone;
    if (data.shortRead) {
        ReportMessage(console, command.group, kError002Text);
        status = kExitDamaged;
    }
    if (art.Damaged() && !(data.shortRead && RanOutOfData(art.damage))) {
        const std::string damage = TranslatedUtf8(ArtDamageText(art.damage));
        const std::string text =
            knownLayout ? TrFormat("%s is a damaged art file: %s", command.entryName, damage)
                        : TrFormat("%s is a damaged art file: %s (it says %s); no tile written", command.entryName,
                                   damage, std::to_string(art.version));
        ReportMessage(console, command.group, text);
        status = kExitDamaged;
    }
    return status;
}

}  // namespace quarvo::cli
