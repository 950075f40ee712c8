#pragma once
// Which viewer shows each filetype, and whether a double click (or Enter) on
// an entry views it. Kept in the settings store's section "File Viewers", one
// string per filetype under a stable name, and "Settings"/"Double Click Opens
// Viewer".
//
// A viewer is a program's path (or a name found on the PATH), "(built-in)"
// for the program's own viewer, or empty for the desktop's default
// application. A stored value is taken as it is: a program that is missing
// is reported when it is used, never changed here.

#include <wx/string.h>

#include <array>
#include <cstddef>

#include "filetype_catalogue.h"

class CSettingsStore;

inline constexpr const char* kFileViewersSection = "File Viewers";
inline constexpr const char* kDoubleClickOpensEntry = "Double Click Opens Viewer";
inline constexpr const char* kBuiltInViewer = "(built-in)";
// Sounds and music: "Settings"/"Play Sounds When Opened" (1 or 0) and
// "Music"/"SoundFont" (the .sf2 file that renders MIDI).
inline constexpr const char* kPlaySoundsWhenOpenedEntry = "Play Sounds When Opened";
inline constexpr const char* kMusicSection = "Music";
inline constexpr const char* kSoundFontEntry = "SoundFont";

using FiletypeViewers = std::array<wxString, quarvo::kFiletypeCount>;

// The entry name of a filetype row in "File Viewers" ("ART", "VOC & WAV",
// "Misc", ...), in the order of the filetype table.
const char* FiletypeViewerKey(std::size_t row);

// "(built-in)" for art, palette, CON, text, sound and music files; empty for
// the rest.
FiletypeViewers DefaultFiletypeViewers();

// Every filetype's viewer, each defaulting as above when absent.
FiletypeViewers LoadFiletypeViewers(const CSettingsStore& store);
void SaveFiletypeViewers(CSettingsStore& store, const FiletypeViewers& viewers);

int LoadDoubleClickOpens(const CSettingsStore& store);  // default 1
void SaveDoubleClickOpens(CSettingsStore& store, int value);

int LoadPlaySoundsWhenOpened(const CSettingsStore& store);  // default 1
// The stored SoundFont, or the default one when none is stored (or it is empty).
wxString LoadSoundFont(const CSettingsStore& store);
wxString DefaultSoundFont();

inline bool IsBuiltInViewer(const wxString& viewer) { return viewer == kBuiltInViewer; }
