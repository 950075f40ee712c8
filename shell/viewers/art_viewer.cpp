/*
 * A frame with a notes line, a tile grid, the selected tile's details, a zoom control, a save
 * button and the enlarged tile. A reader thread parses the entry's bytes and posts the result to
 * Loaded on the window's thread. Loaded replaces art_, refreshes the grid and selects the first
 * tile. The grid keeps a reference to art_.tiles, so it shows nothing until then. Each selection
 * in the grid reaches ShowTile, which updates the details, the zoom view and the save button.
 */
#include "viewers/art_viewer.h"

#include "translation.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <memory>

#include "viewers/art_tile_grid.h"
#include "viewers/art_tile_image.h"
#include "viewers/art_tile_zoom.h"
#include "viewers/save_png.h"
#include "format.h"

namespace {

wxString Commas(std::int64_t value) { return wxString::FromUTF8(quarvo::FormatWithCommas(value)); }

wxString ArtNotes(const quarvo::ArtFile& art, const quarvo::GroupPalette& palette) {
    wxString notes;
    const auto count = static_cast<std::int64_t>(art.tiles.size());
    // The count passed to wxPLURAL only picks the plural form; it is capped at 1,000,000 to fit
    // unsigned.
    if (art.tiles.empty())
        notes = _("No tiles.");
    else
        notes = wxString::Format(wxPLURAL("%s tile, numbers %s to %s.", "%s tiles, numbers %s to %s.",
                                          static_cast<unsigned>(std::min<std::int64_t>(count, 1000000))),
                                 Commas(count),
                                 Commas(art.tiles.front().number), Commas(art.tiles.back().number));
    if (art.Damaged())
        notes += wxString::Format("\n" + _("Damaged art file: %s. Shown is what could be read."),
                                  TranslatedText(quarvo::ArtDamageText(art.damage)));
    if (palette.fallback)
        notes += "\n" + _("This group has no PALETTE.DAT: the tiles are drawn with a grayscale ramp.");
    return notes;
}

}  // namespace

wxString& ArtPngFolder() {
    // A function-local static, so the last folder is kept for the rest of the run.
    static wxString folder;
    return folder;
}

CArtViewerFrame::CArtViewerFrame(wxWindow* owner, ViewedEntry entry)
    : CViewerFrame(owner, entry.displayName, wxSize(900, 620)), palette_(entry.palette) {
    // The menu item is enabled only when the zoom view holds a tile with pixels.
    AddSaveMenu(_("Save as &PNG...\tCtrl+S"), [this] { SaveShownTile(); }, [this] { return zoom_->TileRect().width > 0; });

    auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, GetClientSize());
    panel_ = panel;
    auto* outer = new wxBoxSizer(wxVERTICAL);
    notes_ = new wxStaticText(panel, wxID_ANY, _("Reading the tiles..."));
    outer->Add(notes_, wxSizerFlags().Border(wxALL, 6));

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // Refers to art_.tiles, still empty here, and to palette_.colours.
    grid_ = new CArtTileGrid(panel, art_.tiles, palette_.colours);
    row->Add(grid_, wxSizerFlags(3).Expand());

    auto* side = new wxBoxSizer(wxVERTICAL);
    details_ = new wxStaticText(panel, wxID_ANY, wxEmptyString);
    side->Add(details_, wxSizerFlags().Border(wxLEFT | wxRIGHT | wxBOTTOM, 6));
    auto* controls = new wxBoxSizer(wxHORIZONTAL);
    controls->Add(new wxStaticText(panel, wxID_ANY, _("&Zoom:")), wxSizerFlags().CentreVertical().Border(wxRIGHT, 4));
    zoomChoice_ = new wxSpinCtrl(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                                 kMinArtZoom, kMaxArtZoom, 4);
    controls->Add(zoomChoice_, wxSizerFlags().CentreVertical());
    controls->Add(new wxStaticText(panel, wxID_ANY, "x"), wxSizerFlags().CentreVertical().Border(wxLEFT, 2));
    save_ = new wxButton(panel, wxID_ANY, _("Save as &PNG..."));
    controls->AddStretchSpacer();
    controls->Add(save_, wxSizerFlags().CentreVertical().Border(wxLEFT, 12));
    side->Add(controls, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, 6));
    zoom_ = new CArtTileZoom(panel);
    zoom_->SetZoom(zoomChoice_->GetValue());
    side->Add(zoom_, wxSizerFlags(1).Expand());
    row->Add(side, wxSizerFlags(2).Expand().Border(wxLEFT, 6));
    outer->Add(row, wxSizerFlags(1).Expand());
    panel->SetSizer(outer);

    zoomChoice_->Bind(wxEVT_SPINCTRL, [this](wxSpinEvent& e) { ApplyZoom(e.GetPosition()); });
    save_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SaveShownTile(); });
    grid_->OnSelect([this](int index) { ShowTile(index); });
    // ready_ is still false here, so the details stay blank while the tiles are read.
    ShowTile(-1);
    // The arrow keys move through the tiles from the start.
    grid_->SetFocus();
    Bind(wxEVT_SHOW, [this](wxShowEvent& e) {
        e.Skip();
        // Deferred so the focus is set after the window has appeared.
        if (e.IsShown()) CallAfter([this] { grid_->SetFocus(); });
    });

    // The tiles are read off this thread; the result comes back as an event.
    // The thread touches nothing of the window, which waits for it when it
    // goes.
    reader_ = std::thread([this, bytes = std::move(entry.bytes)]() mutable {
        auto art = std::make_shared<quarvo::ArtFile>(quarvo::ReadArtFile(bytes));
        bytes = {};  // the tiles hold their own pixels
        // The ArtFile is in a shared_ptr so the posted call can carry it; Loaded receives it
        // moved, not copied.
        CallAfter([this, art] { Loaded(std::move(*art)); });
    });
}

