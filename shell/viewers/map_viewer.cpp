/*
 * Shows a map as a picture the user can pan, zoom and point at, and saves the current view as a
 * PNG. CMapViewerFrame reads and prepares the map on a thread of its own, then hands the MapScene
 * to the window thread through CallAfter; until Loaded runs, the canvas has no scene and paints
 * only the background. CMapCanvas keeps the MapView, renders the whole picture on each paint and
 * reports what lies under the pointer through a callback, which the frame turns into status bar
 * text with MapHitText. The frame owns the scene; the canvas holds only a pointer to it.
 */
#include "viewers/map_viewer.h"

#include <wx/button.h>
#include <wx/dcbuffer.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <cstring>

#include "format.h"
#include "viewers/save_png.h"

namespace {

wxString Commas(std::int64_t value) { return wxString::FromUTF8(quarvo::FormatWithCommas(value)); }

wxString PointingHint() { return _("Point at a sector, wall or sprite to see its number, tags and heights."); }

// Zooming out divides by this; four steps in make about 2.44 times.
constexpr double kZoomStep = 1.25;

// wxImage also keeps row-major RGB, three bytes a pixel, so the bytes copy straight across; the
// image is not cleared since every byte is overwritten. An empty picture gives an invalid image,
// which callers test with IsOk.
wxImage PictureImage(const MapPixels& picture) {
    if (picture.width <= 0 || picture.height <= 0) return {};
    wxImage image(picture.width, picture.height, false);
    std::memcpy(image.GetData(), picture.rgb.data(), picture.rgb.size());
    return image;
}

wxString MapNotes(const quarvo::MapFile& map, bool paletteFallback) {
    // An unread map gets one reason: encryption is checked before shortness, and the version comes
    // last.
    if (!map.supported) {
        if (map.encrypted) return _("encrypted maps (beginning with \"BLM\") are not supported");
        if (map.tooShort) return _("the file is too short to be a map");
        return wxString::Format(_("map version %d is not supported"), static_cast<int>(map.version));
    }
    const std::size_t sectors = map.sectors.size(), walls = map.walls.size(), sprites = map.sprites.size();
    const auto commas = [](std::size_t n) { return Commas(static_cast<std::int64_t>(n)); };
    wxString notes = wxString::Format(_("Version %d: %s, %s, %s."), static_cast<int>(map.version),
                                      wxString::Format(wxPLURAL("%s sector", "%s sectors", sectors), commas(sectors)),
                                      wxString::Format(wxPLURAL("%s wall", "%s walls", walls), commas(walls)),
                                      wxString::Format(wxPLURAL("%s sprite", "%s sprites", sprites), commas(sprites)));
    if (map.Damaged())
        notes += "\n" + wxString::Format(_("Damaged map: %s. Shown is what could be read."),
                                         wxString::FromUTF8(map.DamageText()));
    if (paletteFallback) notes += "\n" + wxString(_("This group has no PALETTE.DAT: the floors are drawn with a grayscale ramp."));
    return notes;
}

}  // namespace

// One folder string for every map viewer, handed by reference to SaveImageAsPng on each save.
wxString& MapPngFolder() {
    static wxString folder;
    return folder;
}

