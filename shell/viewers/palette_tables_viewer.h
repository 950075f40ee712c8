#pragma once
// The palette tables viewer: PALETTE.DAT's palette, shade tables (one row per
// shade) and translucency table, LOOKUP.DAT's colour remaps (a row of
// swatches each) and five palettes, as pictures; the entry under the pointer
// in the status line.

#include <wx/string.h>

#include <functional>
#include <vector>

#include "palette_tables.h"
#include "viewers/builtin_viewer.h"
#include "viewers/viewer_frame.h"

class wxStaticText;

// One table drawn as a picture: each entry a block of scale pixels; the
// text for the entry under the pointer comes from describe(column, row).
class CTablePicture : public wxWindow {
public:
    CTablePicture(wxWindow* parent, const quarvo::RgbaPicture& picture, wxSize scale,
                  std::function<wxString(int column, int row)> describe, wxStatusBar* status);

    // The entry at a point of the window, as (column, row); (-1, -1) outside.
    wxPoint EntryAt(wxPoint point) const;
    wxString Describe(wxPoint entry) const { return describe_(entry.x, entry.y); }
    // The colour drawn for an entry.
    wxColour ColourAt(wxPoint entry) const;

private:
    void OnPaint(wxPaintEvent& event);

    quarvo::RgbaPicture picture_;
    wxSize scale_;
    wxBitmap bitmap_;
    std::function<wxString(int, int)> describe_;
    wxStatusBar* status_;
};

class CPaletteTablesViewerFrame : public CViewerFrame {
public:
    CPaletteTablesViewerFrame(wxWindow* owner, ViewedEntry entry);

    // What the file holds, in words ("Palette, 32 shade tables, ...").
    wxStaticText* Summary() const { return summary_; }
    // The damage found, or nullptr.
    wxStaticText* Note() const { return note_; }
    // The pictures shown, top to bottom, and their headings.
    const std::vector<CTablePicture*>& Pictures() const { return pictures_; }
    const std::vector<wxStaticText*>& Headings() const { return headings_; }

private:
    void AddPicture(const wxString& heading, const quarvo::RgbaPicture& picture, wxSize scale,
                    std::function<wxString(int, int)> describe);
    void ShowPaletteTables(const quarvo::PaletteTables& tables, std::int64_t entrySize);
    void ShowLookupTables(const quarvo::LookupTables& tables, const quarvo::GroupPalette& colours);

    wxWindow* panel_ = nullptr;
    wxSizer* sizer_ = nullptr;
    wxStatusBar* status_ = nullptr;
    wxStaticText* summary_ = nullptr;
    wxStaticText* note_ = nullptr;
    std::vector<CTablePicture*> pictures_;
    std::vector<wxStaticText*> headings_;
};
