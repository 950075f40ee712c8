/*
 * Shows a voxel model in a frame. The frame reads the entry's bytes on a worker thread into a
 * model and the surface of its first level, then hands both through CallAfter to ShowLoaded.
 * ShowLoaded writes the notes, picks the palette and gives the surface to the canvas. The canvas
 * keeps yaw, pitch and zoom, changed by dragging, keys and the wheel, and renders a fresh picture
 * on every paint. SaveView renders the same view again with alpha for the PNG. Both ShowLoaded and
 * the destructor join the reader, so it has ended before the frame's members are destroyed.
 */
#include "viewers/voxel_viewer.h"

#include <wx/button.h>
#include <wx/dcbuffer.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

#include "format.h"
#include "viewers/save_png.h"

namespace {

const quarvo::Rgb kBackground{44, 46, 54};
constexpr double kTurnStep = 5;         // degrees a key press turns
constexpr double kDragDegrees = 0.5;    // degrees a pixel of dragging turns
constexpr double kZoomStep = 1.2;

wxString Commas(std::int64_t value) { return wxString::FromUTF8(quarvo::FormatWithCommas(value)); }

// A pivot in 1/256 voxel, as voxels: "10", "10.5".
wxString Voxels(std::int32_t sixteenths) { return wxString::Format("%g", sixteenths / 256.0); }

// Splits the picture's RGBA bytes into wxImage's separate RGB and alpha planes. Without alpha the
// fourth byte is dropped, which is how the on-screen copy is made.
wxImage ImageOf(const quarvo::VoxelPicture& picture, bool alpha) {
    // The buffer is left uninitialised because the loop below writes every pixel.
    wxImage image(picture.width, picture.height, false);
    unsigned char* rgb = image.GetData();
    const std::size_t pixels = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    for (std::size_t i = 0; i < pixels; ++i) {
        rgb[3 * i] = picture.rgba[4 * i];
        rgb[3 * i + 1] = picture.rgba[4 * i + 1];
        rgb[3 * i + 2] = picture.rgba[4 * i + 2];
    }
    if (alpha) {
        image.SetAlpha();
        unsigned char* a = image.GetAlpha();
        for (std::size_t i = 0; i < pixels; ++i) a[i] = picture.rgba[4 * i + 3];
    }
    return image;
}

}  // namespace

wxString& VoxelPngFolder() {
    // A function-local static: one folder shared by every voxel viewer in this run, starting
    // empty.
    static wxString folder;
    return folder;
}

// ---------------------------------------------------------------------------

CVoxelCanvas::CVoxelCanvas(wxWindow* parent)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(400, 300), wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE) {
    // Paint style, which wxAutoBufferedPaintDC needs; there is no background erase, and OnPaint
    // covers the client area with the rendered frame.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CVoxelCanvas::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CVoxelCanvas::OnMouse, this);
    Bind(wxEVT_LEFT_UP, &CVoxelCanvas::OnMouse, this);
    Bind(wxEVT_MOTION, &CVoxelCanvas::OnMouse, this);
    Bind(wxEVT_MOUSEWHEEL, &CVoxelCanvas::OnMouse, this);
    // Losing the capture ends the drag, so a later motion does not turn the model from an old
    // dragFrom_.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { dragging_ = false; });
    Bind(wxEVT_KEY_DOWN, &CVoxelCanvas::OnKey, this);
}

CVoxelCanvas::~CVoxelCanvas() {
    // Closed with Escape in the middle of a drag.
    if (HasCapture()) ReleaseMouse();
}

void CVoxelCanvas::SetModel(quarvo::VoxelSurface surface, const quarvo::Palette& palette) {
    surface_ = std::move(surface);
    palette_ = palette;
    Refresh();
}

void CVoxelCanvas::Turn(double yaw, double pitch) {
    // std::remainder keeps yaw within -180 to 180: 175 + 10 gives -175. Pitch is clamped instead,
    // so it never wraps past straight up or down.
    yaw_ = std::remainder(yaw_ + yaw, 360.0);
    pitch_ = std::clamp(pitch_ + pitch, -90.0, 90.0);
    Refresh();
}

void CVoxelCanvas::ZoomBy(double factor) {
    zoom_ = std::clamp(zoom_ * factor, kMinZoom, kMaxZoom);
    Refresh();
}

void CVoxelCanvas::ResetView() {
    yaw_ = quarvo::kThreeQuarterYaw;
    pitch_ = quarvo::kThreeQuarterPitch;
    zoom_ = 1;
    Refresh();
}

