#pragma once
// `quarvo-cli art GROUP --entry NAME -o DIR`: an ART entry's tiles as PNG files.

#include <cstdint>
#include <string>

#include "arguments.h"
#include "console.h"

namespace quarvo::cli {

// A tile's file name: its number with at least four digits, zero-padded, and
// ".png" ("0007.png", "12345.png"); a negative number keeps its sign
// ("-0001.png"), so that every tile of a file has a name of its own.
std::string TileFileName(std::int32_t number);

class ConvertJob;

// The art file's tiles with pixels as NNNN.png files in the folder of -o, in
// the group's palette: convert's conversion of art files.
void ConvertArt(ConvertJob& job);

// Runs the command (convert, for art files only); returns the exit status.
int RunArt(const Command& command, Console& console);

}  // namespace quarvo::cli