wxString MapHitText(const MapScene& scene, const MapHit& hit) {
    const quarvo::MapFile& map = scene.map;
    const auto heights = [](const quarvo::MapSector& s) {
        return wxString::Format(_("floor z %s, ceiling z %s"), Commas(s.floorZ), Commas(s.ceilingZ));
    };
    // A None hit gives an empty string, which the frame replaces with the pointing hint.
    switch (hit.kind) {
    case MapHit::Kind::None: break;
    case MapHit::Kind::Sector: {
        const quarvo::MapSector& s = map.sectors[static_cast<std::size_t>(hit.index)];
        return wxString::Format(_("Sector %d: lotag %d, hitag %d, %s"), hit.index, s.lotag, s.hitag, heights(s));
    }
    case MapHit::Kind::Wall: {
        const quarvo::MapWall& w = map.walls[static_cast<std::size_t>(hit.index)];
        // -1 when no loop lists the wall; the sector's heights are then left out.
        const int sector = scene.wallSector[static_cast<std::size_t>(hit.index)];
        wxString text = wxString::Format(_("Wall %d of sector %d: lotag %d, hitag %d"), hit.index, sector, w.lotag, w.hitag);
        if (sector >= 0) text += ", " + heights(map.sectors[static_cast<std::size_t>(sector)]);
        if (quarvo::WallBetweenSectors(map, static_cast<std::size_t>(hit.index))) {
            const quarvo::MapSector& next = map.sectors[static_cast<std::size_t>(w.nextSector)];
            text += "; " + wxString::Format(_("next sector %d: %s"), w.nextSector, heights(next));
        }
        if (w.Blocks()) text += "; " + wxString(_("blocks"));
        return text;
    }
    case MapHit::Kind::Sprite: {
        const quarvo::MapSprite& s = map.sprites[static_cast<std::size_t>(hit.index)];
        return wxString::Format(_("Sprite %d: tile %d, lotag %d, hitag %d, z %s"), hit.index, s.tile, s.lotag, s.hitag,
                                Commas(s.z));
    }
    }
    return {};
}

// wxWANTS_CHARS lets arrow keys reach OnKey; wxBG_STYLE_PAINT together with the buffered DC leaves
// all drawing to OnPaint.
CMapCanvas::CMapCanvas(wxWindow* parent, std::function<void(const MapHit&)> pointed)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(400, 300), wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE),
      pointed_(std::move(pointed)) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CMapCanvas::OnPaint, this);
    Bind(wxEVT_KEY_DOWN, &CMapCanvas::OnKey, this);
    Bind(wxEVT_LEFT_DOWN, &CMapCanvas::OnMouse, this);
    Bind(wxEVT_LEFT_UP, &CMapCanvas::OnMouse, this);
    Bind(wxEVT_MOTION, &CMapCanvas::OnMouse, this);
    Bind(wxEVT_MOUSEWHEEL, &CMapCanvas::OnMouse, this);
    Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& e) {
        e.Skip();
        // Leaving the window shows the hint again, except during a drag, when the capture keeps
        // events coming.
        if (!dragging_) pointed_({});
    });
    // Losing the capture ends the drag, so later motion points again instead of panning.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { dragging_ = false; });
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        e.Skip();
        const wxSize size = GetClientSize();
        // A view that is still fitted is fitted again to the new size; otherwise scale and centre
        // stay and only the size changes, so the same map point stays in the middle.
        if (fitted_ && scene_) Fit();
        view_.width = size.x;
        view_.height = size.y;
        Refresh();
    });
}

void CMapCanvas::SetScene(const MapScene* scene) {
    // Each new scene starts fitted; the scene must stay alive while the canvas holds it.
    scene_ = scene;
    Fit();
}

void CMapCanvas::SetView(const MapView& view) {
    // The window's own size replaces the view's, and the view counts as chosen by hand, so
    // resizing keeps it.
    view_ = view;
    const wxSize size = GetClientSize();
    view_.width = size.x;
    view_.height = size.y;
    fitted_ = false;
    Refresh();
}

void CMapCanvas::Fit() {
    const wxSize size = GetClientSize();
    if (scene_) view_ = FitMapView(scene_->map, size.x, size.y);
    fitted_ = true;
    Refresh();
}

void CMapCanvas::ZoomAt(double factor, double sx, double sy) {
    const double mx = view_.MapX(sx), my = view_.MapY(sy);
    view_.scale = std::clamp(view_.scale * factor, kMinMapScale, kMaxMapScale);
    // The point under (sx, sy) stays there.
    view_.centreX = mx - (sx - view_.width / 2.0) / view_.scale;
    view_.centreY = my - (sy - view_.height / 2.0) / view_.scale;
    fitted_ = false;
    Refresh();
}

void CMapCanvas::Pan(double dx, double dy) {
    // dx and dy are in pixels; moving the centre the other way makes the map follow a drag, and
    // the left arrow's positive dx shifts the map right.
    view_.centreX -= dx / view_.scale;
    view_.centreY -= dy / view_.scale;
    fitted_ = false;
    Refresh();
}