CArtViewerFrame::~CArtViewerFrame() {
    // The thread may still be parsing when the window goes.
    if (reader_.joinable()) reader_.join();
}

void CArtViewerFrame::Loaded(quarvo::ArtFile art) {
    // The reader posts this call as its last step, so the join waits only for the thread to
    // return.
    if (reader_.joinable()) reader_.join();
    art_ = std::move(art);
    ready_ = true;
    notes_->SetLabel(ArtNotes(art_, palette_));
    // The grid's reference now sees the new tiles, so its thumbnails and layout are rebuilt.
    grid_->TilesChanged();
    // Select(0) reaches ShowTile through the grid's callback; with no tiles, ShowTile(-1) now
    // reports that there is no tile, since ready_ is set.
    if (!art_.tiles.empty()) grid_->Select(0);
    else ShowTile(-1);
    panel_->Layout();
}

wxString CArtViewerFrame::Notes() const { return notes_->GetLabel(); }

wxString CArtViewerFrame::TileDetails() const { return details_->GetLabel(); }

void CArtViewerFrame::ShowTile(int index) {
    shown_ = index;
    if (index < 0) {
        details_->SetLabel(ready_ ? _("No tile to show.") : "");
        zoom_->SetTile(nullptr, nullptr);
    } else {
        const quarvo::ArtTile& tile = art_.tiles[index];
        wxString details = wxString::Format(_("Tile %s: %d x %d\nAnimation field: 0x%08X"), Commas(tile.number),
                                            tile.width, tile.height, static_cast<std::uint32_t>(tile.animation));
        if (tile.width == 0 || tile.height == 0) details += "\n" + _("This tile has no pixels.");
        details_->SetLabel(details);
        zoom_->SetTile(&tile, &palette_.colours);
    }
    // Same test as the menu item: only a tile with pixels can be saved.
    save_->Enable(zoom_->TileRect().width > 0);
    // The details may have grown by a line: the rows under them move down.
    panel_->Layout();
}

void CArtViewerFrame::ApplyZoom(int zoom) {
    zoom_->SetZoom(zoom);
}

bool CArtViewerFrame::SaveShownTile() {
    if (shown_ < 0) return false;
    const quarvo::ArtTile& tile = art_.tiles[shown_];
    // The whole tile is saved, not just the part the zoom view shows.
    const wxImage image = ArtTileImage(tile, palette_.colours);
    if (!image.IsOk()) return false;
    // The suggested name comes from the tile number; the last argument builds the message shown
    // for a path that could not be written.
    return SaveImageAsPng(this, image, _("Save Tile as PNG"), ArtPngFolder(),
                          wxString::FromUTF8(quarvo::ArtTileFileName(tile.number)), [&](const wxString& path) {
                              return wxString::Format(_("Tile %s could not be saved as a PNG file:\n%s"),
                                                      Commas(tile.number), path);
                          });
}
