// The map viewer on real windows: the sample map drawn with the group's
// tiles, the info line, pointing, zooming and panning by keys, wheel, drag
// and "Fit", saving the view as PNG, and maps that are not read or damaged.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include "group_art.h"
#include "group_listing.h"
#include "modal_answerer.h"
#include "sample_map.h"
#include "viewers/builtin_viewer.h"
#include "viewers/map_render.h"
#include "viewers/map_viewer.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The sample group's map with its palette and art, as the program hands
// them over.
ViewedEntry SampleEntry(Bytes bytes = quarvo::sample::MapBytes(quarvo::sample::SampleMapDesign())) {
    quarvo::GroupFile file(QUARVO_SAMPLE_GROUP);
    const quarvo::GroupListing listing = quarvo::ListGroup(file);
    ViewedEntry e;
    e.displayName = "E1L1.MAP";
    e.bytes = std::move(bytes);
    e.palette = quarvo::FindGroupPalette(listing, file);
    e.groupArt = quarvo::ReadGroupArtFiles(listing, quarvo::GroupFileReader(file));
    return e;
}

// Precondition: 0 <= x < width and 0 <= y < height. Both are floored to the pixel that holds them,
// and that pixel is read from the row-major RGB buffer at (iy * width + ix) * 3. For example,
// (2.7, 1.2) in an 800-wide picture reads bytes 2406 to 2408. The result is packed as 0xRRGGBB,
// the form of the kMap colour constants.
std::uint32_t PixelAt(const MapPixels& p, double x, double y) {
    const auto ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    const std::uint8_t* px = &p.rgb[(static_cast<std::size_t>(iy) * p.width + ix) * 3];
    return std::uint32_t{px[0]} << 16 | std::uint32_t{px[1]} << 8 | px[2];
}

// Each test opens its viewers through Show, and TearDown closes all of them again.
class MapViewerTest : public testing::Test {
protected:
    // Destroy only schedules a frame's deletion, and wx carries it out at idle time. So the loop
    // drives idle processing until every weak reference has gone null; otherwise a frame could
    // outlive its test.
    void TearDown() override {
        for (auto& frame : frames_)
            if (frame) frame->Destroy();
        PumpUntil([this] {
            wxTheApp->ProcessIdle();
            return std::ranges::none_of(frames_, [](const wxWeakRef<wxFrame>& f) { return f.get() != nullptr; });
        });
    }

    // Waits until the frame is on screen and the viewer reports Ready. Then it runs three more
    // rounds of idle processing with short pumps, each using a predicate that is never true so
    // that PumpUntil just pumps for its timeout, so that pending layout and painting settle before
    // the test reads sizes or pixels.
    CMapViewerFrame& Show(ViewedEntry entry) {
        wxFrame* frame = ShowBuiltInViewer(nullptr, BuiltInViewerKind::Map, std::move(entry));
        frames_.emplace_back(frame);
        // A reference dynamic_cast throws rather than returning null when the built-in viewer is
        // not a map viewer.
        auto& viewer = dynamic_cast<CMapViewerFrame&>(*frame);
        // EXPECT rather than ASSERT: the function returns a reference, and gtest's ASSERT macros
        // can only be used in functions returning void.
        EXPECT_TRUE(PumpUntil([&] {
            wxTheApp->ProcessIdle();
            return viewer.IsShownOnScreen() && viewer.Ready();
        }));
        for (int i = 0; i < 3; ++i) {
            wxTheApp->ProcessIdle();
            PumpUntil([] { return false; }, 20);
        }
        return viewer;
    }

    // Weak references become null when a frame is deleted, including one the viewer closes itself,
    // so TearDown never touches a freed frame.
    std::vector<wxWeakRef<wxFrame>> frames_;
};

TEST(MapViewerChoice, MapsAreReadUpToTheLargestVersion8Map) {
    EXPECT_EQ(BuiltInViewerFor("map", "e1l3.map"), BuiltInViewerKind::Map);
    EXPECT_EQ(BuiltInViewerReadLimit(BuiltInViewerKind::Map), quarvo::kMapMostBytes);
    // 20 + 6 + 163,840 + 524,288 + 720,896 = 1,409,050 bytes.
    EXPECT_EQ(quarvo::kMapMostBytes, 20u + 3 * 2 + 4096 * 40 + 16384 * 32 + 16384 * 44);  // header, counts, records
}

