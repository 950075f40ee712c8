#pragma once
// A group's art as tiles by number, for the views that draw a level with
// the tiles it names (the map viewer's floors).

#include <cstdint>
#include <set>
#include <unordered_map>
#include <vector>

#include "art_file.h"
#include "entry_bytes.h"
#include "group_listing.h"

namespace quarvo {

// The bytes of every .ART entry (any letter case), in directory order.
std::vector<std::vector<std::uint8_t>> ReadGroupArtFiles(const GroupListing& listing, const EntryByteReader& read);

using TilesByNumber = std::unordered_map<std::int32_t, ArtTile>;

// The tiles of `wanted` that the files hold, each from the first file that
// has it with pixels; the others are not kept.
TilesByNumber PickTiles(const std::vector<std::vector<std::uint8_t>>& artFiles, const std::set<std::int32_t>& wanted);

}  // namespace quarvo