quarvo::VoxelPicture CVoxelCanvas::Draw(wxSize size) const {
    quarvo::VoxelPicture picture;
    picture.width = std::max(size.x, 0);
    picture.height = std::max(size.y, 0);
    // Zoom 1 fits the box's diagonal, so turning never changes the size.
    const double diagonal = std::sqrt(double(surface_.xsize) * surface_.xsize + double(surface_.ysize) * surface_.ysize +
                                      double(surface_.zsize) * surface_.zsize);
    // Example: a 32 x 32 x 64 box has a diagonal of about 78.4; in a 400 x 300 client that gives
    // 300 * 0.92 / 78.4, about 3.5 pixels per voxel at zoom 1. An empty surface has diagonal 0 and
    // a scale of 1.
    const double fit = diagonal > 0 ? std::min(size.x, size.y) * 0.92 / diagonal : 1;
    quarvo::RenderVoxels(surface_, palette_, {yaw_, pitch_, fit * zoom_, 0, 0}, picture, kBackground);
    return picture;
}

void CVoxelCanvas::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    // A zero-sized client draws nothing, and frame_ and lastFrameMs_ keep their last values.
    if (size.x <= 0 || size.y <= 0) return;
    const auto start = std::chrono::steady_clock::now();
    frame_ = Draw(size);
    dc.DrawBitmap(wxBitmap(ImageOf(frame_, false)), 0, 0);
    lastFrameMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void CVoxelCanvas::OnMouse(wxMouseEvent& event) {
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_LEFT_DOWN) {
        SetFocus();
        dragFrom_ = event.GetPosition();
        dragging_ = true;
        // The capture keeps motion events coming while the pointer is outside the canvas during a
        // drag.
        if (!HasCapture()) CaptureMouse();
    } else if (type == wxEVT_LEFT_UP) {
        dragging_ = false;
        if (HasCapture()) ReleaseMouse();
    } else if (type == wxEVT_MOTION) {
        // LeftIsDown also ends the turning when the button was released where no LEFT_UP reached
        // the canvas.
        if (!dragging_ || !event.LeftIsDown()) return;
        const wxPoint delta = event.GetPosition() - dragFrom_;
        // Each motion turns by the distance since the previous motion, not since the press.
        dragFrom_ = event.GetPosition();
        // The model follows the pointer: dragging right turns its front to
        // the right, dragging down shows more of its top.
        Turn(-delta.x * kDragDegrees, delta.y * kDragDegrees);
    } else if (type == wxEVT_MOUSEWHEEL) {
        // Rotation over the wheel delta counts notches: one notch up multiplies the zoom by 1.2,
        // one down by 1/1.2. max(1, ...) keeps a zero delta from dividing.
        if (event.GetWheelRotation() != 0)
            ZoomBy(std::pow(kZoomStep, double(event.GetWheelRotation()) / std::max(1, event.GetWheelDelta())));
    }
    // Only the press is passed on; motion, release and wheel are consumed here.
    event.Skip(type == wxEVT_LEFT_DOWN);  // the default handling gives the focus too
}

void CVoxelCanvas::OnKey(wxKeyEvent& event) {
    // Shift is let through, so a "+" typed with Shift still zooms; other modifiers go to the
    // default handling.
    if (event.GetModifiers() != wxMOD_NONE && event.GetModifiers() != wxMOD_SHIFT) {
        event.Skip();
        return;
    }
    switch (event.GetKeyCode()) {
    case WXK_LEFT: Turn(kTurnStep, 0); break;
    case WXK_RIGHT: Turn(-kTurnStep, 0); break;
    case WXK_UP: Turn(0, -kTurnStep); break;
    case WXK_DOWN: Turn(0, kTurnStep); break;
    case '+': case '=': case WXK_NUMPAD_ADD: ZoomBy(kZoomStep); break;
    case '-': case WXK_NUMPAD_SUBTRACT: ZoomBy(1 / kZoomStep); break;
    case WXK_HOME: ResetView(); break;
    default: event.Skip();
    }
}

// ---------------------------------------------------------------------------

struct CVoxelViewerFrame::Loaded {
    quarvo::VoxelModel model;
    quarvo::VoxelSurface surface;
};

