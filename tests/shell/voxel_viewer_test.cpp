// The voxel model viewer on real windows: the sample model with its sizes,
// pivot and own colours; the group's palette or a grey ramp for a model
// without one; damage noted; turning by keys and dragging, zooming by the
// wheel; Escape; and the view saved as a PNG through the Save dialog.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "modal_answerer.h"
#include "sample_voxel.h"
#include "viewers/builtin_viewer.h"
#include "viewers/voxel_viewer.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds the entry a viewer is shown with; the palette defaults to a plain GroupPalette, which the
// grey-ramp case below relies on.
ViewedEntry Entry(const char* name, Bytes bytes, quarvo::GroupPalette palette = quarvo::GroupPalette()) {
    ViewedEntry e;
    e.displayName = wxString::FromUTF8(name);
    e.bytes = std::move(bytes);
    e.palette = palette;
    return e;
}

// Every colour pure green: what a model drawn in it shows is plain.
quarvo::GroupPalette GreenGroupPalette() {
    quarvo::GroupPalette p;
    // With fallback cleared the palette counts as the group's own, so the viewer notes it as
    // PALETTE.DAT rather than falling back to grey.
    p.fallback = false;
    p.colours.fill({0, 200, 0});
    return p;
}

// Keeps a weak reference to every frame it shows, so TearDown can tell when each one has really
// been deleted.
class VoxelViewerTest : public testing::Test {
protected:
    // Destroy only schedules deletion; idle processing carries it out, and the weak references
    // turn null once it has happened.
    void TearDown() override {
        for (auto& frame : frames_)
            if (frame) frame->Destroy();
        PumpUntil([this] {
            wxTheApp->ProcessIdle();
            for (auto& frame : frames_)
                if (frame) return false;
            return true;
        });
    }

    // Waits until the frame is on screen and the viewer is Ready, then runs three idle rounds.
    // Each pumps with a condition that never holds, so events are handled until its limit ends.
    CVoxelViewerFrame& Show(ViewedEntry entry) {
        wxFrame* frame = ShowBuiltInViewer(nullptr, BuiltInViewerKind::Voxel, std::move(entry));
        frames_.emplace_back(frame);
        // A reference dynamic_cast throws rather than returning null if the built-in viewer is not
        // the voxel frame.
        auto& viewer = dynamic_cast<CVoxelViewerFrame&>(*frame);
        EXPECT_TRUE(PumpUntil([&] { return frame->IsShownOnScreen() && viewer.Ready(); }));
        for (int i = 0; i < 3; ++i) {
            wxTheApp->ProcessIdle();
            PumpUntil([] { return false; }, 20);
        }
        return viewer;
    }

    std::vector<wxWeakRef<wxFrame>> frames_;
};

struct Counts {
    int drawn = 0, reddish = 0, green = 0, grey = 0;
};

// What the window shows now: the canvas draws its picture this way on paint.
Counts CountColours(const CVoxelCanvas& canvas) {
    const quarvo::VoxelPicture p = canvas.Draw(canvas.GetClientSize());
    Counts c;
    // Each pixel takes four bytes, RGBA; the bound stops short of a partial pixel at the end.
    for (std::size_t i = 0; i + 3 < p.rgba.size(); i += 4) {
        // Pixels with zero alpha are background and are not counted as drawn.
        if (!p.rgba[i + 3]) continue;
        const int r = p.rgba[i], g = p.rgba[i + 1], b = p.rgba[i + 2];
        ++c.drawn;
        // The three counters are independent, so one pixel can add to several. For example
        // (0,200,0) counts as green only, (90,90,90) as grey, and (0,0,0) as grey.
        c.reddish += r > 2 * g && r > 2 * b;
        c.green += r == 0 && b == 0 && g > 0;
        c.grey += r == g && g == b;
    }
    return c;
}

TEST(VoxelViewerChoice, KvxEntriesOpenInTheVoxelViewer) {
    // The extension chooses the viewer in any letter case; the name's own extension does not
    // override it.
    for (const char* ext : {"KVX", "kvx", "Kvx"}) EXPECT_EQ(BuiltInViewerFor(ext, "X.KVX"), BuiltInViewerKind::Voxel) << ext;
    EXPECT_EQ(BuiltInViewerFor("ART", "X.KVX"), BuiltInViewerKind::Art);
}