// Rendered afresh at the view's current size on each call, for painting and for saving alike.
MapPixels CMapCanvas::Picture() const {
    if (!scene_) return {};
    return RenderMap(*scene_, view_);
}

void CMapCanvas::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    // Without a scene the window is cleared to the picture's background colour.
    if (!scene_) {
        dc.SetBackground(wxBrush(wxColour(kMapBackground >> 16, kMapBackground >> 8 & 0xFF, kMapBackground & 0xFF)));
        dc.Clear();
        return;
    }
    // Nothing is cached: each paint renders and converts the whole picture.
    const wxImage image = PictureImage(Picture());
    if (image.IsOk()) dc.DrawBitmap(wxBitmap(image), 0, 0);
}

void CMapCanvas::OnKey(wxKeyEvent& event) {
    // An eighth of the smaller side, at least 16 pixels; 800 x 600 gives 75.
    const double step = std::max(16, std::min(view_.width, view_.height) / 8);
    switch (event.GetKeyCode()) {
    // Keyboard zoom keeps the window's centre in place.
    case '+': case '=': case WXK_NUMPAD_ADD: ZoomAt(kZoomStep, view_.width / 2.0, view_.height / 2.0); return;
    case '-': case WXK_NUMPAD_SUBTRACT: ZoomAt(1 / kZoomStep, view_.width / 2.0, view_.height / 2.0); return;
    case WXK_LEFT: case WXK_NUMPAD_LEFT: Pan(step, 0); return;
    case WXK_RIGHT: case WXK_NUMPAD_RIGHT: Pan(-step, 0); return;
    case WXK_UP: case WXK_NUMPAD_UP: Pan(0, step); return;
    case WXK_DOWN: case WXK_NUMPAD_DOWN: Pan(0, -step); return;
    case WXK_HOME: case WXK_NUMPAD_HOME: Fit(); return;
    // Other keys go on to the frame's handlers.
    default: event.Skip();
    }
}

void CMapCanvas::OnMouse(wxMouseEvent& event) {
    const wxPoint at = event.GetPosition();
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_MOUSEWHEEL) {
        // Only vertical wheel turns zoom, towards the pointer; other wheel events are ignored.
        if (event.GetWheelRotation() != 0 && event.GetWheelAxis() == wxMOUSE_WHEEL_VERTICAL)
            ZoomAt(event.GetWheelRotation() > 0 ? kZoomStep : 1 / kZoomStep, at.x, at.y);
        return;
    }
    if (type == wxEVT_LEFT_DOWN) {
        // Pressing starts a drag and captures the mouse, so the drag keeps following the pointer
        // outside the window.
        SetFocus();
        dragFrom_ = at;
        dragging_ = true;
        if (!HasCapture()) CaptureMouse();
        return;
    }
    if (type == wxEVT_LEFT_UP) {
        dragging_ = false;
        if (HasCapture()) ReleaseMouse();
        return;
    }
    if (dragging_ && event.LeftIsDown()) {
        // Each motion pans by the distance since the last one, which then becomes the new origin.
        Pan(at.x - dragFrom_.x, at.y - dragFrom_.y);
        dragFrom_ = at;
        return;
    }
    // + 0.5 tests the centre of the pixel under the pointer, where the renderer samples.
    if (scene_) pointed_(HitTestMap(*scene_, view_, at.x + 0.5, at.y + 0.5));
}