CVoxelViewerFrame::CVoxelViewerFrame(wxWindow* owner, ViewedEntry entry)
    : CViewerFrame(owner, entry.displayName, wxSize(760, 640)), name_(entry.displayName), groupPalette_(entry.palette) {
    AddSaveMenu(_("Save as &PNG...\tCtrl+S"), [this] { SaveView(); }, [this] { return canvas_->HasModel(); });

    auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, GetClientSize());
    panel_ = panel;
    auto* outer = new wxBoxSizer(wxVERTICAL);
    notes_ = new wxStaticText(panel, wxID_ANY, _("Reading the model..."));
    outer->Add(notes_, wxSizerFlags().Border(wxALL, 6));
    canvas_ = new CVoxelCanvas(panel);
    outer->Add(canvas_, wxSizerFlags(1).Expand());
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(panel, wxID_ANY,
                              _("Drag or use the arrow keys to turn, the wheel or + and - to zoom, Home for the first view.")),
             wxSizerFlags(1).CentreVertical());
    save_ = new wxButton(panel, wxID_ANY, _("Save as &PNG..."));
    save_->Enable(false);
    row->Add(save_, wxSizerFlags().CentreVertical().Border(wxLEFT, 12));
    outer->Add(row, wxSizerFlags().Expand().Border(wxALL, 6));
    panel->SetSizer(outer);
    save_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SaveView(); });

    // The arrow keys turn the model from the start.
    canvas_->SetFocus();
    // Focus set in the constructor can be lost when the frame first shows; setting it again after
    // the show event keeps the arrow keys on the canvas.
    Bind(wxEVT_SHOW, [this](wxShowEvent& e) {
        e.Skip();
        if (e.IsShown()) CallAfter([this] { canvas_->SetFocus(); });
    });

    // Read off this thread; the thread touches nothing of the window, which
    // waits for it when it goes.
    reader_ = std::thread([this, bytes = std::move(entry.bytes)]() mutable {
        // Held by a shared_ptr, so the function handed to CallAfter holds only a pointer, and
        // ShowLoaded moves the data out of it.
        auto loaded = std::make_shared<Loaded>();
        loaded->model = quarvo::ReadVoxelModel(bytes);
        // Frees the entry's bytes as soon as they are parsed, before the surface is built.
        bytes = {};
        // Only the first level gets a surface. A model with no levels leaves it empty, so HasModel
        // stays false and saving stays disabled.
        if (!loaded->model.levels.empty()) loaded->surface = quarvo::MakeVoxelSurface(loaded->model.levels.front());
        // Queues ShowLoaded for the GUI thread; this is the only way the reader reaches the frame.
        CallAfter([this, loaded] { ShowLoaded(std::move(*loaded)); });
    });
}

CVoxelViewerFrame::~CVoxelViewerFrame() {
    // Waits for a reader still running, since its function holds this.
    if (reader_.joinable()) reader_.join();
}

void CVoxelViewerFrame::ShowLoaded(Loaded loaded) {
    // The reader's last step is the CallAfter that queued this call, so this join waits only for
    // that step to return.
    if (reader_.joinable()) reader_.join();
    model_ = std::move(loaded.model);
    ready_ = true;

    wxString notes;
    if (model_.levels.empty()) {
        notes = _("No model to show.");
    } else {
        const quarvo::VoxelLevel& level = model_.levels.front();
        notes = wxString::Format(_("Size %d x %d x %d voxels (x, y, height); pivot at %s, %s, %s."), level.xsize,
                                 level.ysize, level.zsize, Voxels(level.xpivot), Voxels(level.ypivot),
                                 Voxels(level.zpivot));
        const auto levels = static_cast<int>(model_.levels.size());
        const auto surface = static_cast<std::int64_t>(loaded.surface.voxels.size());
        notes += "\n" + wxString::Format(wxPLURAL("%d detail level", "%d detail levels", levels), levels) + ", " +
                 wxString::Format(wxPLURAL("%s surface voxel.", "%s surface voxels.", surface),
                                  Commas(surface));
    }
    if (model_.Damaged())
        notes += "\n" + wxString::Format(_("Damaged voxel model: %s. Shown is what could be read."),
                                         wxGetTranslation(wxString::FromUTF8(std::string(quarvo::VoxelDamageText(model_.damage)))));
    // The group's colours are the default, and a palette in the model replaces them. The note on
    // where the colours came from is added only when there is a level to draw.
    quarvo::Palette colours = groupPalette_.colours;
    if (model_.palette) {
        colours = *model_.palette;
    } else if (!model_.levels.empty()) {
        notes += "\n" + (groupPalette_.fallback
                             ? _("Neither the model nor the group has a palette: it is drawn with a grayscale ramp.")
                             : _("The model has no palette of its own: it is drawn with the group's PALETTE.DAT."));
    }
    notes_->SetLabel(notes);
    canvas_->SetModel(std::move(loaded.surface), colours);
    save_->Enable(canvas_->HasModel());
    // The notes can grow by several lines, so the panel is laid out again to give the canvas the
    // height that remains.
    panel_->Layout();
}

wxString CVoxelViewerFrame::Notes() const { return notes_->GetLabel(); }

bool CVoxelViewerFrame::SaveView() {
    if (!canvas_->HasModel()) return false;
    const quarvo::VoxelPicture picture = canvas_->Draw(canvas_->GetClientSize());
    // A canvas of zero size renders an empty picture, and nothing is saved.
    if (picture.width <= 0 || picture.height <= 0) return false;
    // Alpha is kept here, unlike the on-screen copy, so the alpha the renderer gives the
    // background goes into the PNG.
    const wxImage image = ImageOf(picture, true);
    // The suggested name is the entry's name without its extension plus ".png": TANK.KVX gives
    // TANK.png.
    return SaveImageAsPng(this, image, _("Save View as PNG"), VoxelPngFolder(), wxFileName(name_).GetName() + ".png",
                          [](const wxString& path) {
                              return wxString::Format(_("The view could not be saved as a PNG file:\n%s"), path);
                          });
}
