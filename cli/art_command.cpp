#include "art_command.h"

#include <string>
#include <vector>

#include "art_file.h"
#include "convert_command.h"
#include "palette.h"
#include "png_writer.h"
#include "translation.h"

namespace quarvo::cli {
namespace {

// Damage that only says the data ran out: when the entry's bytes were cut
// short by the group, the short read says it already.
bool RanOutOfData(ArtDamage damage) {
    return damage == ArtDamage::TruncatedHeader || damage == ArtDamage::BadTileRange ||
           damage == ArtDamage::TruncatedPixels;
}

}  // namespace

void ConvertArt(ConvertJob& job) {
    const GroupPalette& palette = job.GroupColours();
    if (palette.fallback) job.Notice(Tr("no palette (PALETTE.DAT): the tiles are drawn in shades of grey"));
    const ArtFile art = ReadArtFile(job.Bytes());
    // Another version's layout is unknown: tiles drawn from it as version 1
    // would be pictures of nothing, so none is written.
    if (art.damage == ArtDamage::UnknownVersion) {
        job.Damage(TrFormat("%s is a damaged art file: %s (it says %s); no tile written", job.EntryName(),
                            TranslatedUtf8(ArtDamageText(art.damage)), art.version));
        return;
    }

    // Progress counts pixels, the work of a tile.
    std::int64_t total = 0, done = 0;
    for (const ArtTile& tile : art.tiles) total += std::int64_t(tile.width) * tile.height;
    for (const ArtTile& tile : art.tiles) {
        // A tile without pixels makes no picture.
        if (tile.width == 0 || tile.height == 0) continue;
        done += std::int64_t(tile.width) * tile.height;
        job.WriteInFolder(TileFileName(tile.number),
                          [&] { return EncodeRgbaPng(TileToRgba(tile, palette.colours), tile.width, tile.height); });
        job.Progress(done, total);
    }
    // Damage that only says the data ran out is told by the short read already.
    if (art.Damaged() && !(job.ShortRead() && RanOutOfData(art.damage)))
        job.Damage(TrFormat("%s is a damaged art file: %s", job.EntryName(), TranslatedUtf8(ArtDamageText(art.damage))));
}


std::string TileFileName(std::int32_t number) { return ArtTileFileName(number); }

int RunArt(const Command& command, Console& console) { return RunConvert(command, console); }

}  // namespace quarvo::cli