TEST_F(VoxelViewerTest, SampleModelShowsSizesPivotAndItsOwnColours) {
    CVoxelViewerFrame& viewer = Show(Entry("RED.KVX", quarvo::sample::SampleVoxelModel()));
    EXPECT_EQ(viewer.GetTitle(), "RED.KVX - Quarvo Viewer");
    const quarvo::sample::VoxelGrid first = quarvo::sample::SampleVoxelLevels().front();
    const wxString notes = viewer.Notes();
    EXPECT_TRUE(notes.Contains(wxString::Format("Size %d x %d x %d voxels", first.xsize, first.ysize, first.zsize)))
        << notes;
    // The pivot is kept in 1/256 voxel units, so a stored 2560 is shown as 10.
    EXPECT_TRUE(notes.Contains(wxString::Format("pivot at %g, %g, %g", first.xpivot / 256.0, first.ypivot / 256.0,
                                                first.zpivot / 256.0)))
        << notes;
    EXPECT_TRUE(notes.Contains("2 detail levels")) << notes;
    // The sample carries its own palette, so no palette source is mentioned.
    EXPECT_FALSE(notes.Contains("palette")) << notes;
    EXPECT_FALSE(notes.Contains("Damaged")) << notes;
    EXPECT_TRUE(viewer.SaveButton().IsEnabled());
    // The red bands come from the model's palette: the group's here is grey.
    const Counts counts = CountColours(viewer.Canvas());
    EXPECT_GT(counts.drawn, 5000);
    EXPECT_GT(counts.reddish, 200);
    // The window painted it.
    EXPECT_TRUE(PumpUntil([&] { return viewer.Canvas().LastFrameMs() > 0; }));
}

TEST_F(VoxelViewerTest, ModelWithoutPaletteIsDrawnInTheGroupsOrGrey) {
    // The empty palette argument gives the same levels with no palette of their own.
    const Bytes bare = quarvo::sample::KvxBytes(quarvo::sample::SampleVoxelLevels(), {});
    struct Case {
        quarvo::GroupPalette palette;
        const char* note;
        // A pointer to the Counts member that must match drawn, meaning every visible pixel has
        // that case's colour.
        int Counts::*all;
    } cases[] = {
        {GreenGroupPalette(), "drawn with the group's PALETTE.DAT", &Counts::green},
        {quarvo::GroupPalette(), "drawn with a grayscale ramp", &Counts::grey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        CVoxelViewerFrame& viewer = Show(Entry("BARE.KVX", bare, c.palette));
        EXPECT_TRUE(viewer.Notes().Contains(c.note)) << viewer.Notes();
        EXPECT_FALSE(viewer.Notes().Contains("Damaged")) << viewer.Notes();
        const Counts counts = CountColours(viewer.Canvas());
        EXPECT_GT(counts.drawn, 5000);
        EXPECT_EQ(counts.*(c.all), counts.drawn);
    }
}

TEST_F(VoxelViewerTest, DamagedModelShowsWhatCouldBeReadAndSaysSo) {
    Bytes cut = quarvo::sample::SampleVoxelModel();
    // Keeps two fifths of the bytes; 1000 bytes would become 400, cutting into a detail level.
    cut.resize(cut.size() * 2 / 5);
    CVoxelViewerFrame& viewer = Show(Entry("CUT.KVX", cut));
    EXPECT_TRUE(viewer.Notes().Contains("Damaged voxel model: a detail level is cut short")) << viewer.Notes();
    EXPECT_TRUE(viewer.Canvas().HasModel());
    EXPECT_GT(CountColours(viewer.Canvas()).drawn, 100);

    // Ten zero bytes hold no readable model, so there is nothing to draw or save.
    CVoxelViewerFrame& empty = Show(Entry("NONE.KVX", Bytes(10, 0)));
    EXPECT_TRUE(empty.Notes().Contains("No model to show.")) << empty.Notes();
    EXPECT_FALSE(empty.Canvas().HasModel());
    EXPECT_FALSE(empty.SaveButton().IsEnabled());
}

TEST_F(VoxelViewerTest, KeysDragAndWheelTurnAndZoom) {
    CVoxelViewerFrame& viewer = Show(Entry("RED.KVX", quarvo::sample::SampleVoxelModel()));
    CVoxelCanvas& canvas = viewer.Canvas();
    // Simulated keys go to the focused window, so the canvas must have focus first.
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == &canvas; }, 2000));
    const double yaw = canvas.Yaw(), pitch = canvas.Pitch();
    const quarvo::VoxelPicture before = canvas.Draw(canvas.GetClientSize());

    wxUIActionSimulator sim;
    sim.Char(WXK_LEFT);
    // Left adds 5 degrees of yaw; Up takes 5 degrees off pitch. Home restores both.
    EXPECT_TRUE(PumpUntil([&] { return std::abs(canvas.Yaw() - (yaw + 5)) < 1e-9; }, 2000)) << canvas.Yaw();
    sim.Char(WXK_UP);
    EXPECT_TRUE(PumpUntil([&] { return std::abs(canvas.Pitch() - (pitch - 5)) < 1e-9; }, 2000)) << canvas.Pitch();
    EXPECT_NE(canvas.Draw(canvas.GetClientSize()).rgba, before.rgba) << "the picture turned";
    sim.Char(WXK_HOME);
    EXPECT_TRUE(PumpUntil([&] { return canvas.Yaw() == yaw && canvas.Pitch() == pitch; }, 2000));

    // Dragging 40 pixels right and 20 down: half a degree a pixel.
    const wxPoint centre = canvas.ClientToScreen(wxPoint(canvas.GetClientSize().x / 2, canvas.GetClientSize().y / 2));
    sim.MouseMove(centre);
    PumpUntil([] { return false; }, 50);
    sim.MouseDown();
    PumpUntil([] { return false; }, 50);
    // Four moves of (10,5) pixels add up to (40,20). At half a degree per pixel that gives yaw −20
    // and pitch +10.
    for (int step = 1; step <= 4; ++step) {
        sim.MouseMove(centre + wxPoint(10 * step, 5 * step));
        PumpUntil([] { return false; }, 30);
    }
    sim.MouseUp();
    // The canvas captures the mouse while dragging and releases it on button up.
    EXPECT_TRUE(PumpUntil([&] { return !canvas.HasCapture(); }, 2000)) << "the drag ends with the button";
    EXPECT_TRUE(PumpUntil([&] { return std::abs(canvas.Yaw() - (yaw - 20)) < 1e-9; }, 2000)) << canvas.Yaw();
    EXPECT_NEAR(canvas.Pitch(), pitch + 10, 1e-9);

    // The wheel: one notch up zooms in, within the limits.
    const double zoom = canvas.Zoom();
    // The wheel event is built and sent directly; one notch is a rotation equal to the delta.
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.m_wheelRotation = 120;
    wheel.m_wheelDelta = 120;
    wheel.SetEventObject(&canvas);
    canvas.GetEventHandler()->ProcessEvent(wheel);
    EXPECT_GT(canvas.Zoom(), zoom);
    // A rotation of −12000 over a delta of 120 is 100 notches out, far past the limit, so the zoom
    // is clamped to kMinZoom.
    wheel.m_wheelRotation = -120 * 100;
    canvas.GetEventHandler()->ProcessEvent(wheel);
    EXPECT_EQ(canvas.Zoom(), CVoxelCanvas::kMinZoom);
}

