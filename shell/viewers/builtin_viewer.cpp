#include "viewers/builtin_viewer.h"

#include <wx/frame.h>
#include <wx/sizer.h>

#include <cctype>
#include <limits>

#include "viewers/art_viewer.h"
#include "viewers/palette_viewer.h"
#include "viewers/text_viewer.h"

namespace {

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

BuiltInViewerKind BuiltInViewerFor(std::string_view extension, std::string_view rawName) {
    if (SameLetters(extension, "ART")) return BuiltInViewerKind::Art;
    if (SameLetters(extension, "PAL") || quarvo::IsGroupPaletteName(rawName)) return BuiltInViewerKind::Palette;
    return BuiltInViewerKind::Text;
}

std::size_t BuiltInViewerReadLimit(BuiltInViewerKind kind) {
    switch (kind) {
    case BuiltInViewerKind::Text: return kTextViewerLimit;
    case BuiltInViewerKind::Palette: return quarvo::kPaletteBytes;
    case BuiltInViewerKind::Art: break;
    }
    return std::numeric_limits<std::size_t>::max();
}

wxFrame* ShowBuiltInViewer(wxWindow* owner, BuiltInViewerKind kind, ViewedEntry entry) {
    wxFrame* frame = nullptr;
    switch (kind) {
    case BuiltInViewerKind::Art: frame = new CArtViewerFrame(owner, std::move(entry)); break;
    case BuiltInViewerKind::Palette: frame = new CPaletteViewerFrame(owner, std::move(entry)); break;
    case BuiltInViewerKind::Text: frame = new CTextViewerFrame(owner, std::move(entry)); break;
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