CMapViewerFrame::CMapViewerFrame(wxWindow* owner, ViewedEntry entry)
    : CViewerFrame(owner, entry.displayName, wxSize(860, 640)), name_(entry.displayName),
      paletteFallback_(entry.palette.fallback) {
    // The menu's Save is enabled just when the button is, so both wait for a readable map.
    AddSaveMenu(_("Save as &PNG...\tCtrl+S"), [this] { SaveViewAsPng(); }, [this] { return save_->IsEnabled(); });

    wxStatusBar* status = CreateStatusBar();
    auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, GetClientSize());
    panel_ = panel;
    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    notes_ = new wxStaticText(panel, wxID_ANY, _("Reading the map..."));
    top->Add(notes_, wxSizerFlags(1).CentreVertical().Border(wxRIGHT, 12));
    fit_ = new wxButton(panel, wxID_ANY, _("&Fit"));
    fit_->SetToolTip(_("Show the whole map (Home)"));
    save_ = new wxButton(panel, wxID_ANY, _("Save as &PNG..."));
    top->Add(fit_, wxSizerFlags().CentreVertical().Border(wxRIGHT, 6));
    top->Add(save_, wxSizerFlags().CentreVertical());
    outer->Add(top, wxSizerFlags().Expand().Border(wxALL, 6));
    canvas_ = new CMapCanvas(panel, [this, status](const MapHit& hit) {
        // An empty text, from no hit or no scene yet, shows the hint instead.
        const wxString text = scene_ ? MapHitText(*scene_, hit) : wxString();
        status->SetStatusText(text.empty() ? PointingHint() : text);
    });
    outer->Add(canvas_, wxSizerFlags(1).Expand());
    panel->SetSizer(outer);
    // Fit and Save stay off until Loaded finds a readable map.
    fit_->Enable(false);
    save_->Enable(false);
    fit_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        canvas_->Fit();
        canvas_->SetFocus();
    });
    save_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SaveViewAsPng(); });
    canvas_->SetFocus();
    Bind(wxEVT_SHOW, [this](wxShowEvent& e) {
        e.Skip();
        // Deferred with CallAfter until the show event has been handled, so keys reach the canvas
        // without a click first.
        if (e.IsShown()) CallAfter([this] { canvas_->SetFocus(); });
    });

    // Read off this thread; the thread touches nothing of the window, which
    // waits for it when it goes.
    reader_ = std::thread([this, bytes = std::move(entry.bytes), art = std::move(entry.groupArt),
                           palette = entry.palette.colours]() mutable {
        // A shared_ptr around the unique_ptr keeps the lambda given to CallAfter copyable, while
        // the scene still moves into Loaded once.
        auto scene = std::make_shared<std::unique_ptr<MapScene>>(
            std::make_unique<MapScene>(MakeMapScene(quarvo::ReadMapFile(bytes), art, palette)));
        // The bytes and the art are freed as soon as the scene is made.
        bytes = {};
        art = {};
        CallAfter([this, scene] { Loaded(std::move(*scene)); });
    });
}

CMapViewerFrame::~CMapViewerFrame() {
    // Joining keeps this valid for the reader's CallAfter while it runs.
    if (reader_.joinable()) reader_.join();
}

void CMapViewerFrame::Loaded(std::unique_ptr<MapScene> scene) {
    // The reader posts only at its end, so this join waits at most for it to finish, and the
    // destructor then has nothing to wait for.
    if (reader_.joinable()) reader_.join();
    scene_ = std::move(scene);
    ready_ = true;
    // The notes are set whether or not the map was read, and give the reason when it was not.
    notes_->SetLabel(MapNotes(scene_->map, paletteFallback_));
    // A map that is not read shows nothing else.
    if (scene_->map.supported) {
        canvas_->SetScene(scene_.get());
        fit_->Enable();
        save_->Enable();
        GetStatusBar()->SetStatusText(PointingHint());
    } else {
        // Only the notes remain, saying why the map is not shown.
        canvas_->Hide();
    }
    panel_->Layout();
}

wxString CMapViewerFrame::Notes() const { return notes_->GetLabel(); }

bool CMapViewerFrame::SaveViewAsPng() {
    // False before loading or for an unread map.
    if (!ready_ || !scene_->map.supported) return false;
    const wxImage image = PictureImage(canvas_->Picture());
    if (!image.IsOk()) return false;
    // The PNG is the view as shown at the canvas's size, named after the entry without folder or
    // extension, plus .png.
    return SaveImageAsPng(this, image, _("Save Map View as PNG"), MapPngFolder(), wxFileName(name_).GetName() + ".png",
                          [](const wxString& path) {
                              return wxString::Format(_("The map view could not be saved as a PNG file:\n%s"), path);
                          });
}
