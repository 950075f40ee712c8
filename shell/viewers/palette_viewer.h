#pragma once
// The palette viewer: the 256 colours as a 16 x 16 grid of swatches, with the
// index and colour under the pointer in the status line.

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <optional>

#include "viewers/builtin_viewer.h"
#include "viewers/viewer_frame.h"

class wxStaticText;

// The swatch layout of a grid drawn in `client`: square swatches as large as
// fit, the grid centred. Painting and pointing both use it.
wxRect PaletteSwatchRect(wxSize client, int index);
// The index of the swatch under `point`, or -1 (the gaps between swatches
// and the margins belong to none).
int PaletteSwatchAt(wxSize client, wxPoint point);
// "Index 37: R 252 G 84 B 84"
wxString PaletteSwatchText(int index, const quarvo::Rgb& colour);

class CPaletteSwatches;

class CPaletteViewerFrame : public CViewerFrame {
public:
    CPaletteViewerFrame(wxWindow* owner, ViewedEntry entry);

    // The grid; nullptr when the entry is not a palette.
    wxWindow* Swatches() const;
    // The note on the window ("Not a palette: ..." or the bytes not shown);
    // nullptr when there is nothing to say.
    wxStaticText* Note() const { return note_; }

private:
    CPaletteSwatches* swatches_ = nullptr;
    wxStaticText* note_ = nullptr;
};
