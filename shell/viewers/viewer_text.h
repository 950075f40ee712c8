#pragma once
// Turning an entry's bytes into the text the text viewer shows. Plain
// functions, so the decoding is tested without a window.
//
// The bytes are Windows-1252, decoded to UTF-8, with CR LF and lone CR as one
// line break each, and the other control bytes (a text control would stop at
// a NUL or hide them) shown as their visible control pictures; tabs stay.
// A line longer than kViewerLineWidth characters is wrapped: the rest goes on
// the next screen line, which has no number of its own. A text control lays
// out a whole line at once, so one line of megabytes would hold the program
// for seconds; wrapped, no line costs more than kViewerLineWidth characters.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

inline constexpr std::size_t kViewerLineWidth = 1024;
// How many bytes of the entry one step of filling the viewer handles.
inline constexpr std::size_t kViewerSliceBytes = 64 * 1024;

// Makes the shown text a slice of bytes at a time, so that the viewer can
// fill its control between other events. The text of the slices put
// together is the text of all the bytes at once.
class ViewerTextBuilder {
public:
    // `lines` is the number of lines of all the bytes (CountViewerLines);
    // it sets the width of the numbers when `numbered`.
    ViewerTextBuilder(bool numbered, std::size_t lines);
    // The text for the next bytes of the entry.
    std::string Add(std::span<const std::uint8_t> bytes);

private:
    void StartLine(std::string& out);

    bool numbered_;
    std::size_t width_;
    std::size_t number_ = 1;
    std::size_t column_ = 0;
    bool lineStart_ = true;
    bool afterCr_ = false;
};

// The number of lines: each line break ends one, and text after the last
// break is one more. A final line break starts no new line.
std::size_t CountViewerLines(std::span<const std::uint8_t> bytes);

// The whole text at once, each line led by its number (right-aligned to the
// widest number, then two spaces) when `numbered`.
std::string ViewerTextFromBytes(std::span<const std::uint8_t> bytes, bool numbered = false);

// "The file is longer than N bytes; only the first N are shown."
std::string CutTextNote(std::size_t shown);
