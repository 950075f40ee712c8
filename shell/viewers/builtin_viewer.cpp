#include "viewers/builtin_viewer.h"

#include <wx/frame.h>
#include <wx/sizer.h>

#include <limits>

#include "name_order.h"

#include "framework/settings_store.h"
#include "viewers/art_viewer.h"
#include "viewers/audio_viewer.h"
#include "viewers/viewer_settings.h"
#include "viewers/palette_viewer.h"
#include "viewers/text_viewer.h"

BuiltInViewerKind BuiltInViewerFor(std::string_view extension, std::string_view rawName) {
    if (quarvo::EqualIgnoringAsciiCase(extension, "ART")) return BuiltInViewerKind::Art;
    if (quarvo::EqualIgnoringAsciiCase(extension, "VOCWAV")) return BuiltInViewerKind::Sound;
    if (quarvo::EqualIgnoringAsciiCase(extension, "MID")) return BuiltInViewerKind::Music;
    if (quarvo::EqualIgnoringAsciiCase(extension, "PAL") || quarvo::IsGroupPaletteName(rawName)) return BuiltInViewerKind::Palette;
    return BuiltInViewerKind::Text;
}

std::size_t BuiltInViewerReadLimit(BuiltInViewerKind kind) {
    switch (kind) {
    case BuiltInViewerKind::Text: return kTextViewerLimit;
    case BuiltInViewerKind::Palette: return quarvo::kPaletteBytes;
    case BuiltInViewerKind::Art: break;
    case BuiltInViewerKind::Sound: break;
    case BuiltInViewerKind::Music: break;
    }
    return std::numeric_limits<std::size_t>::max();
}

wxFrame* ShowBuiltInViewer(wxWindow* owner, BuiltInViewerKind kind, ViewedEntry entry) {
    wxFrame* frame = nullptr;
    switch (kind) {
    case BuiltInViewerKind::Art: frame = new CArtViewerFrame(owner, std::move(entry)); break;
    case BuiltInViewerKind::Palette: frame = new CPaletteViewerFrame(owner, std::move(entry)); break;
    case BuiltInViewerKind::Text: frame = new CTextViewerFrame(owner, std::move(entry)); break;
    case BuiltInViewerKind::Sound:
    case BuiltInViewerKind::Music:
        frame = new CAudioViewerFrame(owner, std::move(entry),
                                      kind == BuiltInViewerKind::Sound ? CAudioViewerFrame::Mode::Sound
                                                                       : CAudioViewerFrame::Mode::Music,
                                      {IsOn(LoadPlaySoundsWhenOpened(Profile())), LoadSoundFont(Profile())});
        break;
    }
    // Laid out before the first paint: wxMSW sends no size event when a
    // window is shown, so a panel's sizer would otherwise wait for the
    // first resize and the first paint would show the controls unplaced.
    for (wxWindow* child : frame->GetChildren())
        if (child->GetSizer()) {
            child->SetSize(frame->GetClientSize());
            child->Layout();
        }
    frame->Show();
    return frame;
}
