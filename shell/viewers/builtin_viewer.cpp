/*
 * Picks the built-in viewer for an entry, gives a read limit for each kind and opens the matching
 * frame. BuiltInViewerFor chooses the kind from the extension and raw name. BuiltInViewerReadLimit
 * gives the most bytes that kind takes from the entry. ShowBuiltInViewer builds the frame from the
 * entry, lays out its sized children and shows it.
 */
#include "viewers/builtin_viewer.h"

#include <wx/frame.h>
#include <wx/sizer.h>

#include <limits>

#include "map_file.h"
#include "name_order.h"
#include "palette_tables.h"

#include "framework/settings_store.h"
#include "viewers/animation_viewer.h"
#include "viewers/art_viewer.h"
#include "viewers/audio_viewer.h"
#include "viewers/hex_viewer.h"
#include "viewers/palette_tables_viewer.h"
#include "viewers/map_viewer.h"
#include "viewers/palette_viewer.h"
#include "viewers/text_viewer.h"
#include "viewers/viewer_settings.h"
#include "viewers/voxel_viewer.h"

// Tests run in order and the first match wins. Extensions are compared without regard to ASCII
// case. A PAL extension is taken before the raw-name test for group palettes and lookup tables,
// and anything unmatched falls to the hex viewer.
BuiltInViewerKind BuiltInViewerFor(std::string_view extension, std::string_view rawName) {
    if (quarvo::EqualIgnoringAsciiCase(extension, "ART")) return BuiltInViewerKind::Art;
    if (quarvo::EqualIgnoringAsciiCase(extension, "ANM")) return BuiltInViewerKind::Animation;
    if (quarvo::EqualIgnoringAsciiCase(extension, "KVX")) return BuiltInViewerKind::Voxel;
    if (quarvo::EqualIgnoringAsciiCase(extension, "MAP")) return BuiltInViewerKind::Map;
    if (quarvo::EqualIgnoringAsciiCase(extension, "VOCWAV")) return BuiltInViewerKind::Sound;
    if (quarvo::EqualIgnoringAsciiCase(extension, "MID")) return BuiltInViewerKind::Music;
    if (quarvo::EqualIgnoringAsciiCase(extension, "PAL")) return BuiltInViewerKind::Palette;
    if (quarvo::IsGroupPaletteName(rawName) || quarvo::IsLookupTablesName(rawName)) return BuiltInViewerKind::PaletteTables;
    if (quarvo::EqualIgnoringAsciiCase(extension, "CON") || quarvo::EqualIgnoringAsciiCase(extension, "TXT"))
        return BuiltInViewerKind::Text;
    return BuiltInViewerKind::Hex;
}

// Text, Palette, PaletteTables and Map have fixed caps, Palette for example just kPaletteBytes.
// Art, sounds, music, voxels and animations take the whole entry, given as the largest size_t.
std::size_t BuiltInViewerReadLimit(BuiltInViewerKind kind) {
    switch (kind) {
    case BuiltInViewerKind::Text: return kTextViewerLimit;
    case BuiltInViewerKind::Palette: return quarvo::kPaletteBytes;
    case BuiltInViewerKind::Art: break;
    case BuiltInViewerKind::Sound: break;
    case BuiltInViewerKind::Music: break;
    // The palette, the most shade tables a count can give, the translucency table.
    case BuiltInViewerKind::PaletteTables: return quarvo::kPaletteBytes + 2 + 32767 * quarvo::kShadeTableBytes + quarvo::kTranslucencyBytes;
    // Hex gets 0 because it is handed the group file and the entry's location rather than the
    // entry's bytes.
    case BuiltInViewerKind::Hex: return 0;  // it reads for itself
    case BuiltInViewerKind::Map: return quarvo::kMapMostBytes;
    case BuiltInViewerKind::Voxel: break;
    case BuiltInViewerKind::Animation: break;
    }
    return std::numeric_limits<std::size_t>::max();
}

// Each kind except Hex is given the entry by move; Hex is given the display name, a GroupFile for
// the group path and the location.
wxFrame* ShowBuiltInViewer(wxWindow* owner, BuiltInViewerKind kind, ViewedEntry entry) {
    wxFrame* frame = nullptr;
    switch (kind) {
    case BuiltInViewerKind::Art: frame = new CArtViewerFrame(owner, std::move(entry)); break;
    case BuiltInViewerKind::Palette: frame = new CPaletteViewerFrame(owner, std::move(entry)); break;
    case BuiltInViewerKind::Text: frame = new CTextViewerFrame(owner, std::move(entry)); break;
    case BuiltInViewerKind::Sound:
    case BuiltInViewerKind::Music:
        // Whether to play on opening and which SoundFont to use are read from the profile each
        // time a sound or music frame is made.
        frame = new CAudioViewerFrame(owner, std::move(entry),
                                      kind == BuiltInViewerKind::Sound ? CAudioViewerFrame::Mode::Sound
                                                                       : CAudioViewerFrame::Mode::Music,
                                      {IsOn(LoadPlaySoundsWhenOpened(Profile())), LoadSoundFont(Profile())});
        break;
    case BuiltInViewerKind::PaletteTables: frame = new CPaletteTablesViewerFrame(owner, std::move(entry)); break;
    case BuiltInViewerKind::Hex:
        frame = new CHexViewerFrame(owner, entry.displayName, quarvo::GroupFile(entry.groupPath), entry.location);
        break;
    case BuiltInViewerKind::Map: frame = new CMapViewerFrame(owner, std::move(entry)); break;
    case BuiltInViewerKind::Voxel: frame = new CVoxelViewerFrame(owner, std::move(entry)); break;
    case BuiltInViewerKind::Animation: frame = new CAnimationViewerFrame(owner, std::move(entry)); break;
    }
    // Laid out before the first paint: wxMSW sends no size event when a
    // window is shown, so a panel's sizer would otherwise wait for the
    // first resize and the first paint would show the controls unplaced.
    for (wxWindow* child : frame->GetChildren())
        if (child->GetSizer()) {
            // Each child with a sizer is given the full client area and its sizer run once.
            child->SetSize(frame->GetClientSize());
            child->Layout();
        }
    frame->Show();
    return frame;
}