TEST_F(VoxelViewerTest, EscapeClosesTheViewer) {
    Show(Entry("RED.KVX", quarvo::sample::SampleVoxelModel()));
    // Copied before the key is sent; it becomes null once idle processing deletes the closed
    // frame.
    wxWeakRef<wxFrame> frame = frames_.back();
    wxUIActionSimulator keys;
    keys.Char(WXK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&] {
        wxTheApp->ProcessIdle();
        return !frame;
    }));
}

TEST_F(VoxelViewerTest, SaveAsPngWritesTheViewClearAroundTheModel) {
    CVoxelViewerFrame& viewer = Show(Entry("RED.KVX", quarvo::sample::SampleVoxelModel()));
    const fs::path folder = fs::path(TestHome()) / "voxels";
    fs::create_directories(folder);
    // Points the Save dialog at the test folder, so answering with view.png writes the file that
    // is checked below.
    VoxelPngFolder() = wxString::FromUTF8(folder.string());
    const fs::path out = folder / "view.png";
    ModalAnswerer answers;
    wxString offered;
#ifdef __WXGTK__
    answers.Interact([](wxDialog*) {});  // GTK's file dialog passes the hook twice
#endif
    // Checks that overwriting prompts, records the name offered, then accepts it under a fixed
    // name.
    answers.Interact([&](wxDialog* dialog) {
        auto* save = dynamic_cast<wxFileDialog*>(dialog);
        ASSERT_NE(save, nullptr);
        EXPECT_TRUE(save->HasFlag(wxFD_OVERWRITE_PROMPT));
        offered = save->GetFilename();
        save->SetFilename("view.png");
        save->EndModal(wxID_OK);
    });
    // As the button does it.
    wxCommandEvent click(wxEVT_BUTTON, viewer.SaveButton().GetId());
    click.SetEventObject(&viewer.SaveButton());
    viewer.SaveButton().GetEventHandler()->ProcessEvent(click);
    EXPECT_TRUE(answers.AllAnswered());
    EXPECT_EQ(answers.Unexpected(), 0);
    // The offered name is the entry's name with .KVX replaced by .png.
    EXPECT_EQ(offered, "RED.png");

    wxImage saved;
    ASSERT_TRUE(saved.LoadFile(wxString::FromUTF8(out.string()), wxBITMAP_TYPE_PNG));
    EXPECT_EQ(saved.GetSize(), viewer.Canvas().GetClientSize());
    ASSERT_TRUE(saved.HasAlpha());
    // The corner lies outside the model and stays transparent; the centre is covered by the model
    // and is fully opaque.
    EXPECT_EQ(saved.GetAlpha(0, 0), 0);
    EXPECT_EQ(saved.GetAlpha(saved.GetWidth() / 2, saved.GetHeight() / 2), 255);
    // The same picture as the window's.
    const quarvo::VoxelPicture shown = viewer.Canvas().Draw(viewer.Canvas().GetClientSize());
    const int x = saved.GetWidth() / 2, y = saved.GetHeight() / 2;
    // Row-major RGBA offset: at width 400 with x=200 and y=150, this is 4·(150·400+200) = 240800.
    const std::size_t at = 4 * (static_cast<std::size_t>(y) * shown.width + x);
    EXPECT_EQ(saved.GetRed(x, y), shown.rgba[at]);
    EXPECT_EQ(saved.GetGreen(x, y), shown.rgba[at + 1]);
    EXPECT_EQ(saved.GetBlue(x, y), shown.rgba[at + 2]);
}

}  // namespace
