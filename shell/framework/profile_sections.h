#pragma once
// Reading and writing the parts of the settings store that the shell owns:
// the recent-file list and the main frame's placement. The rules of when
// they are read and written are the callers'; these only know the layout.

#include "framework/recent_file_list.h"
#include "framework/settings_store.h"

#include <wx/gdicmn.h>

#include <optional>
#include <string>
#include <vector>

inline constexpr const char* kSettingsSection = "Settings";
inline constexpr const char* kRecentFileSection = "Recent File List";
inline constexpr const char* kFrameSection = "Frame";

// "File1".."File4", newest first; empty entries are skipped.
void LoadRecentFiles(const CSettingsStore& store, RecentFileList& list);
// "File1".."File4" exactly as stored, empty ones kept, trailing ones dropped:
// what a list must equal to need no rewriting.
std::vector<std::string> StoredRecentFiles(const CSettingsStore& store);
// Deletes the section, then writes the non-empty entries; an empty list
// leaves no section behind.
void SaveRecentFiles(CSettingsStore& store, const RecentFileList& list);

// Show commands of a window's first showing and of the saved placement.
enum ShowCommand : int {
    kShowHide = 0,
    kShowNormal = 1,
    kShowMinimized = 2,
    kShowMaximized = 3,
};

// The placement kept in "Frame": the show state and the normal rectangle,
// relative to the work area's top-left corner.
struct FramePlacement {
    int status = kShowNormal;
    int top = 0, left = 0, bottom = 0, right = 0;
};

// Window systems take 16-bit coordinates: stored edges are held within
// +-kPlacementLimit and a restored size within 0..kPlacementLimit, so that a
// damaged or hand-edited store cannot overflow the arithmetic below.
inline constexpr int kPlacementLimit = 32767;

// Reads "Status", "Top", "Left", "Bottom", "Right" in that order; nothing
// when one of them is absent (reads -1). The edges come back clamped.
std::optional<FramePlacement> LoadFramePlacement(const CSettingsStore& store);
void SaveFramePlacement(CSettingsStore& store, const FramePlacement& placement);

// Where and how big the restored frame goes, in screen coordinates: the
// stored rectangle moved by the work area's origin, with its top-left corner
// pulled back so that at least an icon's size of it stays on the screen.
// Only the right and bottom limits apply; size is kept as stored (within
// 0..kPlacementLimit). Computed in 64 bits.
wxRect RestoredFrameRect(const FramePlacement& placement, const wxRect& workArea, const wxSize& screen,
                         const wxSize& icon);
