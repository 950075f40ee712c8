#pragma once
// The sample group's level map and the large grid maps of the benchmarks,
// made from a list of sectors by our own writer. The design is returned as
// the reader's records so that tests compare what the reader gives back
// with what was written.

#include <cstdint>
#include <vector>

#include "map_file.h"

namespace quarvo::sample {

// E1L1.MAP: four sectors (a room whose hole loop comes before its outline,
// the raised platform filling that hole, a corridor and a far room), walls
// between them, sprites and a start position.
MapFile SampleMapDesign();

// A version 8 map of `columns` x `rows` squares, each two triangular
// sectors opening onto their neighbours, with a sprite in every square: the
// benchmarks' large map (50 x 50 gives 5,000 sectors).
MapFile GridMapDesign(int columns, int rows);

// The bytes of a map: header, then the three tables.
std::vector<std::uint8_t> MapBytes(const MapFile& design);

}  // namespace quarvo::sample
