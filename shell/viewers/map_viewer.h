#pragma once
// The map viewer: a level drawn from above (floors in their tiles or a flat
// colour, walls, sprites, the start arrow), zoomed with the wheel and +/-,
// panned by dragging and the arrow keys, fitted with Home or "Fit". The
// status line names what is under the pointer; "Save as PNG..." writes the
// view as shown.

#include <wx/string.h>
#include <wx/window.h>

#include <functional>
#include <memory>
#include <thread>

#include "viewers/builtin_viewer.h"
#include "viewers/map_render.h"
#include "viewers/viewer_frame.h"

class wxButton;
class wxStaticText;

// The folder the Save dialog opens in: the last one a view was saved to in
// this run (at first the current folder).
wxString& MapPngFolder();

// "Sector 3: lotag 20, hitag 3, floor z -8,192, ceiling z -40,960" and the
// like for walls and sprites; "" for nothing.
wxString MapHitText(const MapScene& scene, const MapHit& hit);

// The drawing: owns the view, draws the scene at the window's size.
class CMapCanvas : public wxWindow {
public:
    CMapCanvas(wxWindow* parent, std::function<void(const MapHit&)> pointed);

    void SetScene(const MapScene* scene);
    const MapView& View() const { return view_; }
    void SetView(const MapView& view);
    void Fit();
    // Zooms by `factor` keeping the map point under (sx, sy) in place.
    void ZoomAt(double factor, double sx, double sy);
    // Moves the map by (dx, dy) pixels.
    void Pan(double dx, double dy);
    // The picture of the current view, as painted.
    MapPixels Picture() const;

private:
    void OnPaint(wxPaintEvent&);
    void OnKey(wxKeyEvent& event);
    void OnMouse(wxMouseEvent& event);

    const MapScene* scene_ = nullptr;
    MapView view_;
    bool fitted_ = true;  // refit on resize until the user moves the view
    wxPoint dragFrom_;
    bool dragging_ = false;
    std::function<void(const MapHit&)> pointed_;
};

// The map is read, and the floor tiles picked from the group's art, on a
// thread of its own; the viewer says "Reading the map..." until then.
class CMapViewerFrame : public CViewerFrame {
public:
    CMapViewerFrame(wxWindow* owner, ViewedEntry entry);
    ~CMapViewerFrame() override;

    bool Ready() const { return ready_; }
    const MapScene& Scene() const { return *scene_; }
    CMapCanvas& Canvas() const { return *canvas_; }
    wxButton& FitButton() const { return *fit_; }
    wxButton& SaveButton() const { return *save_; }
    // The info line and notes over the map.
    wxString Notes() const;

    // Asks for a file name and writes the current view there as a PNG; a
    // failed write is reported in a message box. False when nothing was
    // written.
    bool SaveViewAsPng();

private:
    void Loaded(std::unique_ptr<MapScene> scene);

    std::unique_ptr<MapScene> scene_;
    wxString name_;
    bool paletteFallback_ = true;
    std::thread reader_;
    bool ready_ = false;
    wxWindow* panel_ = nullptr;
    wxStaticText* notes_ = nullptr;
    wxButton* fit_ = nullptr;
    wxButton* save_ = nullptr;
    CMapCanvas* canvas_ = nullptr;
};
