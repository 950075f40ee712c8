/*
 * Shows PALETTE.DAT and LOOKUP.DAT contents as scaled pictures of their tables, with the entry
 * under the pointer described in the status bar. The frame picks one of two layouts by the entry's
 * name, writes a summary and any damage note, then calls AddPicture once per table. AddPicture
 * stacks a bold heading and a CTablePicture in the scrolled panel's sizer and records both in
 * parallel vectors, top to bottom. Each CTablePicture keeps its own copy of the pixels, one
 * prescaled bitmap, and a describe callback that turns a (column, row) entry into status text.
 */
#include "viewers/palette_tables_viewer.h"

#include "translation.h"

#include <wx/dcbuffer.h>
#include <wx/intl.h>
#include <wx/rawbmp.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

#include "format.h"
#include "viewers/palette_viewer.h"

namespace {

wxString PointingHint() { return _("Point at an entry to see what it holds."); }

// The palette as a 16 x 16 picture, one pixel a colour.
quarvo::RgbaPicture PaletteGrid(const quarvo::Palette& colours) {
    // Only the shape is changed, not the pixels: with rows stored one after another, pixel i lands
    // at column i % 16, row i / 16.
    quarvo::RgbaPicture row = quarvo::PaletteRowPicture(colours);
    row.width = 16;
    row.height = 16;
    return row;
}

// Pictures one after another, top to bottom, all 256 wide.
quarvo::RgbaPicture Rows(const std::vector<quarvo::RgbaPicture>& pictures) {
    // Appending each picture's bytes puts its rows below the ones already there. An empty list
    // gives height 0, which AddPicture skips.
    quarvo::RgbaPicture all;
    all.width = 256;
    for (const quarvo::RgbaPicture& p : pictures) {
        all.rgba.insert(all.rgba.end(), p.rgba.begin(), p.rgba.end());
        all.height += p.height;
    }
    return all;
}

wxString ColourText(const quarvo::Rgb& c) { return wxString::Format("R %d G %d B %d", c.r, c.g, c.b); }

}  // namespace

CTablePicture::CTablePicture(wxWindow* parent, const quarvo::RgbaPicture& picture, wxSize scale,
                             std::function<wxString(int, int)> describe, wxStatusBar* status)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(picture.width * scale.x, picture.height * scale.y)),
      picture_(picture), scale_(scale), describe_(std::move(describe)), status_(status) {
    // Size is entries times scale: a 16 x 16 grid at scale 16 gives a 256 x 256 window.
    SetMinSize(wxSize(picture.width * scale.x, picture.height * scale.y));
    // Drawn once, scaled without smoothing: every entry a sharp block.
    wxImage image(picture.width, picture.height);
    image.InitAlpha();
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* p = &picture.rgba[(std::size_t(y) * std::size_t(picture.width) + std::size_t(x)) * 4];
            image.SetRGB(x, y, p[0], p[1], p[2]);
            image.SetAlpha(x, y, p[3]);
        }
    bitmap_ = wxBitmap(image.Scale(picture.width * scale.x, picture.height * scale.y, wxIMAGE_QUALITY_NEAREST));
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CTablePicture::OnPaint, this);
    Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
        const wxPoint entry = EntryAt(e.GetPosition());
        // EntryAt gives (-1, -1) off the picture, which brings back the hint instead of calling
        // describe.
        status_->SetStatusText(entry.x < 0 ? PointingHint() : Describe(entry));
    });
    Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent&) { status_->SetStatusText(PointingHint()); });
}

wxPoint CTablePicture::EntryAt(wxPoint point) const {
    // Negative points are refused before dividing because integer division truncates toward zero,
    // so -1 / 16 would otherwise become column 0.
    if (point.x < 0 || point.y < 0) return wxPoint(-1, -1);
    // With scale (2, 6), the point (37, 13) is column 18, row 2.
    const int column = point.x / scale_.x, row = point.y / scale_.y;
    if (column >= picture_.width || row >= picture_.height) return wxPoint(-1, -1);
    return wxPoint(column, row);
}

// Expects an entry inside the picture, such as one EntryAt returned; there is no range check here.
wxColour CTablePicture::ColourAt(wxPoint entry) const {
    const std::uint8_t* p =
        &picture_.rgba[(std::size_t(entry.y) * std::size_t(picture_.width) + std::size_t(entry.x)) * 4];
    return wxColour(p[0], p[1], p[2], p[3]);
}

