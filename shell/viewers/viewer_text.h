#pragma once
// Turning an entry's bytes into the text the text viewer shows. Plain
// functions, so the decoding is tested without a window.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// The bytes decoded from Windows-1252 to UTF-8, with CR LF and lone CR as one
// line break each, and the other control bytes (a text control would stop at
// a NUL or hide them) shown as their visible control pictures; tabs stay.
std::string ViewerTextFromBytes(std::span<const std::uint8_t> bytes);

// The same text with each line led by its number, right-aligned to the
// widest number, then two spaces. A final line break starts no new line.
std::string NumberViewerLines(const std::string& text);

// "The file is longer than N bytes; only the first N are shown."
std::string CutTextNote(std::size_t shown);
