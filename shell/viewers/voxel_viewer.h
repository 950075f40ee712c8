#pragma once
// The voxel model viewer: the model drawn in 3D in its own palette (the
// group's when it has none), turned by dragging and the arrow keys, zoomed
// with the wheel, its sizes and pivot above it, and "Save as PNG...".

#include <wx/string.h>

#include <thread>

#include "palette.h"
#include "voxel_model.h"
#include "voxel_render.h"
#include "viewers/builtin_viewer.h"
#include "viewers/viewer_frame.h"

class CVoxelCanvas;
class wxButton;
class wxStaticText;

// The folder the Save dialog opens in: the last one a picture was saved to in
// this run (at first the current folder).
wxString& VoxelPngFolder();

// The file is read and its surface flattened on a thread of its own, so a
// large model never holds up the program's windows; "Reading the model..."
// shows until it is there. Drawing a frame of a 256^3 model takes a few
// milliseconds, so frames are drawn as the window paints.
class CVoxelViewerFrame : public CViewerFrame {
public:
    CVoxelViewerFrame(wxWindow* owner, ViewedEntry entry);
    ~CVoxelViewerFrame() override;

    bool Ready() const { return ready_; }
    const quarvo::VoxelModel& Model() const { return model_; }
    CVoxelCanvas& Canvas() const { return *canvas_; }
    wxButton& SaveButton() const { return *save_; }
    // Sizes, pivot, levels, the palette used and any damage.
    wxString Notes() const;

    // Asks for a file name and writes the view as shown, at the window's
    // size, as a PNG, clear around the model; a failed write is reported in
    // a message box. False when nothing was written.
    bool SaveView();

private:
    struct Loaded;
    void ShowLoaded(Loaded loaded);

    wxString name_;
    quarvo::GroupPalette groupPalette_;
    quarvo::VoxelModel model_;
    std::thread reader_;
    bool ready_ = false;
    wxWindow* panel_ = nullptr;
    wxStaticText* notes_ = nullptr;
    CVoxelCanvas* canvas_ = nullptr;
    wxButton* save_ = nullptr;
};

// The drawing area: the view's angles and zoom, and the picture of them.
class CVoxelCanvas : public wxWindow {
public:
    explicit CVoxelCanvas(wxWindow* parent);
    ~CVoxelCanvas() override;

    // The surface drawn (empty: nothing) and its colours.
    void SetModel(quarvo::VoxelSurface surface, const quarvo::Palette& palette);
    bool HasModel() const { return !surface_.voxels.empty(); }

    double Yaw() const { return yaw_; }
    double Pitch() const { return pitch_; }
    double Zoom() const { return zoom_; }
    // Turns by the given degrees (pitch kept within straight down and up).
    void Turn(double yaw, double pitch);
    // Multiplies the zoom, kept within kMinZoom and kMaxZoom.
    void ZoomBy(double factor);
    // Back to the first view: three-quarter, the whole model in the window.
    void ResetView();

    // The picture of the current view at `size`.
    quarvo::VoxelPicture Draw(wxSize size) const;
    // How long the last frame took to draw, in milliseconds.
    double LastFrameMs() const { return lastFrameMs_; }

    static constexpr double kMinZoom = 0.1, kMaxZoom = 40;

private:
    void OnPaint(wxPaintEvent&);
    void OnMouse(wxMouseEvent& event);
    void OnKey(wxKeyEvent& event);

    quarvo::VoxelSurface surface_;
    quarvo::Palette palette_{};
    double yaw_ = quarvo::kThreeQuarterYaw, pitch_ = quarvo::kThreeQuarterPitch, zoom_ = 1;
    wxPoint dragFrom_;
    bool dragging_ = false;
    double lastFrameMs_ = 0;
    mutable quarvo::VoxelPicture frame_;
};