// Floors in their tile at their shade, the platform (whose tile the art
// lacks) flat, the walls bright or dim, sprites and the start arrow.
TEST_F(MapViewerTest, DrawsTheSampleMapFromAbove) {
    auto& viewer = Show(SampleEntry());
    EXPECT_EQ(viewer.GetTitle(), "E1L1.MAP - Quarvo Viewer");
    EXPECT_EQ(viewer.Notes(), "Version 7: 4 sectors, 24 walls, 5 sprites.");
    const MapScene& scene = viewer.Scene();
    EXPECT_EQ(scene.floors.size(), 3u);  // tiles 1, 512 and 513; 77 is in no ART file
    EXPECT_FALSE(scene.floors.contains(77));

    // The expected pixels come from a view built here, independent of the window's size, so the
    // checks do not depend on how large the window came out.
    MapView view = FitMapView(scene.map, 800, 400);
    view.scale = 0.05;  // a texel of 16 units is nearly a pixel
    const MapPixels p = RenderMap(scene, view);
    // Takes a map point to its screen pixel and reads it from the picture rendered above.
    const auto at = [&](double x, double y) { return PixelAt(p, view.ScreenX(x), view.ScreenY(y)); };
    EXPECT_EQ(at(2048, 1800), Shaded(FlatFloorColour(scene.map.sectors[3]), 12));  // in the hole: the platform
    // The room's floor is tile 1 in the group's palette; 16 units a texel.
    const quarvo::ArtTile& bricks = scene.floors.at(1);
    // The expected colour is found independently of the renderer. Take the screen pixel that holds
    // (x, y) and map its centre (+0.5) back to map units. Divide by 16 units per texel and wrap
    // with % by the tile's size to get the palette index, then shade it at 0.
    const double x = 500, y = 1000;
    const quarvo::Rgb c = scene.palette[bricks.At(static_cast<int>(view.MapX(std::floor(view.ScreenX(x)) + 0.5) / 16) % bricks.width,
                                                  static_cast<int>(view.MapY(std::floor(view.ScreenY(y)) + 0.5) / 16) % bricks.height)];
    EXPECT_EQ(at(x, y), Shaded(std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b, 0));
    EXPECT_EQ(at(0, 2000), kMapSolidWall);
    EXPECT_EQ(at(6144, 2100), kMapSectorWall);   // corridor to far room
    EXPECT_EQ(at(4096, 2100), kMapSectorWall);   // blocks by its flags, still between sectors
    EXPECT_EQ(at(2048, 2560), kMapSectorWall);   // round the platform
    EXPECT_EQ(at(7168, 2048), kMapSpriteMark);
    // The arrow runs 8 pixels east of the start point but does not reach 12 pixels north, which
    // pins its direction.
    EXPECT_EQ(PixelAt(p, view.ScreenX(1024) + 8, view.ScreenY(3072)), kMapStartArrow);  // points east
    EXPECT_NE(PixelAt(p, view.ScreenX(1024), view.ScreenY(3072) - 12), kMapStartArrow);
    EXPECT_EQ(at(9000, 2000), kMapBackground);
    // The window shows the same picture.
    EXPECT_EQ(viewer.Canvas().Picture().rgb, RenderMap(scene, viewer.Canvas().View()).rgb);
}

TEST_F(MapViewerTest, StatusNamesWhatIsUnderThePointer) {
    auto& viewer = Show(SampleEntry());
    CMapCanvas& canvas = viewer.Canvas();
    // wxUIActionSimulator moves the real pointer, so the frame must be on top for the canvas to
    // receive the motion.
    viewer.Raise();
    const MapView& view = canvas.View();
    struct Case {
        double x, y;
        const char* text;
    } cases[] = {
        {1800, 2300, "Sector 3: lotag 20, hitag 3, floor z -8,192, ceiling z -40,960"},
        {5500, 1900, "Sector 1: lotag 1, hitag 0, floor z 0, ceiling z -32,768"},
        {0, 1000, "Wall 9 of sector 0: lotag 0, hitag 0, floor z 0, ceiling z -32,768; blocks"},
        {6144, 2300, nullptr},  // a wall between sectors: both sides' heights
        {3584, 512, "Sprite 1: tile 2, lotag 0, hitag 0, z 0"},
    };
    wxUIActionSimulator mouse;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // Map point to canvas client pixel, then to screen coordinates, which the simulator works
        // in.
        mouse.MouseMove(canvas.ClientToScreen(wxPoint(static_cast<int>(view.ScreenX(c.x)), static_cast<int>(view.ScreenY(c.y)))));
        // A null text checks only the "; next sector" part; the full two-sided wording is pinned
        // directly at the end.
        if (c.text) {
            EXPECT_TRUE(PumpUntil([&] { return viewer.GetStatusBar()->GetStatusText() == c.text; }))
                << viewer.GetStatusBar()->GetStatusText();
        } else {
            EXPECT_TRUE(PumpUntil([&] { return viewer.GetStatusBar()->GetStatusText().Contains("; next sector"); }))
                << viewer.GetStatusBar()->GetStatusText();
        }
    }
    EXPECT_EQ(MapHitText(viewer.Scene(), {MapHit::Kind::Wall, 18}),
              "Wall 18 of sector 2: lotag 0, hitag 0, floor z 4,096, ceiling z -28,672; "
              "next sector 1: floor z 0, ceiling z -32,768");
}

