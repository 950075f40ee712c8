/*
 * Reads and writes the viewer settings through CSettingsStore: one string per filetype row under
 * the name in kViewerKeys, two integer flags, and the SoundFont path. Loading starts from the
 * defaults, so a key absent from the store keeps its built-in or empty default.
 */
#include "viewers/viewer_settings.h"

#include "framework/profile_sections.h"
#include "framework/settings_store.h"
#include "midi_renderer.h"

namespace {

// Parallel to the filetype table; the names never change once released,
// whatever the labels become.
constexpr const char* kViewerKeys[quarvo::kFiletypeCount] = {
    "KVX", "ANM", "ART", "CON", "DAT", "DMO", "MAP", "MID", "PAL", "VOC & WAV", "TXT", "Misc",
};

// Chosen by key name rather than row number, so ART, PAL, CON, TXT, VOC & WAV and MID get the
// built-in viewer wherever they sit in the table.
bool BuiltInByDefault(std::size_t row) {
    const std::string_view key = kViewerKeys[row];
    return key == "ART" || key == "PAL" || key == "CON" || key == "TXT" || key == "VOC & WAV" || key == "MID";
}

}  // namespace

// row must be below quarvo::kFiletypeCount, the size of kViewerKeys.
const char* FiletypeViewerKey(std::size_t row) { return kViewerKeys[row]; }

FiletypeViewers DefaultFiletypeViewers() {
    FiletypeViewers viewers;
    for (std::size_t row = 0; row < viewers.size(); ++row)
        if (BuiltInByDefault(row)) viewers[row] = kBuiltInViewer;
    return viewers;
}

FiletypeViewers LoadFiletypeViewers(const CSettingsStore& store) {
    FiletypeViewers viewers = DefaultFiletypeViewers();
    for (std::size_t row = 0; row < viewers.size(); ++row)
        viewers[row] = store.GetProfileString(kFileViewersSection, kViewerKeys[row], viewers[row]);
    return viewers;
}

void SaveFiletypeViewers(CSettingsStore& store, const FiletypeViewers& viewers) {
    for (std::size_t row = 0; row < viewers.size(); ++row)
        store.WriteProfileString(kFileViewersSection, kViewerKeys[row], viewers[row]);
}

int LoadDoubleClickOpens(const CSettingsStore& store) {
    return store.GetProfileInt(kSettingsSection, kDoubleClickOpensEntry, 1);
}

void SaveDoubleClickOpens(CSettingsStore& store, int value) {
    store.WriteProfileInt(kSettingsSection, kDoubleClickOpensEntry, value);
}

int LoadPlaySoundsWhenOpened(const CSettingsStore& store) {
    return store.GetProfileInt(kSettingsSection, kPlaySoundsWhenOpenedEntry, 1);
}

wxString LoadSoundFont(const CSettingsStore& store) {
    const wxString stored = store.GetProfileString(kMusicSection, kSoundFontEntry, wxString());
    // An empty stored value counts as none, so clearing the setting brings back the renderer's
    // default path.
    return stored.empty() ? DefaultSoundFont() : stored;
}

wxString DefaultSoundFont() { return wxString::FromUTF8(quarvo::media::DefaultSoundFontPath()); }