void CTablePicture::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    // The bitmap is drawn with its alpha, so transparent entries show the parent's background
    // colour.
    dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
    dc.Clear();
    dc.DrawBitmap(bitmap_, 0, 0, true);
}

CPaletteTablesViewerFrame::CPaletteTablesViewerFrame(wxWindow* owner, ViewedEntry entry)
    : CViewerFrame(owner, entry.displayName, wxSize(620, 700)) {
    status_ = CreateStatusBar();
    auto* scrolled = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, GetClientSize(), wxVSCROLL | wxHSCROLL);
    scrolled->SetScrollRate(10, 10);
    panel_ = scrolled;
    sizer_ = new wxBoxSizer(wxVERTICAL);
    summary_ = new wxStaticText(panel_, wxID_ANY, wxString());
    sizer_->Add(summary_, wxSizerFlags().Border(wxALL, 6));
    // The directory's size is preferred; a negative size means none was given, and the count of
    // bytes read is used instead.
    const std::int64_t entrySize = entry.size >= 0 ? entry.size : static_cast<std::int64_t>(entry.bytes.size());
    // The name alone picks the layout; the bytes are then read as that kind of file.
    if (quarvo::IsLookupTablesName(entry.displayName.utf8_string()))
        ShowLookupTables(quarvo::ReadLookupTables(entry.bytes), entry.palette);
    else
        ShowPaletteTables(quarvo::ReadPaletteTables(entry.bytes), entrySize);
    status_->SetStatusText(PointingHint());
    // The summary wraps within the widest picture rather than widen the window.
    summary_->Wrap(540);
    scrolled->SetSizer(sizer_);
    // Gives the panel a virtual size from the sizer, so the scrollbars cover every picture.
    scrolled->FitInside();
}

void CPaletteTablesViewerFrame::AddPicture(const wxString& heading, const quarvo::RgbaPicture& picture, wxSize scale,
                                           std::function<wxString(int, int)> describe) {
    // An empty picture gets neither a heading nor a window, so Pictures() and Headings() hold only
    // the tables shown.
    if (picture.height == 0) return;
    auto* title = new wxStaticText(panel_, wxID_ANY, heading);
    title->SetFont(title->GetFont().Bold());
    headings_.push_back(title);
    sizer_->Add(title, wxSizerFlags().Border(wxLEFT | wxRIGHT | wxTOP, 6));
    auto* shown = new CTablePicture(panel_, picture, scale, std::move(describe), status_);
    pictures_.push_back(shown);
    sizer_->Add(shown, wxSizerFlags().Border(wxALL, 6));
}

void CPaletteTablesViewerFrame::ShowPaletteTables(const quarvo::PaletteTables& tables, std::int64_t entrySize) {
    const std::string size = quarvo::FormatWithCommas(entrySize);
    // Too short to hold a palette: only the summary is shown, with no pictures and no damage note.
    if (tables.damage == quarvo::TablesDamage::ShortPalette) {
        summary_->SetLabel(wxString::Format(_("Not a palette: %s bytes, %d needed."), size, int(quarvo::kPaletteBytes)));
        return;
    }
    wxString summary = _("Palette");
    // Builds text such as "Palette, 32 shade tables, translucency table". The translucency table
    // is named only when it has its full size.
    if (tables.HasTables()) {
        summary += ", " + wxString::Format(wxPLURAL("%d shade table", "%d shade tables", int(tables.shades.size())),
                                           int(tables.shades.size()));
        if (tables.translucency.size() == quarvo::kTranslucencyBytes) summary += ", " + _("translucency table");
    } else {
        summary += " " + _("only, without tables");
    }
    if (tables.trailingBytes > 0)
        summary += ". " + wxString::Format(wxPLURAL("%s byte after them is not part of the tables.",
                                                    "%s bytes after them are not part of the tables.",
                                                    int(tables.trailingBytes)),
                                           quarvo::FormatWithCommas(std::int64_t(tables.trailingBytes)));
    summary_->SetLabel(summary);
    // The damage note goes under the summary and above the first picture, because it is added to
    // the sizer before them.
    if (tables.Damaged()) {
        note_ = new wxStaticText(panel_, wxID_ANY,
                                 _("Damaged: ") + TranslatedText(quarvo::TablesDamageText(tables.damage)) + ".");
        sizer_->Add(note_, wxSizerFlags().Border(wxLEFT | wxRIGHT, 6));
    }

    // The callbacks outlive this call while `tables` is a temporary from the constructor, so each
    // callback captures its own copy of what it reads.
    const quarvo::Palette palette = tables.palette;
    AddPicture(_("Palette"), PaletteGrid(palette), wxSize(16, 16),
               [palette](int column, int row) { return PaletteSwatchText(row * 16 + column, palette[std::size_t(row * 16 + column)]); });
    const std::vector<quarvo::ColourMap> shades = tables.shades;
    AddPicture(wxString::Format(_("Shade tables (%d)"), int(shades.size())), quarvo::ColourMapsPicture(shades, palette),
               wxSize(2, 6), [shades, palette](int column, int row) {
                   // The row is the shade number and the column the palette index; the value found
                   // there is itself a palette index, and its colour is looked up.
                   const int index = shades[std::size_t(row)][std::size_t(column)];
                   return wxString::Format(_("Shade %d, index %d: colour %d, %s"), row, column, index,
                                           ColourText(palette[std::size_t(index)]));
               });
    // A short translucency table is still drawn; entries past its end are reported as missing.
    if (tables.HasTables() && !tables.translucency.empty()) {
        const std::vector<std::uint8_t> blend = tables.translucency;
        AddPicture(_("Translucency table"), quarvo::TranslucencyPicture(tables), wxSize(2, 2),
                   [blend, palette](int column, int row) {
                       // The row is the source colour and the column the destination, so row 3,
                       // column 10 is byte 3 * 256 + 10 = 778.
                       const std::size_t at = std::size_t(row) * 256 + std::size_t(column);
                       if (at >= blend.size()) return wxString::Format(_("Source %d over destination %d: missing"), row, column);
                       return wxString::Format(_("Source %d over destination %d: colour %d, %s"), row, column,
                                               int(blend[at]), ColourText(palette[blend[at]]));
                   });
    }
}

