/*
 * Maps the recent-file list and the frame placement to settings entries: recent files as "File1"
 * to "File4" in their section, and the placement as five integers in the frame section. Values
 * read back are clamped in 64-bit arithmetic before narrowing to int, so stored numbers outside
 * the range cannot overflow later sums.
 */
#include "framework/profile_sections.h"

#include <algorithm>
#include <cstdint>

namespace {

int ClampTo(std::int64_t value, std::int64_t low, std::int64_t high) {
    // The clamp is done in 64 bits, so the cast is exact as long as low and high fit in an int.
    return static_cast<int>(std::clamp(value, low, high));
}

int ClampEdge(std::int64_t value) { return ClampTo(value, -kPlacementLimit, kPlacementLimit); }

}  // namespace

void LoadRecentFiles(const CSettingsStore& store, RecentFileList& list) {
    std::vector<std::string> entries;
    for (std::size_t i = 1; i <= RecentFileList::kMaxEntries; ++i) {
        const wxString path = store.GetProfileString(kRecentFileSection, wxString::Format("File%zu", i));
        // Empty slots are skipped, and Assign re-adds the rest oldest first, so duplicates
        // collapse into one entry.
        if (!path.empty()) entries.push_back(path.utf8_string());
    }
    list.Assign(entries);
}

std::vector<std::string> StoredRecentFiles(const CSettingsStore& store) {
    std::vector<std::string> entries;
    for (std::size_t i = 1; i <= RecentFileList::kMaxEntries; ++i)
        entries.push_back(store.GetProfileString(kRecentFileSection, wxString::Format("File%zu", i)).utf8_string());
    while (!entries.empty() && entries.back().empty()) entries.pop_back();
    return entries;
}

void SaveRecentFiles(CSettingsStore& store, const RecentFileList& list) {
    // Deleting the section first removes entries that a shorter list would otherwise leave behind.
    store.DeleteSection(kRecentFileSection);
    const auto& entries = list.Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].empty()) continue;
        store.WriteProfileString(kRecentFileSection, wxString::Format("File%zu", i + 1),
                                 wxString::FromUTF8(entries[i]));
    }
}

std::optional<FramePlacement> LoadFramePlacement(const CSettingsStore& store) {
    FramePlacement p;
    for (auto [entry, field] : {std::pair{"Status", &p.status}, {"Top", &p.top}, {"Left", &p.left},
                                {"Bottom", &p.bottom}, {"Right", &p.right}}) {
        *field = store.GetProfileInt(kFrameSection, entry, -1);
        // -1 is also the default for an absent entry, so a stored -1 counts as missing.
        if (*field == -1) return std::nullopt;
    }
    for (int* edge : {&p.top, &p.left, &p.bottom, &p.right}) *edge = ClampEdge(*edge);
    return p;
}

void SaveFramePlacement(CSettingsStore& store, const FramePlacement& p) {
    store.WriteProfileInt(kFrameSection, "Status", p.status);
    store.WriteProfileInt(kFrameSection, "Top", p.top);
    store.WriteProfileInt(kFrameSection, "Left", p.left);
    store.WriteProfileInt(kFrameSection, "Bottom", p.bottom);
    store.WriteProfileInt(kFrameSection, "Right", p.right);
}

wxRect RestoredFrameRect(const FramePlacement& p, const wxRect& workArea, const wxSize& screen,
                         const wxSize& icon) {
    using I = std::int64_t;
    // The left edge is limited to the screen width minus the icon width. Example: left 3000, work
    // area x 0, screen 1920, icon 32 gives x 1888.
    const I x = std::min(I{p.left} + workArea.x, I{screen.x} - icon.x);
    const I y = std::min(I{p.top} + workArea.y, I{screen.y} - icon.y);
    // A right edge left of the left edge gives a negative width, which is clamped to 0.
    const I width = I{p.right} - p.left;
    const I height = I{p.bottom} - p.top;
    return wxRect(ClampTo(x, INT32_MIN, INT32_MAX), ClampTo(y, INT32_MIN, INT32_MAX),
                  ClampTo(width, 0, kPlacementLimit), ClampTo(height, 0, kPlacementLimit));
}
