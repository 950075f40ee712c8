#pragma once
// convert's conversion of maps: the level from above as an SVG picture.

namespace quarvo::cli {

class ConvertJob;

// Writes the map as SVG; a map of another version writes nothing and a
// damaged map what could be read, both reported as damage (status 3).
void ConvertMap(ConvertJob& job);

}  // namespace quarvo::cli