void CPaletteTablesViewerFrame::ShowLookupTables(const quarvo::LookupTables& tables, const quarvo::GroupPalette& colours) {
    // A file with no remap count is taken as empty: only the summary is shown.
    if (tables.damage == quarvo::TablesDamage::MissingRemapCount) {
        summary_->SetLabel(_("Empty: no colour remaps and no palettes."));
        return;
    }
    wxString summary = wxString::Format(wxPLURAL("%d colour remap", "%d colour remaps", int(tables.remaps.size())),
                                        int(tables.remaps.size())) +
                       ", " + wxString::Format(wxPLURAL("%d palette", "%d palettes", int(tables.palettes.size())),
                                               int(tables.palettes.size())) + ".";
    if (colours.fallback) summary += " " + _("No PALETTE.DAT: the remaps are shown in shades of grey.");
    summary_->SetLabel(summary);
    if (tables.Damaged()) {
        note_ = new wxStaticText(panel_, wxID_ANY,
                                 _("Damaged: ") + TranslatedText(quarvo::TablesDamageText(tables.damage)) + ".");
        sizer_->Add(note_, wxSizerFlags().Border(wxLEFT | wxRIGHT, 6));
    }
    std::vector<quarvo::ColourMap> maps;
    for (const quarvo::LookupRemap& remap : tables.remaps) maps.push_back(remap.map);
    const std::vector<quarvo::LookupRemap> remaps = tables.remaps;
    // The remap values are indices into the group's palette. When that palette is a fallback, the
    // summary says they appear in greys.
    const quarvo::Palette palette = colours.colours;
    AddPicture(_("Colour remaps"), quarvo::ColourMapsPicture(maps, palette), wxSize(2, 12),
               [remaps, palette](int column, int row) {
                   const int index = remaps[std::size_t(row)].map[std::size_t(column)];
                   // Remaps are numbered from 1 for the reader, while the palette each one belongs
                   // to is shown as stored.
                   return wxString::Format(_("Remap %d (palette %d), index %d: colour %d, %s"), row + 1,
                                           int(remaps[std::size_t(row)].palette), column, index,
                                           ColourText(palette[std::size_t(index)]));
               });
    std::vector<quarvo::RgbaPicture> rows;
    for (const quarvo::Palette& p : tables.palettes) rows.push_back(quarvo::PaletteRowPicture(p));
    const std::vector<quarvo::Palette> palettes = tables.palettes;
    // One scaled row per palette, numbered from 1, with each entry a single colour.
    AddPicture(_("Palettes"), Rows(rows), wxSize(2, 20), [palettes](int column, int row) {
        return wxString::Format(_("Palette %d, index %d: %s"), row + 1, column,
                                ColourText(palettes[std::size_t(row)][std::size_t(column)]));
    });
}
