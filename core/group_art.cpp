/*
 * Collects a group's .ART entries as byte buffers and then picks wanted tiles from them.
 * ReadGroupArtFiles reads each whole entry through the caller's reader. PickTiles then parses the
 * buffers in that order and keeps the first tile with pixels for each wanted number.
 */
#include "group_art.h"

#include <limits>

#include "name_order.h"

namespace quarvo {

std::vector<std::vector<std::uint8_t>> ReadGroupArtFiles(const GroupListing& listing, const EntryByteReader& read) {
    std::vector<std::vector<std::uint8_t>> files;
    for (const ListedEntry& entry : listing.entries) {
        const std::string_view name = entry.Name();
        // Names shorter than four bytes cannot hold the extension, and the suffix is compared with
        // ASCII case folded, so "floor.art" qualifies.
        if (name.size() < 4 || !EqualIgnoringAsciiCase(name.substr(name.size() - 4), ".ART")) continue;
        EntryBytes bytes = read(entry.Location(), std::numeric_limits<std::size_t>::max());
        if (!bytes.bytes.empty()) files.push_back(std::move(bytes.bytes));
    }
    return files;
}

TilesByNumber PickTiles(const std::vector<std::vector<std::uint8_t>>& artFiles, const std::set<std::int32_t>& wanted) {
    TilesByNumber tiles;
    for (const auto& bytes : artFiles) {
        // Once every wanted number has a tile, the remaining files are not parsed; try_emplace
        // leaves an earlier file's tile in place when a later file repeats the number.
        if (tiles.size() == wanted.size()) break;
        ArtFile art = ReadArtFile(bytes);
        for (ArtTile& tile : art.tiles)
            if (!tile.pixels.empty() && wanted.contains(tile.number)) tiles.try_emplace(tile.number, std::move(tile));
    }
    return tiles;
}

}  // namespace quarvo