TEST_F(MapViewerTest, KeysWheelDragAndFitMoveTheView) {
    auto& viewer = Show(SampleEntry());
    CMapCanvas& canvas = viewer.Canvas();
    const MapView fitted = canvas.View();
    const wxSize size = canvas.GetClientSize();
    // The first view is the fit of the canvas's actual client size.
    EXPECT_EQ(fitted.scale, FitMapView(viewer.Scene().map, size.x, size.y).scale);
    viewer.Raise();
    // Simulated characters go to the focused window, so the test waits until the canvas has focus
    // before typing.
    canvas.SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == &canvas; }));
    wxUIActionSimulator input;
    input.Char('+');
    // '+' multiplies the scale by 1.25 and '-' divides it back. The tolerance allows for rounding
    // in the round trip.
    EXPECT_TRUE(PumpUntil([&] { return std::fabs(canvas.View().scale - fitted.scale * 1.25) < 1e-12; }));
    input.Char('-');
    EXPECT_TRUE(PumpUntil([&] { return std::fabs(canvas.View().scale - fitted.scale) < 1e-12; }));
    const double centreX = canvas.View().centreX, centreY = canvas.View().centreY;
    input.Char(WXK_RIGHT);
    EXPECT_TRUE(PumpUntil([&] { return canvas.View().centreX > centreX; }));
    input.Char(WXK_DOWN);
    EXPECT_TRUE(PumpUntil([&] { return canvas.View().centreY > centreY; }));
    input.Char(WXK_HOME);
    // Home restores exactly the fitted centre.
    EXPECT_TRUE(PumpUntil([&] { return canvas.View().centreX == fitted.centreX && canvas.View().centreY == fitted.centreY; }));

    // The wheel zooms about the pointer: the map point under it stays.
    const wxPoint pointer(size.x / 3, size.y / 3);
    // The map point under the pointer is recorded before the wheel turns, so that it can be
    // checked afterwards.
    const double mx = canvas.View().MapX(pointer.x), my = canvas.View().MapY(pointer.y);
    // The event is built by hand and handled synchronously, so no pumping is needed. A rotation of
    // 120 with a delta of 120 is one notch, which gives one 1.25 step.
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.SetPosition(pointer);
    wheel.m_wheelRotation = 120;
    wheel.m_wheelDelta = 120;
    canvas.GetEventHandler()->ProcessEvent(wheel);
    EXPECT_NEAR(canvas.View().scale, fitted.scale * 1.25, 1e-12);
    EXPECT_NEAR(canvas.View().MapX(pointer.x), mx, 1e-6);
    EXPECT_NEAR(canvas.View().MapY(pointer.y), my, 1e-6);

    // Dragging carries the map with the pointer.
    const MapView before = canvas.View();
    // A drag of (+60, -30) pixels: afterwards the map point first under `from` must lie under
    // `to`.
    const wxPoint from(size.x / 2, size.y / 2), to(from.x + 60, from.y - 30);
    input.MouseMove(canvas.ClientToScreen(from));
    input.MouseDown();
    input.MouseMove(canvas.ClientToScreen(to));
    input.MouseUp();
    EXPECT_TRUE(PumpUntil([&] {
        return std::fabs(canvas.View().MapX(to.x) - before.MapX(from.x)) < 1e-6 &&
               std::fabs(canvas.View().MapY(to.y) - before.MapY(from.y)) < 1e-6;
    })) << canvas.View().centreX << " " << before.centreX;

    // Five pixels in from the corner lands inside the Fit button.
    input.MouseMove(viewer.FitButton().ClientToScreen(wxPoint(5, 5)));
    input.MouseClick();
    EXPECT_TRUE(PumpUntil([&] { return canvas.View().scale == fitted.scale && canvas.View().centreX == fitted.centreX; }));
}

