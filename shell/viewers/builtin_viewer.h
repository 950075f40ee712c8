#pragma once
// The program's own viewers for art, palettes and text: one modeless window
// per viewed entry, titled "NAME - Quarvo Viewer", closed with Escape or its
// close box. They work on bytes already read from the group.

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "palette.h"

class wxFrame;
class wxWindow;

// The most of an entry the text viewer is given; a longer entry is shown cut
// short, with a note.
inline constexpr std::size_t kTextViewerLimit = 4 * 1024 * 1024;

enum class BuiltInViewerKind { Text, Palette, Art, Sound, Music };

// Which built-in viewer shows an entry: ART files the art viewer, PAL files
// and the group's palette file the palette viewer, anything else the text
// viewer. `extension` is the category's key ("ART", "PAL", "CON", ... , "" for
// the miscellaneous files); `rawName` the entry's 8-bit name.
BuiltInViewerKind BuiltInViewerFor(std::string_view extension, std::string_view rawName);

struct ViewedEntry {
    wxString displayName;              // the name as the tree shows it
    std::vector<std::uint8_t> bytes;   // what was read of the entry
    bool cut = false;                  // the entry is longer than `bytes`
    bool shortRead = false;            // the group file ends before the entry does
    std::int64_t size = -1;            // the directory's size of the entry; -1: that of `bytes`
    quarvo::GroupPalette palette;      // the art viewer's colours
};

// How much of an entry each viewer is given: the text viewer up to
// kTextViewerLimit, the palette viewer the 768 bytes it shows, the art viewer
// all of it.
std::size_t BuiltInViewerReadLimit(BuiltInViewerKind kind);

// Opens a viewer window for the entry, a top-level window of its own (not a
// child of `owner`, which only places it). The window deletes itself when
// closed; the caller may keep a wxWeakRef to close it early.
wxFrame* ShowBuiltInViewer(wxWindow* owner, BuiltInViewerKind kind, ViewedEntry entry);
