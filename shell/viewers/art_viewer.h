#pragma once
// The art viewer: the tiles of an ART entry in a scrollable grid, drawn with
// the group's palette, and the chosen tile enlarged, with its details and
// "Save as PNG...".

#include <wx/string.h>

#include <thread>

#include "art_file.h"
#include "viewers/builtin_viewer.h"
#include "viewers/viewer_frame.h"

class CArtTileGrid;
class CArtTileZoom;
class wxButton;
class wxSpinCtrl;
class wxStaticText;

// The folder the Save dialog opens in: the last one a tile was saved to in
// this run (at first the current folder).
wxString& ArtPngFolder();

// The tiles are read from the entry's bytes on a thread of their own, so
// that a large file never holds up the program's windows; the viewer says
// "Reading the tiles..." until they are there.
class CArtViewerFrame : public CViewerFrame {
public:
    CArtViewerFrame(wxWindow* owner, ViewedEntry entry);
    ~CArtViewerFrame() override;

    // Whether the tiles have been read and are shown.
    bool Ready() const { return ready_; }

    const quarvo::ArtFile& Art() const { return art_; }
    CArtTileGrid& Grid() const { return *grid_; }
    CArtTileZoom& Zoom() const { return *zoom_; }
    wxSpinCtrl& ZoomChoice() const { return *zoomChoice_; }
    wxButton& SaveButton() const { return *save_; }
    // The notes over the grid: what the file holds, damage, the palette used.
    wxString Notes() const;
    // Number, size and animation field of the tile shown enlarged.
    wxString TileDetails() const;

    // Asks for a file name and writes the enlarged tile there as a PNG at its
    // own size; a failed write is reported in a message box. False when
    // nothing was written.
    bool SaveShownTile();

private:
    void Loaded(quarvo::ArtFile art);
    void ShowTile(int index);
    void ApplyZoom(int zoom);

    quarvo::ArtFile art_;
    quarvo::GroupPalette palette_;
    std::thread reader_;
    bool ready_ = false;
    wxWindow* panel_ = nullptr;
    int shown_ = -1;
    wxStaticText* notes_ = nullptr;
    CArtTileGrid* grid_ = nullptr;
    wxStaticText* details_ = nullptr;
    wxSpinCtrl* zoomChoice_ = nullptr;
    wxButton* save_ = nullptr;
    CArtTileZoom* zoom_ = nullptr;
};