TEST_F(MapViewerTest, SaveAsPngWritesTheViewAsShown) {
    auto& viewer = Show(SampleEntry());
    // Zooming by 2 about (100, 100) makes the saved picture differ from the fitted one, so the PNG
    // must follow the current view.
    viewer.Canvas().ZoomAt(2, 100, 100);
    const fs::path folder = fs::path(TestHome()) / "maps";
    fs::create_directories(folder);
    // Points the save dialog at the test's own folder.
    MapPngFolder() = wxString::FromUTF8(folder.string());
    const fs::path out = folder / "view.png";
    ModalAnswerer answers;
    wxString offered;
    PassFileDialog(answers);
    // The answerer handles the modal save dialog. It checks that overwriting asks first, records
    // the offered name, picks view.png and confirms.
    answers.Interact([&](wxDialog* dialog) {
        auto* save = dynamic_cast<wxFileDialog*>(dialog);
        ASSERT_NE(save, nullptr);
        EXPECT_TRUE(save->HasFlag(wxFD_OVERWRITE_PROMPT));
        offered = save->GetFilename();
        save->SetFilename("view.png");
        save->EndModal(wxID_OK);
    });
    EXPECT_TRUE(viewer.SaveViewAsPng());
    EXPECT_TRUE(answers.AllAnswered());
    // The offered name is the entry's name with .png in place of .MAP.
    EXPECT_EQ(offered, "E1L1.png");
    wxImage saved;
    ASSERT_TRUE(saved.LoadFile(wxString::FromUTF8(out.string()), wxBITMAP_TYPE_PNG));
    const MapPixels shown = viewer.Canvas().Picture();
    ASSERT_EQ(saved.GetSize(), wxSize(shown.width, shown.height));
    // wxImage keeps 3 bytes per pixel with no row padding, so the two buffers compare byte for
    // byte.
    EXPECT_EQ(0, std::memcmp(saved.GetData(), shown.rgb.data(), shown.rgb.size()));
}

TEST_F(MapViewerTest, OtherVersionsShowOnlyTheirNumber) {
    for (std::uint8_t version : {6, 9}) {
        Bytes bytes = quarvo::sample::MapBytes(quarvo::sample::SampleMapDesign());
        // The sample writes version 7, as Notes shows elsewhere. Setting the first byte to 6 or 9
        // yields the version that Notes reports.
        bytes[0] = version;
        auto& viewer = Show(SampleEntry(bytes));
        EXPECT_EQ(viewer.Notes(), wxString::Format("map version %d is not supported", version));
        // An unsupported version shows no canvas and refuses to save, both from the button and
        // when called directly.
        EXPECT_FALSE(viewer.Canvas().IsShown());
        EXPECT_FALSE(viewer.SaveButton().IsEnabled());
        EXPECT_FALSE(viewer.SaveViewAsPng());
    }
}

TEST_F(MapViewerTest, DamagedMapShowsWhatCouldBeRead) {
    Bytes bytes = quarvo::sample::MapBytes(quarvo::sample::SampleMapDesign());
    // Notes then report 3 of the 5 sprites: a sprite cut short is not counted.
    bytes.resize(bytes.size() - 50);  // into the last sprite
    ViewedEntry entry = SampleEntry(bytes);
    // An empty palette switches the floors to a grayscale ramp, and the notes say so.
    entry.palette = {};  // a group without PALETTE.DAT
    auto& viewer = Show(std::move(entry));
    EXPECT_EQ(viewer.Notes(),
              "Version 7: 4 sectors, 24 walls, 3 sprites.\n"
              "Damaged map: the sprites end after 3 of 5. Shown is what could be read.\n"
              "This group has no PALETTE.DAT: the floors are drawn with a grayscale ramp.");
    // A damaged but partly read map is still drawn and can be saved.
    EXPECT_TRUE(viewer.Canvas().IsShown());
    EXPECT_TRUE(viewer.SaveButton().IsEnabled());
}

}  // namespace
