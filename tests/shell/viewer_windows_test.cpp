// The built-in viewer windows on real windows: titles and closing, text
// decoding and line numbers, the palette grid and its status line, and the
// art viewer's grid, enlarged tile and PNG saving.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <type_traits>
#include <string>
#include <vector>

#include "modal_answerer.h"
#include "viewers/art_tile_grid.h"
#include "viewers/art_tile_image.h"
#include "viewers/art_tile_zoom.h"
#include "viewers/art_viewer.h"
#include "viewers/builtin_viewer.h"
#include "viewers/hex_viewer.h"
#include "viewers/palette_tables_viewer.h"
#include "viewers/palette_viewer.h"
#include "sample_tables.h"
#include "viewers/text_viewer.h"
#include "viewers/viewer_text.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies each char as its unsigned byte, so a literal such as "\xE9" becomes the byte 0xE9 and an
// embedded NUL is kept when the std::string holds it.
Bytes FromString(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A tile for the fixture: row-major indices, as the reader gives them back.
struct FixtureTile {
    // Tile size in pixels; rowMajor must hold width * height indices, or ArtBytes reads past its
    // end.
    int width, height;
    // Written as the tile's four-byte field in the animation table, little-endian.
    std::int32_t animation;
    Bytes rowMajor;
};

// Appends the low `size` bytes of value, least significant first, dropping the rest. For example,
// PutLe(out, 0x1234, 2) appends 0x34 then 0x12. A negative number cast to uint32 gives its two's
// complement bytes, so -1 in four bytes is FF FF FF FF.
void PutLe(Bytes& out, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// An ART file in bytes: header, size and animation tables, then each tile's
// pixels column by column.
Bytes ArtBytes(std::int32_t first, const std::vector<FixtureTile>& tiles) {
    // The header is four 32-bit fields, so it takes 16 bytes before the tables.
    Bytes out;
    // The first header field is always written as 1.
    PutLe(out, 1, 4);
    PutLe(out, static_cast<std::uint32_t>(tiles.size()), 4);
    PutLe(out, static_cast<std::uint32_t>(first), 4);
    // The last tile number is first + count - 1. For example, first 10 with two tiles gives 11.
    // The tile count must be at least one, or this goes below first.
    PutLe(out, static_cast<std::uint32_t>(first + static_cast<std::int32_t>(tiles.size()) - 1), 4);
    // Each table holds one entry for every tile, and one table ends before the next begins: all
    // widths, then all heights, then all animation fields.
    for (const auto& t : tiles) PutLe(out, static_cast<std::uint32_t>(t.width), 2);
    for (const auto& t : tiles) PutLe(out, static_cast<std::uint32_t>(t.height), 2);
    for (const auto& t : tiles) PutLe(out, static_cast<std::uint32_t>(t.animation), 4);
    // Pixels are written column by column: x in the outer loop, y in the inner. The 2 x 3 tile {1,
    // 2, 3, 4, 5, 6} has rows (1,2), (3,4), (5,6), so it is written as 1, 3, 5, 2, 4, 6.
    for (const auto& t : tiles)
        for (int x = 0; x < t.width; ++x)
            for (int y = 0; y < t.height; ++y) out.push_back(t.rowMajor[static_cast<std::size_t>(y) * t.width + x]);
    return out;
}

// Two tiles numbered 10 and 11; the second has a transparent pixel.
const std::vector<FixtureTile>& TwoTiles() {
    // The vector is a function-local static, so the references that tests keep to its tiles stay
    // valid for the whole run.
    static const std::vector<FixtureTile> tiles{
        {2, 3, 0x01020304, {1, 2, 3, 4, 5, 6}},
        {3, 2, 0x7F000010, {7, 255, 9, 200, 63, 0}},
    };
    return tiles;
}

// A palette whose every index has its own colour, components 0-63.
Bytes PaletteBytes() {
    // Writes 256 triples, 768 bytes, with each component in 0-63. Index 37 gives 37 % 64 = 37, (37
    // / 4) % 64 = 9 and 63 - 37 = 26. Indices 64 apart share red and blue but differ by 16 in
    // green.
    Bytes out;
    for (int i = 0; i < 256; ++i) {
        out.push_back(static_cast<std::uint8_t>(i % 64));
        out.push_back(static_cast<std::uint8_t>((i / 4) % 64));
        out.push_back(static_cast<std::uint8_t>(63 - i % 64));
    }
    return out;
}

// Dereferences the parse result without a check; it relies on PaletteBytes always giving the full
// 768 bytes.
quarvo::Palette FixturePalette() { return *quarvo::ParsePalette(PaletteBytes()); }

// With fallback, the entry gets a default-constructed GroupPalette, and the art viewer test
// expects that to be reported as "no PALETTE.DAT" with grayscale. Otherwise the entry gets the
// fixture palette.
quarvo::GroupPalette GroupPaletteOf(bool fallback) {
    quarvo::GroupPalette p;
    if (!fallback) p = {FixturePalette(), false};
    return p;
}

// Builds the entry a viewer is opened on; the name is taken as UTF-8, and cut and palette default
// to an uncut entry with a default GroupPalette.
ViewedEntry Entry(const char* name, Bytes bytes, bool cut = false,
                  quarvo::GroupPalette palette = quarvo::GroupPalette()) {
    ViewedEntry e;
    e.displayName = wxString::FromUTF8(name);
    e.bytes = std::move(bytes);
    e.cut = cut;
    e.palette = palette;
    return e;
}

// Opens a viewer on screen and closes whatever is left of it at the end.
class ViewerTest : public testing::Test {
protected:
    // Destroying a frame only schedules its deletion. The weak references become null once
    // deletion has run at idle time, so the pump waits until every one is null. Frames a test
    // already closed are null and are skipped.
    void TearDown() override {
        for (auto& frame : frames_)
            if (frame) frame->Destroy();
        PumpWithIdle([this] {
            for (auto& frame : frames_)
                if (frame) return false;
            return true;
        });
    }

    // The frame is registered for TearDown before anything can fail, so even a failed wait or the
    // throw below still leaves it to be closed. Show<wxFrame> accepts every kind.
    template <class Frame>
    Frame& Show(BuiltInViewerKind kind, ViewedEntry entry) {
        // Passing no owner opens the viewer as a window of its own.
        wxFrame* frame = ShowBuiltInViewer(nullptr, kind, std::move(entry));
        frames_.emplace_back(frame);
        // EXPECT, not ASSERT, because ASSERT cannot return from a function that returns a
        // reference.
        EXPECT_TRUE(PumpUntil([frame] { return frame->IsShownOnScreen(); }));
        // What the viewers prepare at idle time is there before the test looks.
        if (auto* text = dynamic_cast<CTextViewerFrame*>(frame)) {
            EXPECT_TRUE(PumpWithIdle([text] { return text->Complete(); }));
        }
        if (auto* art = dynamic_cast<CArtViewerFrame*>(frame)) {
            EXPECT_TRUE(PumpWithIdle([art] { return art->Ready(); }));
        }
        Settle();
        // The type is checked only after the waits, so a mismatch still leaves the frame in
        // frames_ for TearDown.
        auto* typed = dynamic_cast<Frame*>(frame);
        if (!typed) throw std::runtime_error("the viewer is of another kind");
        return *typed;
    }

    // Closed windows are deleted at idle time.
    static bool PumpWithIdle(const std::function<bool()>& done) {
        // ProcessIdle runs before each check of done, so work queued for idle time, such as
        // deleting closed windows, happens while waiting.
        return PumpUntil([&] {
            wxTheApp->ProcessIdle();
            return done();
        });
    }

    // Three rounds of idle processing. Each round pumps events with a predicate that is never
    // true, so it always runs for its full limit of 20. This leaves time for layout and painting
    // that the events of a previous round started.
    static void Settle() {
        for (int i = 0; i < 3; ++i) {
            wxTheApp->ProcessIdle();
            PumpUntil([] { return false; }, 20);
        }
    }

    // Weak references go null when a frame is deleted, so a frame closed by the test itself is
    // neither destroyed twice nor waited on.
    std::vector<wxWeakRef<wxFrame>> frames_;
};

TEST(BuiltInViewerFor, ChoosesByCategoryAndPaletteName) {
    // Each case gives an extension and a name. The names PALETTE.DAT and LOOKUP.DAT select the
    // tables viewer in any case and with or without an extension. Any other DAT file, a name
    // without an extension and the DMO and MAP extensions fall to the hex viewer.
    const struct { const char* extension; const char* name; BuiltInViewerKind kind; } cases[] = {
        {"ART", "TILES000.ART", BuiltInViewerKind::Art},
        {"art", "x.art", BuiltInViewerKind::Art},
        {"PAL", "BONUS.PAL", BuiltInViewerKind::Palette},
        {"", "PALETTE.DAT", BuiltInViewerKind::PaletteTables},
        {"DAT", "palette.dat", BuiltInViewerKind::PaletteTables},
        {"DAT", "LOOKUP.DAT", BuiltInViewerKind::PaletteTables},
        {"", "Lookup.dat", BuiltInViewerKind::PaletteTables},
        {"DAT", "TABLES.DAT", BuiltInViewerKind::Hex},
        {"CON", "GAME.CON", BuiltInViewerKind::Text},
        {"TXT", "README.TXT", BuiltInViewerKind::Text},
        {"", "NOTES", BuiltInViewerKind::Hex},
        {"DMO", "DEMO1.DMO", BuiltInViewerKind::Hex},
        {"MAP", "E1L1.MAP", BuiltInViewerKind::Hex},
    };
    for (const auto& c : cases) {
        // Each failure message carries the file name being checked.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BuiltInViewerFor(c.extension, c.name), c.kind);
    }
}

// Every kind of viewer carries the entry's name in its title and goes away,
// deleted, on Escape and on its close box.
TEST_F(ViewerTest, TitleAndClosing) {
    // One entry for each kind of viewer, each with bytes it can show.
    const struct { BuiltInViewerKind kind; const char* name; Bytes bytes; } cases[] = {
        {BuiltInViewerKind::Text, "GAME.CON", FromString("define x 1\n")},
        {BuiltInViewerKind::Palette, "BONUS.PAL", PaletteBytes()},
        {BuiltInViewerKind::Art, "TILES000.ART", ArtBytes(0, TwoTiles())},
    };
    // Both ways of closing are run for every kind, so the Escape round and the close-box round
    // each open three viewers.
    for (bool escape : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (escape ? " Escape" : " close box"));
            // A weak reference, so that the frame's deletion can be seen as it turning null.
            wxWeakRef<wxFrame> frame = &Show<wxFrame>(c.kind, Entry(c.name, c.bytes));
            EXPECT_EQ(frame->GetTitle(), wxString(c.name) + " - Quarvo Viewer");
            if (escape) {
                frame->Raise();
                frame->SetFocus();
                // The simulated key goes to whichever window has the focus, so Escape counts only
                // once the focus is inside this viewer. The ASSERT stops the round instead of
                // sending Escape to another window.
                ASSERT_TRUE(PumpUntil([&] { return wxGetTopLevelParent(wxWindow::FindFocus()) == frame; }));
                wxUIActionSimulator keys;
                keys.Char(WXK_ESCAPE);
            } else {
                // What the window manager sends for the close box.
                frame->Close();
            }
            // Closing must delete the frame, not just hide it; deletion runs at idle time, hence
            // PumpWithIdle.
            EXPECT_TRUE(PumpWithIdle([&] { return !frame; })) << "still open";
        }
    }
}

// A viewer is a window of its own, not the owner's child, shown over the
// owner's window.
TEST_F(ViewerTest, OwnerOnlyPlacesTheViewer) {
    // The owner is placed away from the screen's corner, so that "over the owner" can be told from
    // a default position.
    wxWeakRef<wxFrame> owner = new wxFrame(nullptr, wxID_ANY, "owner", wxPoint(700, 500), wxSize(400, 300));
    owner->Show();
    ASSERT_TRUE(PumpUntil([&] { return owner->IsShownOnScreen(); }));
    // The viewer is registered for TearDown, but the owner is not; the test destroys the owner
    // itself.
    wxFrame* viewer = ShowBuiltInViewer(owner, BuiltInViewerKind::Text, Entry("A.TXT", FromString("a")));
    frames_.emplace_back(viewer);
    ASSERT_TRUE(PumpUntil([&] { return viewer->IsShownOnScreen(); }));
    // A null parent means the viewer is not a child of the owner, so destroying the owner does not
    // take it along.
    EXPECT_EQ(viewer->GetParent(), nullptr);
    // The owner's centre in screen coordinates: its top-left corner plus half its size. The
    // viewer's rectangle must cover that point.
    const wxPoint ownerCentre = owner->GetScreenRect().GetPosition() + owner->GetSize() / 2;
    EXPECT_TRUE(viewer->GetScreenRect().Contains(ownerCentre));
    // Closing the owner leaves the viewer open.
    owner->Destroy();
    EXPECT_TRUE(PumpWithIdle([&] { return !owner; }));
    EXPECT_TRUE(viewer->IsShown());
}

// The arrow keys and Home/End move through the tiles.
TEST_F(ViewerTest, KeysMoveThroughTheTiles) {
    // Thirty identical 2 x 2 tiles numbered from 100, so the details of the selected tile show 100
    // plus its index.
    std::vector<FixtureTile> tiles(30, FixtureTile{2, 2, 0, {1, 2, 3, 4}});
    auto& viewer = Show<CArtViewerFrame>(BuiltInViewerKind::Art, Entry("KEYS.ART", ArtBytes(100, tiles)));
    CArtTileGrid& grid = viewer.Grid();
    // The column count depends on the window's width. More than one column is needed so that Down
    // and Right lead to different tiles.
    const int columns = grid.Columns();
    ASSERT_GT(columns, 1);
    viewer.Raise();
    grid.SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == &grid; }));
    // Each press gives the selection expected after it, starting from tile 0. Right goes to 1,
    // Down to 1 + columns, Left to columns, Up to 0. Left at 0 stays at 0, End goes to 29, Right
    // at the last tile stays at 29, and Home goes back to 0.
    const struct { int key; int selected; } presses[] = {
        {WXK_RIGHT, 1}, {WXK_DOWN, 1 + columns}, {WXK_LEFT, columns}, {WXK_UP, 0},
        {WXK_LEFT, 0}, {WXK_END, 29}, {WXK_RIGHT, 29}, {WXK_HOME, 0},
    };
    wxUIActionSimulator keys;
    for (const auto& p : presses) {
        SCOPED_TRACE(p.selected);
        keys.Char(p.key);
        // The key arrives as an event, so the selection is waited for instead of read at once.
        EXPECT_TRUE(PumpUntil([&] { return grid.Selected() == p.selected; }, 2000)) << grid.Selected();
        // The details follow the selection and use the tile's number, not its index. For example,
        // End selects index 29 and the details start "Tile 129:".
        EXPECT_TRUE(viewer.TileDetails().StartsWith(wxString::Format("Tile %d:", 100 + p.selected)))
            << viewer.TileDetails();
    }
}

// What the process writes to standard error while `act` runs (GTK's
// warnings go there).
std::string StandardErrorOf(const std::function<void()>& act) {
    // The captured text goes to a file under the test home directory, which each call truncates.
    const fs::path file = fs::path(TestHome()) / "stderr.txt";
    // Flushed first, so that text buffered before the call is not written into the file.
    std::fflush(stderr);
    // Descriptor 2 is saved by duplication so it can be put back afterwards. Meanwhile dup2 points
    // descriptor 2 at the file, which also catches writes that bypass stdio.
    const int saved = ::dup(2);
    const int to = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(to, 2);
    ::close(to);
    act();
    // Flushed again before restoring, so that what act wrote with stdio ends up in the file, not
    // on the real standard error.
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    // The file is read back only after descriptor 2 is restored, and all of it is returned.
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The art viewer opens with the tile grid focused, so that the arrow keys
// move through the tiles at once, and without GTK's complaints about sizes.
TEST_F(ViewerTest, ArtViewerOpensWithTheGridFocusedAndNoWarnings) {
    // Twelve tiles, so the grid has a neighbour to the right for the key press at the end.
    std::vector<FixtureTile> tiles(12, FixtureTile{2, 2, 0, {1, 2, 3, 4}});
    CArtViewerFrame* viewer = nullptr;
    const std::string errors = StandardErrorOf([&] {
        viewer = &Show<CArtViewerFrame>(BuiltInViewerKind::Art, Entry("FOCUS.ART", ArtBytes(0, tiles)));
        viewer->Raise();
        // The wait for the focus runs inside the capture but is not asserted there; the assertion
        // comes after standard error is restored.
        PumpUntil([&] { return wxWindow::FindFocus() == &viewer->Grid(); });
        Settle();
    });
    // GTK's messages carry these markers. Printing the captured text shows which warning appeared.
    EXPECT_EQ(errors.find("Gtk-CRITICAL"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("Gtk-WARNING"), std::string::npos) << errors;
    ASSERT_EQ(wxWindow::FindFocus(), &viewer->Grid());
    wxUIActionSimulator keys;
    keys.Char(WXK_RIGHT);
    // One Right press from the first tile must select index 1, which only happens if the grid
    // already had the keys.
    EXPECT_TRUE(PumpUntil([&] { return viewer->Grid().Selected() == 1; }, 2000)) << viewer->Grid().Selected();
}

// The note on a tile without pixels has its own line: the zoom row moves
// down under it instead of being drawn over.
TEST_F(ViewerTest, NoPixelsNoteIsNotDrawnUnderTheZoomRow) {
    // The middle tile is 0 x 4, so it has no pixels and gets the note line. Its neighbours are 1 x
    // 1.
    auto& viewer = Show<CArtViewerFrame>(BuiltInViewerKind::Art,
                                         Entry("Z.ART", ArtBytes(0, {{1, 1, 0, {3}}, {0, 4, 0, {}}, {1, 1, 0, {3}}})));
    // The selection goes to the empty tile, away from it, and back to it before moving on. The
    // layout is thus checked both when the note appears and when it goes.
    for (int tile : {1, 0, 1, 2}) {
        SCOPED_TRACE(tile);
        viewer.Grid().Select(tile);
        Settle();
        // The details control is found by its current label, so it is whichever window shows the
        // text of the selected tile.
        const wxWindow* details = viewer.FindWindowByLabel(viewer.TileDetails(), &viewer);
        ASSERT_NE(details, nullptr);
        const wxRect detailsRect = details->GetRect();
        // The zoom row is taken as the union of the zoom spin control and the Save button.
        const wxRect zoomRow = viewer.ZoomChoice().GetRect().Union(viewer.SaveButton().GetRect());
        // The details must get at least their best height, or the note line would be clipped even
        // though it does not overlap anything.
        EXPECT_GE(detailsRect.height, details->GetBestSize().y);
        EXPECT_LE(detailsRect.GetBottom(), zoomRow.GetTop()) << "the details run into the zoom row";
        // The enlarged view starts below the zoom row.
        EXPECT_LE(zoomRow.GetBottom(), viewer.Zoom().GetRect().GetTop());
    }
}

// With two million tiles the first one is selected and in view at once, and
// the selected tile stays in view when the window's width changes the
// number of columns.
TEST_F(ViewerTest, SelectedTileStaysInViewAmongMillionsOfTiles) {
    // Two million 1 x 1 tiles, each stored in 9 bytes, numbered 0 to count - 1.
    const std::size_t count = 2000000;
    Bytes bytes;
    // The 16 header bytes plus 2 + 2 + 4 + 1 bytes per tile.
    bytes.reserve(16 + count * 9);
    PutLe(bytes, 1, 4);
    PutLe(bytes, static_cast<std::uint32_t>(count), 4);
    PutLe(bytes, 0, 4);
    PutLe(bytes, static_cast<std::uint32_t>(count - 1), 4);
    // The width table and then the height table, every entry 1.
    for (int table : {0, 1}) {
        (void)table;
        for (std::size_t i = 0; i < count; ++i) PutLe(bytes, 1, 2);
    }
    // All animation fields are zero, four bytes each. Every pixel byte is 7.
    bytes.resize(bytes.size() + 4 * count, 0);
    bytes.resize(bytes.size() + count, 7);
    auto& viewer = Show<CArtViewerFrame>(BuiltInViewerKind::Art, Entry("MANY.ART", std::move(bytes)));
    ASSERT_EQ(viewer.Art().tiles.size(), count);
    CArtTileGrid& grid = viewer.Grid();
    // A cell counts as in view only when its whole rectangle fits inside the client area. CellRect
    // is in virtual coordinates, so its corner is first moved to where scrolling has put it.
    const auto inView = [&grid](int index) {
        const wxRect cell(grid.CalcScrolledPosition(grid.CellRect(index).GetTopLeft()), grid.CellRect(index).GetSize());
        return wxRect(grid.GetClientSize()).Contains(cell);
    };
    EXPECT_EQ(grid.Selected(), 0);
    EXPECT_TRUE(inView(0));
    // Select must scroll the tile into view, checked here without any event pumping.
    grid.Select(1000000);
    EXPECT_TRUE(inView(1000000));
    // The column count before any resize; the waits below compare against it.
    const int columns = grid.Columns();
    for (int width : {500, 1100, 900}) {
        SCOPED_TRACE(width);
        viewer.SetSize(wxSize(width, 620));
        // For 500 and 1100 the count must change from the first one before checking. At 900 the
        // wait ends at once, so its count is not required to differ.
        EXPECT_TRUE(PumpUntil([&] { return grid.Columns() != columns || width == 900; }));
        Settle();
        EXPECT_TRUE(inView(1000000)) << grid.Columns() << " columns";
    }
}

// Each case pairs raw bytes with the UTF-8 text expected. Bytes are read as Windows-1252, CR LF
// and a lone CR both become LF, a tab is kept, and other control bytes become their visible
// pictures.
TEST(ViewerText, DecodesWindows1252AndShowsControlBytes) {
    const struct { std::string bytes; std::string text; } cases[] = {
        {"caf\xE9 \x80 5", "caf\xC3\xA9 \xE2\x82\xAC 5"},
        {"a\r\nb\rc\nd", "a\nb\nc\nd"},
        {"tab\there", "tab\there"},
        {std::string("x\0y", 3), "x\xE2\x90\x80y"},   // NUL as its picture
        {"\x1B[\x7F", "\xE2\x90\x9B[\xE2\x90\xA1"},    // ESC and DEL
        {"\x9F\xFF", "\xC5\xB8\xC3\xBF"},                // capital Y diaeresis, small y diaeresis
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        // The second argument is left out here, so the text is built without line numbers.
        EXPECT_EQ(ViewerTextFromBytes(FromString(c.bytes)), c.text);
    }
}

TEST(ViewerText, NumbersLinesToTheWidestNumber) {
    // Numbers are right-aligned to the width of the largest, followed by two spaces. Empty text
    // has no lines. A final newline does not start another numbered line, but an empty line
    // between two others is numbered. Nine lines need one digit; ten make every number two wide,
    // so " 1" gets a leading space.
    const struct { std::string text; std::string numbered; } cases[] = {
        {"", ""},
        {"one", "1  one"},
        {"\n", "1  \n"},
        {"a\nb\n", "1  a\n2  b\n"},
        {"a\n\nb", "1  a\n2  \n3  b"},
        {"1\n2\n3\n4\n5\n6\n7\n8\n9\n", "1  1\n2  2\n3  3\n4  4\n5  5\n6  6\n7  7\n8  8\n9  9\n"},
        {"1\n2\n3\n4\n5\n6\n7\n8\n9\n10", " 1  1\n 2  2\n 3  3\n 4  4\n 5  5\n 6  6\n 7  7\n 8  8\n 9  9\n10  10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ViewerTextFromBytes(FromString(c.text), true), c.numbered);
    }
}

// A line longer than kViewerLineWidth characters goes on over as many screen
// lines as it needs; the continuations have no number. Characters count, not
// bytes, and no character is split.
TEST(ViewerText, WrapsLongLinesAtTheLineWidth) {
    // The expectations are built from the width itself, so they hold for any value of
    // kViewerLineWidth.
    const std::size_t w = kViewerLineWidth;
    const std::string a(w, 'a'), b(w, 'b');
    // Each 0xE9 byte becomes two UTF-8 bytes. Wrapping counts characters, so a break falls after
    // every w characters, that is, after every 2w bytes of output.
    const std::string e3(3 * w, '\xE9');  // three lines of e-acute, two bytes each in UTF-8
    std::string e3Text;
    // A newline goes before every w-th character except the first, giving three full screen lines
    // and no trailing newline.
    for (std::size_t i = 0; i < 3 * w; ++i) e3Text += (i > 0 && i % w == 0 ? "\n\xC3\xA9" : "\xC3\xA9");
    std::string pictures;
    // Each 0x01 byte becomes one three-byte picture. The first w fit on the line, and the break
    // goes before the last picture, three bytes from the end.
    for (std::size_t i = 0; i < w + 1; ++i) pictures += "\xE2\x90\x81";
    pictures.insert(pictures.size() - 3, "\n");
    const struct { std::string bytes; bool numbered; std::string text; } cases[] = {
        {a, false, a},
        {a + "\n", true, "1  " + a + "\n"},
        {a + "x", false, a + "\nx"},
        {a + b + "c\nd", false, a + "\n" + b + "\nc\nd"},
        {a + "x\r\ny", true, "1  " + a + "\n   x\n2  y"},
        {e3, false, e3Text},
        {std::string(w + 1, '\x01'), false, pictures},
    };
    for (const auto& c : cases) {
        // The trace shows only the first 8 bytes and the length, since the inputs run to whole
        // screen lines.
        SCOPED_TRACE(c.bytes.substr(0, 8) + " " + std::to_string(c.bytes.size()));
        EXPECT_EQ(ViewerTextFromBytes(FromString(c.bytes), c.numbered), c.text);
    }
}

// Made slice by slice, the text is the same as made at once, wherever the
// slices end: in CR LF, in a long line, between the bytes of a line number.
TEST(ViewerText, SlicesMakeTheSameText) {
    // A mix of CR LF, a lone CR, LF, a 1252 byte and a 3000-byte line, so that small slices end
    // between CR and LF and inside the wrapped line.
    std::string bytes = "one\r\ntwo\rthree\n\x80\x00\x7F" + std::string(3000, 'x') + "\r\n\r\nend\r";
    // Twenty more lines take the count past nine, so the line numbers are two digits wide and a
    // slice can end between them.
    for (int i = 0; i < 20; ++i) bytes += "line " + std::to_string(i) + "\n";
    const Bytes all = FromString(bytes);
    for (bool numbered : {false, true})
        for (std::size_t slice : {1u, 2u, 3u, 7u, 1000u, 5000u}) {
            SCOPED_TRACE(testing::Message() << "slice " << slice << " numbered " << numbered);
            // The builder gets the total line count before any bytes, which it needs to know the
            // number width from the first slice on.
            ViewerTextBuilder builder(numbered, CountViewerLines(all));
            std::string text;
            // The last slice is cut to what is left, so a file whose size is not a multiple of the
            // slice size is still read to its end.
            for (std::size_t at = 0; at < all.size(); at += slice)
                text += builder.Add(std::span<const std::uint8_t>(all.data() + at, std::min(slice, all.size() - at)));
            EXPECT_EQ(text, ViewerTextFromBytes(all, numbered));
        }
    // CR LF counts as one break, and a lone CR as another. A break at the very end adds no line,
    // so "a\r\n" is one line, and empty input has none.
    EXPECT_EQ(CountViewerLines(FromString("a\r\nb\rc\nd")), 4u);
    EXPECT_EQ(CountViewerLines(FromString("a\r\n")), 1u);
    EXPECT_EQ(CountViewerLines(FromString("")), 0u);
}

// Looks the item up by menu and item label; the result is null when either label is not found.
wxMenuItem* MenuItem(wxFrame& frame, const wxString& menu, const wxString& item) {
    const int id = frame.GetMenuBar()->FindMenuItem(menu, item);
    return id == wxNOT_FOUND ? nullptr : frame.GetMenuBar()->FindItem(id);
}

// Sends the command event that choosing the item would send, with the check state in its integer.
// The check mark seen afterwards comes from the viewer's handling of it.
void RunMenu(wxFrame& frame, wxMenuItem& item, bool checked) {
    wxCommandEvent event(wxEVT_MENU, item.GetId());
    event.SetEventObject(&frame);
    event.SetInt(checked);
    frame.ProcessWindowEvent(event);
}

TEST_F(ViewerTest, TextViewerShowsDecodedTextWithOptionalLineNumbers) {
    // 0xE9 and 0x80 test the 1252 decoding, and CR LF tests the line ending.
    auto& viewer = Show<CTextViewerFrame>(BuiltInViewerKind::Text,
                                          Entry("NOTES.TXT", FromString("Caf\xE9 \x80\r\nsecond\n")));
    // The expected text: é and € from those bytes, and the CR LF reduced to LF.
    const wxString plain = wxString::FromUTF8("Caf\xC3\xA9 \xE2\x82\xAC\nsecond\n");
    wxTextCtrl& text = *viewer.TextControl();
    EXPECT_EQ(text.GetValue(), plain);
    EXPECT_FALSE(text.IsEditable());
    EXPECT_TRUE(text.GetFont().IsFixedWidth());
    // An entry that was not cut shows no cut note at all, not a hidden one.
    EXPECT_EQ(viewer.CutNote(), nullptr);

    // The menu and item are found by their labels, so renaming either breaks this lookup.
    wxMenuItem* numbers = MenuItem(viewer, "View", "Line Numbers");
    ASSERT_NE(numbers, nullptr);
    EXPECT_TRUE(numbers->IsCheckable());
    EXPECT_FALSE(numbers->IsChecked());
    // Turning numbers on rebuilds the whole text with "1  " and "2  ". The control must keep its
    // fixed-width font after the rebuild.
    RunMenu(viewer, *numbers, true);
    EXPECT_EQ(viewer.TextControl()->GetValue(), wxString::FromUTF8("1  Caf\xC3\xA9 \xE2\x82\xAC\n2  second\n"));
    EXPECT_TRUE(numbers->IsChecked());
    EXPECT_TRUE(viewer.TextControl()->GetFont().IsFixedWidth());
    // Turning them off gives back exactly the plain text.
    RunMenu(viewer, *numbers, false);
    EXPECT_EQ(viewer.TextControl()->GetValue(), plain);
}

// The text opens at its first line, short or long, with and without line
// numbers.
TEST_F(ViewerTest, TextViewerOpensAtTheTop) {
    // Two lines fit in the window; 300 lines need scrolling, so opening at the top is not the
    // default there.
    for (int lines : {2, 300}) {
        std::string text;
        for (int i = 1; i <= lines; ++i) text += "line " + std::to_string(i) + "\n";
        auto& viewer = Show<CTextViewerFrame>(BuiltInViewerKind::Text, Entry("LINES.TXT", FromString(text)));
        // The first pass only checks the opening state. The next two switch numbers on and then
        // off again.
        for (bool numbers : {false, true, false}) {
            SCOPED_TRACE(testing::Message() << lines << " lines, numbers " << numbers);
            if (numbers != viewer.LineNumbersShown()) {
                // The view is scrolled to the end before switching, so a first row of 0 afterwards
                // shows that the switch goes back to the top.
                viewer.TextControl()->ShowPosition(viewer.TextControl()->GetLastPosition());  // somewhere else first
                Settle();
                viewer.ShowLineNumbers(numbers);
            }
            Settle();
            long column = -1, row = -1;
            // HitTest at a point just inside the top-left corner gives the row of the first
            // visible line, which must be row 0.
            EXPECT_NE(viewer.TextControl()->HitTest(wxPoint(4, 4), &column, &row), wxTE_HT_UNKNOWN);
            EXPECT_EQ(row, 0);
        }
    }
}

// A 4 MiB line, or 4 MiB of control bytes, never holds the program: the
// window opens with at most one slice in its control, each idle time adds one
// more, and no screen line is longer than the line width. Line numbers start
// over the same way.
TEST_F(ViewerTest, TextViewerFillsItsControlASliceAtATime) {
    // Both inputs are exactly kTextViewerLimit bytes: one line with no breaks, and one of control
    // bytes that each become a multi-byte picture.
    const struct { const char* what; Bytes bytes; } cases[] = {
        {"one long line", Bytes(kTextViewerLimit, 'a')},
        {"control bytes", Bytes(kTextViewerLimit, 0x01)},
    };
    // Rounding up, so a last partial slice counts as a slice.
    const std::size_t slices = (kTextViewerLimit + kViewerSliceBytes - 1) / kViewerSliceBytes;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Opened without Show, which would pump idle time until the text is complete and so hide
        // the slicing.
        wxFrame* frame = ShowBuiltInViewer(nullptr, BuiltInViewerKind::Text, Entry("BIG.TXT", c.bytes));
        frames_.emplace_back(frame);
        auto& viewer = dynamic_cast<CTextViewerFrame&>(*frame);
        for (bool numbers : {false, true}) {
            SCOPED_TRACE(numbers);
            // Switching numbers on must start the filling over, so the same counts apply to the
            // second pass.
            if (numbers) viewer.ShowLineNumbers(true);
            EXPECT_LE(viewer.BytesShown(), kViewerSliceBytes);
            EXPECT_FALSE(viewer.Complete());
            std::size_t steps = 0;
            while (viewer.FillSlice()) ++steps;
            EXPECT_EQ(steps + 1, slices);
            ASSERT_TRUE(viewer.Complete());
            const wxString value = viewer.TextControl()->GetValue();
            // Lines start at one, and each newline adds one.
            std::size_t longest = 0, current = 0, lines = 1;
            for (wxUniChar ch : value) {
                if (ch == '\n') {
                    ++lines;
                    current = 0;
                } else {
                    longest = std::max(longest, ++current);
                }
            }
            // Only the first screen line carries a number. The continuations carry as many spaces,
            // so each full line is that much longer.
            const std::size_t gutter = numbers ? 3 : 0;  // "1  ", and as many spaces under it
            EXPECT_EQ(longest, kViewerLineWidth + gutter);
            // The one input line wraps into full screen lines, so their count is the limit divided
            // by the line width.
            EXPECT_EQ(lines, kTextViewerLimit / kViewerLineWidth);
            if (numbers) {
                EXPECT_TRUE(value.StartsWith("1  ")) << value.Left(8);
            }
        }
    }
}

TEST_F(ViewerTest, TextViewerSaysWhenTheFileWasCut) {
    for (bool cut : {false, true}) {
        SCOPED_TRACE(cut);
        std::string lines;
        while (lines.size() < 1234) lines += std::string(99, 'a') + "\n";
        lines.resize(1234);
        auto& viewer = Show<CTextViewerFrame>(BuiltInViewerKind::Text, Entry("LONG.TXT", FromString(lines), cut));
        if (!cut) {
            EXPECT_EQ(viewer.CutNote(), nullptr);
            continue;
        }
        ASSERT_NE(viewer.CutNote(), nullptr);
        EXPECT_TRUE(viewer.CutNote()->IsShownOnScreen());
        // The note gives the entry's byte count with a thousands separator. The cut flag alone
        // tells that the file was longer.
        EXPECT_EQ(viewer.CutNote()->GetLabel(), "The file is longer than 1,234 bytes; only the first 1,234 are shown.");
        // The bytes are plain ASCII with LF endings, so the control shows them unchanged.
        EXPECT_EQ(viewer.TextControl()->GetValue(), lines);
    }
}

TEST(PaletteSwatches, EveryPointBelongsToTheSwatchDrawnThere) {
    // Square, wide, tall and very small client sizes.
    for (wxSize client : {wxSize(100, 100), wxSize(333, 250), wxSize(250, 600), wxSize(40, 40)}) {
        SCOPED_TRACE(wxString::Format("%dx%d", client.x, client.y).ToStdString());
        for (int i = 0; i < 256; ++i) {
            // Every one of the 256 swatches must have a positive width and lie wholly inside the
            // client area.
            const wxRect r = PaletteSwatchRect(client, i);
            ASSERT_GT(r.width, 0);
            ASSERT_TRUE(wxRect(client).Contains(r));
            // PaletteSwatchAt must be the inverse of PaletteSwatchRect at the swatch's corners and
            // centre, so a point and the colour drawn there always agree.
            EXPECT_EQ(PaletteSwatchAt(client, r.GetTopLeft()), i);
            EXPECT_EQ(PaletteSwatchAt(client, r.GetBottomRight()), i);
            EXPECT_EQ(PaletteSwatchAt(client, wxPoint(r.x + r.width / 2, r.y + r.height / 2)), i);
        }
        // Between swatches and outside the grid there is none.
        const wxRect first = PaletteSwatchRect(client, 0);
        // The pixel right of the first swatch belongs to none, so swatches are separated by a gap
        // at every tested size.
        EXPECT_EQ(PaletteSwatchAt(client, wxPoint(first.GetRight() + 1, first.y)), -1);
        EXPECT_EQ(PaletteSwatchAt(client, first.GetTopLeft() - wxPoint(1, 0)), -1);
        EXPECT_EQ(PaletteSwatchAt(client, PaletteSwatchRect(client, 255).GetBottomRight() + wxPoint(1, 1)), -1);
    }
    // The swatches grow with the window.
    EXPECT_GT(PaletteSwatchRect(wxSize(640, 640), 0).width, 2 * PaletteSwatchRect(wxSize(300, 300), 0).width);
}

TEST_F(ViewerTest, PaletteStatusNamesTheSwatchUnderThePointer) {
    auto& viewer = Show<CPaletteViewerFrame>(BuiltInViewerKind::Palette, Entry("BONUS.PAL", PaletteBytes()));
    wxWindow* swatches = viewer.Swatches();
    ASSERT_NE(swatches, nullptr);
    // A full 768-byte palette has no note.
    EXPECT_EQ(viewer.Note(), nullptr);
    const quarvo::Palette colours = FixturePalette();
    wxUIActionSimulator mouse;
    for (int index : {37, 0, 255, 130}) {
        SCOPED_TRACE(index);
        const wxRect r = PaletteSwatchRect(swatches->GetClientSize(), index);
        // The pointer is moved to the centre of each swatch in screen coordinates; the status text
        // follows as mouse events arrive.
        mouse.MouseMove(swatches->ClientToScreen(wxPoint(r.x + r.width / 2, r.y + r.height / 2)));
        const quarvo::Rgb c = colours[index];
        // The status line uses the components of the parsed palette, which are 0-255.
        const wxString expected = wxString::Format("Index %d: R %d G %d B %d", index, c.r, c.g, c.b);
        EXPECT_TRUE(PumpUntil([&] { return viewer.GetStatusBar()->GetStatusText() == expected; }))
            << viewer.GetStatusBar()->GetStatusText() << " instead of " << expected;
    }
    // The fixture's index 37: components 37, 9, 26 of 63.
    EXPECT_EQ(PaletteSwatchText(37, colours[37]), "Index 37: R 149 G 36 B 105");
}

TEST_F(ViewerTest, ShortPaletteIsNamedNotAPalette) {
    // Below 768 bytes there is no grid, only the note. Longer files show the first 768 bytes and
    // say how many there were.
    const struct { std::size_t size; const char* note; bool grid; } cases[] = {
        {0, "Not a palette: 0 bytes, 768 needed.", false},
        {767, "Not a palette: 767 bytes, 768 needed.", false},
        {1024, "The first 768 bytes of 1,024 are shown.", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        Bytes bytes = PaletteBytes();
        // resize truncates the fixture, or pads it with the byte 1 up to 1024.
        bytes.resize(c.size, 1);
        auto& viewer = Show<CPaletteViewerFrame>(BuiltInViewerKind::Palette, Entry("SHORT.PAL", bytes));
        ASSERT_NE(viewer.Note(), nullptr);
        EXPECT_EQ(viewer.Note()->GetLabel(), c.note);
        // Checks for the presence of a grid by whether Swatches returns a window.
        EXPECT_EQ(viewer.Swatches() != nullptr, c.grid);
    }
}

TEST_F(ViewerTest, ArtViewerNotesTilesDamageAndPalette) {
    // Dropping the last two bytes cuts into the second tile's six pixels, so only tile 10 is read
    // and the file is called damaged.
    Bytes truncated = ArtBytes(10, TwoTiles());
    truncated.resize(truncated.size() - 2);  // into the second tile's pixels
    const struct {
        const char* what;
        Bytes bytes;
        bool fallback;
        std::vector<std::int32_t> numbers;
        bool damaged;
    } cases[] = {
        {"two tiles", ArtBytes(10, TwoTiles()), false, {10, 11}, false},
        {"grayscale", ArtBytes(10, TwoTiles()), true, {10, 11}, false},
        {"truncated", truncated, false, {10}, true},
        {"header only", Bytes(7, 0), true, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& viewer = Show<CArtViewerFrame>(BuiltInViewerKind::Art,
                                             Entry("T.ART", c.bytes, false, GroupPaletteOf(c.fallback)));
        std::vector<std::int32_t> numbers;
        // The tile numbers actually read, in order, compared with the expected list.
        for (const auto& tile : viewer.Art().tiles) numbers.push_back(tile.number);
        EXPECT_EQ(numbers, c.numbers);
        const wxString notes = viewer.Notes();
        // Compared in lower case, so the note's capitalisation does not matter.
        EXPECT_EQ(notes.Lower().Contains("damaged art file"), c.damaged) << notes;
        // Both phrases must appear exactly when the entry has no group palette.
        EXPECT_EQ(notes.Contains("no PALETTE.DAT") && notes.Contains("grayscale"), c.fallback) << notes;
        if (!c.numbers.empty()) {
            // The notes give the range of tile numbers read, e.g. "numbers 10 to 11".
            EXPECT_TRUE(notes.Contains(wxString::Format("numbers %d to %d", c.numbers.front(), c.numbers.back())))
                << notes;
        }
        // The first tile is shown enlarged at once; without tiles nothing is.
        EXPECT_EQ(viewer.Grid().Selected(), c.numbers.empty() ? -1 : 0);
        // Saving is possible only when there is a tile to save.
        EXPECT_EQ(viewer.SaveButton().IsEnabled(), !c.numbers.empty());
    }
}

// The colour a view shows at a point, painted the way the window paints it.
wxImage PaintedZoom(const CArtTileZoom& zoom) {
    // The zoom view paints its whole virtual area into a 24-bit bitmap, the same way it paints on
    // screen.
    const wxSize size = zoom.GetVirtualSize();
    wxBitmap bitmap(size, 24);
    {
        // The memory DC lives only in this block. It must release the bitmap before the bitmap is
        // converted to an image.
        wxMemoryDC dc(bitmap);
        zoom.PaintOn(dc, wxRect(size));
    }
    return bitmap.ConvertToImage();
}

// Colours as "#RRGGBB", so that a mismatch reads plainly.
std::string Html(const wxColour& c) { return c.GetAsString(wxC2S_HTML_SYNTAX).ToStdString(); }
// Reads one pixel of the image as "#RRGGBB" text.
std::string Pixel(const wxImage& image, int x, int y) {
    return Html(wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)));
}

TEST_F(ViewerTest, ClickedTileIsShownEnlargedInItsColours) {
    const quarvo::Palette colours = FixturePalette();
    auto& viewer = Show<CArtViewerFrame>(BuiltInViewerKind::Art,
                                         Entry("TILES.ART", ArtBytes(10, TwoTiles()), false, GroupPaletteOf(false)));
    CArtTileGrid& grid = viewer.Grid();
    // Rectangle of tile index 1, which is tile 11 since the file starts at 10.
    const wxRect cell = grid.CellRect(1);
    // TileAt works in virtual coordinates, the same as CellRect.
    EXPECT_EQ(grid.TileAt(wxPoint(cell.x + cell.width / 2, cell.y + cell.height / 2)), 1);
    wxUIActionSimulator mouse;
    // The click goes 10 pixels below the cell's top edge at its centre column, so it is inside the
    // cell. It is converted first to scrolled coordinates, then to screen coordinates.
    mouse.MouseMove(grid.ClientToScreen(grid.CalcScrolledPosition(wxPoint(cell.x + cell.width / 2, cell.y + 10))));
    mouse.MouseClick();
    ASSERT_TRUE(PumpUntil([&] { return grid.Selected() == 1; })) << "the click did not select tile 11";
    // Width x height and the animation field in eight hex digits.
    EXPECT_EQ(viewer.TileDetails(), "Tile 11: 3 x 2\nAnimation field: 0x7F000010");

    const FixtureTile& tile = TwoTiles()[1];
    for (int zoom = kMinArtZoom; zoom <= kMaxArtZoom; ++zoom) {
        SCOPED_TRACE(zoom);
        // As the spin control reports a new value.
        viewer.ZoomChoice().SetValue(zoom);
        wxSpinEvent changed(wxEVT_SPINCTRL, viewer.ZoomChoice().GetId());
        changed.SetEventObject(&viewer.ZoomChoice());
        changed.SetPosition(zoom);
        viewer.ZoomChoice().ProcessWindowEvent(changed);
        ASSERT_EQ(viewer.Zoom().Zoom(), zoom);
        const wxRect at = viewer.Zoom().TileRect();
        // The enlarged tile takes zoom pixels for each tile pixel in each direction.
        EXPECT_EQ(at.GetSize(), wxSize(tile.width * zoom, tile.height * zoom));
        const wxImage painted = PaintedZoom(viewer.Zoom());
        for (int y = 0; y < tile.height; ++y)
            for (int x = 0; x < tile.width; ++x)
                for (wxPoint corner : {wxPoint(0, 0), wxPoint(zoom - 1, zoom - 1)}) {
                    const int px = at.x + x * zoom + corner.x, py = at.y + y * zoom + corner.y;
                    const std::uint8_t index = tile.rowMajor[static_cast<std::size_t>(y) * tile.width + x];
                    // Transparent pixels show the checker colour for their position measured from
                    // the tile's corner, so the pattern does not move with where the tile is
                    // placed.
                    const std::string expected = Html(index == quarvo::kTransparentIndex
                                                       ? CheckerColour(px - at.x, py - at.y)
                                                       : wxColour(colours[index].r, colours[index].g, colours[index].b));
                    EXPECT_EQ(Pixel(painted, px, py), expected) << "tile pixel " << x << "," << y;
                }
    }
}

TEST_F(ViewerTest, ZeroSizeTileHasAnEmptyCellAndNothingToSave) {
    auto& viewer = Show<CArtViewerFrame>(
        BuiltInViewerKind::Art, Entry("Z.ART", ArtBytes(5, {{0, 4, 0, {}}, {1, 1, 0, {3}}}), false, GroupPaletteOf(false)));
    // The empty tile is still selected at opening; only its zoom and saving are empty.
    EXPECT_EQ(viewer.Grid().Selected(), 0);
    EXPECT_EQ(viewer.TileDetails(), "Tile 5: 0 x 4\nAnimation field: 0x00000000\nThis tile has no pixels.");
    EXPECT_TRUE(viewer.Zoom().TileRect().IsEmpty());
    EXPECT_FALSE(viewer.SaveButton().IsEnabled());
    // No answers are queued, so any dialog opening here would show up in SeenDialogs.
    ModalAnswerer answers;  // nothing may open
    EXPECT_FALSE(viewer.SaveShownTile());
    EXPECT_TRUE(answers.SeenDialogs().empty());
    // Selecting a tile with pixels turns saving back on.
    viewer.Grid().Select(1);
    EXPECT_TRUE(viewer.SaveButton().IsEnabled());
}

// Only the tiles in view become bitmaps.
TEST_F(ViewerTest, ManyTilesAreDrawnOnlyWhereVisible) {
    // 3000 tiles, far more than fit in the window at once.
    std::vector<FixtureTile> tiles(3000, FixtureTile{2, 2, 0, {1, 2, 3, 4}});
    auto& viewer = Show<CArtViewerFrame>(BuiltInViewerKind::Art, Entry("MANY.ART", ArtBytes(0, tiles)));
    CArtTileGrid& grid = viewer.Grid();
    // The repaint is asked for explicitly, so the counter is read after at least one paint.
    grid.Refresh();
    ASSERT_TRUE(PumpUntil([&] { return grid.BitmapsMade() > 0; })) << "nothing was drawn";
    // Fewer than 300 bitmaps means only the visible cells were drawn, not the whole grid.
    EXPECT_LT(grid.BitmapsMade(), 300);
    // Going to the last tile draws the end of the grid, not everything between.
    grid.Select(2999);
    grid.Refresh();
    // The counter only grows, so growth beyond before shows a new paint.
    const int before = grid.BitmapsMade();
    ASSERT_TRUE(PumpUntil([&] { return grid.BitmapsMade() > before; }));
    // After the jump the total stays under 600, so the tiles in between were not drawn.
    EXPECT_LT(grid.BitmapsMade(), 600);
}

// A huge tile neither holds the program nor fills memory: the tiles are
// read while the window is already up and handling events, and only what is
// in view is turned into pixels (a thumbnail, the visible part enlarged),
// never the whole tile at each zoom.
TEST_F(ViewerTest, HugeTileIsReadOffTheWindowAndShownByItsVisiblePart) {
    // One 4096 x 4096 tile, 16,777,216 pixels, numbered 0 with a zero animation field; every pixel
    // has index 9.
    const int side = 4096;
    Bytes bytes;
    PutLe(bytes, 1, 4);
    PutLe(bytes, 1, 4);
    PutLe(bytes, 0, 4);
    PutLe(bytes, 0, 4);
    PutLe(bytes, side, 2);
    PutLe(bytes, side, 2);
    PutLe(bytes, 0, 4);
    bytes.resize(bytes.size() + static_cast<std::size_t>(side) * side, 9);
    // The pixel counter is global, so only its growth during this test is measured.
    const std::uint64_t before = ArtImagePixelsMade();
    // Opened without Show, which would wait for Ready and hide the state right after opening.
    wxFrame* frame = ShowBuiltInViewer(nullptr, BuiltInViewerKind::Art, Entry("HUGE.ART", std::move(bytes)));
    frames_.emplace_back(frame);
    auto& viewer = dynamic_cast<CArtViewerFrame&>(*frame);
    // Back from opening before the tiles are read: they come as an event.
    EXPECT_FALSE(viewer.Ready());
    EXPECT_TRUE(viewer.Art().tiles.empty());
    EXPECT_EQ(viewer.Notes(), "Reading the tiles...");
    ASSERT_TRUE(PumpWithIdle([&] { return viewer.Ready(); }));
    ASSERT_EQ(viewer.Art().tiles.size(), 1u);
    const wxSize window = viewer.GetClientSize();
    // The window's area in pixels, the unit of the bound below.
    const std::uint64_t shown = static_cast<std::uint64_t>(window.x) * window.y;
    for (int zoom = kMinArtZoom; zoom <= kMaxArtZoom; ++zoom) {
        // Each zoom is sent as the spin event, as in the clicked-tile test.
        viewer.ZoomChoice().SetValue(zoom);
        wxSpinEvent changed(wxEVT_SPINCTRL, viewer.ZoomChoice().GetId());
        changed.SetEventObject(&viewer.ZoomChoice());
        changed.SetPosition(zoom);
        viewer.ZoomChoice().ProcessWindowEvent(changed);
        // Refresh and Update force the paint to happen now, so every zoom is painted at least
        // once.
        viewer.Zoom().Refresh();
        viewer.Zoom().Update();
        Settle();
    }
    const std::uint64_t made = ArtImagePixelsMade() - before;
    EXPECT_GT(made, 0u);
    // Eight zooms of at most the window's area, a thumbnail, and change.
    EXPECT_LT(made, 9 * shown) << "pixels made for a window of " << shown;
}

// Answers the Save dialog with `path`, in the folder it opened in.
void ConfirmSave(ModalAnswerer& answers, const fs::path& path, wxString* offered = nullptr) {
#ifdef __WXGTK__
    // The first call of the hook is answered with nothing, so the real answer goes to the second
    // one.
    answers.Interact([](wxDialog*) {});  // GTK's file dialog passes the hook twice
#endif
    answers.Interact([path, offered](wxDialog* dialog) {
        auto* save = dynamic_cast<wxFileDialog*>(dialog);
        ASSERT_NE(save, nullptr);
        // Overwriting an existing file must ask first.
        EXPECT_TRUE(save->HasFlag(wxFD_OVERWRITE_PROMPT));
        // The name the dialog offered, before it is replaced below.
        if (offered) *offered = save->GetFilename();
        // The dialog must open in the folder of the given path, which the tests set as the PNG
        // folder.
        EXPECT_TRUE(fs::equivalent(save->GetDirectory().utf8_string(), path.parent_path()));
        // Only the file name is set; the folder stays the one the dialog opened in.
        save->SetFilename(wxString::FromUTF8(path.filename().string()));
        save->EndModal(wxID_OK);
    });
}

TEST_F(ViewerTest, SaveAsPngWritesTheTileWithItsTransparency) {
    const quarvo::Palette colours = FixturePalette();
    auto& viewer = Show<CArtViewerFrame>(BuiltInViewerKind::Art,
                                         Entry("TILES.ART", ArtBytes(10, TwoTiles()), false, GroupPaletteOf(false)));
    // Tile 11, which holds the transparent pixel.
    viewer.Grid().Select(1);
    const fs::path folder = fs::path(TestHome()) / "tiles";
    fs::create_directories(folder);
    // The folder the Save dialog opens in; ConfirmSave checks that it is this one.
    ArtPngFolder() = wxString::FromUTF8(folder.string());
    // A name other than the one offered, so the file written is the one the dialog returned.
    const fs::path out = folder / "tile 11.png";
    ModalAnswerer answers;
    wxString offered;
    ConfirmSave(answers, out, &offered);
    EXPECT_TRUE(viewer.SaveShownTile());
    EXPECT_TRUE(answers.AllAnswered());
    EXPECT_EQ(answers.Unexpected(), 0);
    // The name offered for tile 11.
    EXPECT_EQ(offered, "0011.png");

    wxImage saved;
    ASSERT_TRUE(saved.LoadFile(wxString::FromUTF8(out.string()), wxBITMAP_TYPE_PNG));
    const FixtureTile& tile = TwoTiles()[1];
    ASSERT_EQ(saved.GetSize(), wxSize(tile.width, tile.height));
    // The PNG must keep an alpha channel for the transparent pixel.
    ASSERT_TRUE(saved.HasAlpha());
    for (int y = 0; y < tile.height; ++y)
        for (int x = 0; x < tile.width; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            const std::uint8_t index = tile.rowMajor[static_cast<std::size_t>(y) * tile.width + x];
            if (index == quarvo::kTransparentIndex) {
                EXPECT_EQ(saved.GetAlpha(x, y), 0);
                continue;
            }
            EXPECT_EQ(saved.GetAlpha(x, y), 255);
            EXPECT_EQ(Pixel(saved, x, y), Html(wxColour(colours[index].r, colours[index].g, colours[index].b)));
        }
    // Removed so that later runs do not see the file already there.
    fs::remove(out);
}

// The name offered is the tool's name for the same tile, negative numbers
// included.
TEST_F(ViewerTest, SaveAsPngOffersTheToolsTileName) {
    const fs::path folder = fs::path(TestHome()) / "named";
    fs::create_directories(folder);
    // The offered name is that of the first tile, since the first tile is selected at opening.
    for (std::int32_t first : {-1, -12345, 7}) {
        SCOPED_TRACE(first);
        auto& viewer = Show<CArtViewerFrame>(BuiltInViewerKind::Art, Entry("N.ART", ArtBytes(first, TwoTiles())));
        // Set for each viewer, so that ConfirmSave's folder check holds.
        ArtPngFolder() = wxString::FromUTF8(folder.string());
        ModalAnswerer answers;
        wxString offered;
        ConfirmSave(answers, folder / "t.png", &offered);
        EXPECT_TRUE(viewer.SaveShownTile());
        EXPECT_EQ(offered, wxString::FromUTF8(quarvo::ArtTileFileName(first)));
    }
    // A negative number keeps its sign before four digits.
    EXPECT_EQ(quarvo::ArtTileFileName(-1), "-0001.png");
}

TEST_F(ViewerTest, FailedPngSaveIsReported) {
    auto& viewer = Show<CArtViewerFrame>(BuiltInViewerKind::Art, Entry("TILES.ART", ArtBytes(10, TwoTiles())));
    // A folder where the file would go: no one can write over it.
    ArtPngFolder() = wxString::FromUTF8(TestHome());
    const fs::path blocked = fs::path(TestHome()) / "blocked.png";
    // A folder with the target's name, so writing the file there fails.
    fs::create_directories(blocked);
    ModalAnswerer answers;
    ConfirmSave(answers, blocked);
    // The second answer is for the error box that follows the failed save.
    answers.Return(wxID_OK);  // the error box
    EXPECT_FALSE(viewer.SaveShownTile());
    EXPECT_TRUE(answers.AllAnswered());
    ASSERT_FALSE(answers.SeenDialogs().empty());
    const auto& box = answers.SeenDialogs().back();
    EXPECT_EQ(box.title, "Quarvo");
    EXPECT_TRUE(box.message.Contains("could not be saved")) << box.message;
    EXPECT_TRUE(box.style & wxICON_ERROR);
    // The failed save must leave the folder in place.
    EXPECT_TRUE(fs::is_directory(blocked));
    fs::remove(blocked);
}

// ---------------------------------------------------------------- palette tables

// PALETTE.DAT's palette, shade tables and translucency table, each entry in
// the colour of the index it holds, with the entry under the pointer told.
TEST_F(ViewerTest, PaletteTablesViewerDrawsEveryTable) {
    const Bytes paletteBytes = PaletteBytes();
    // The sample tables are built from the same 768 palette bytes the test compares against.
    const quarvo::sample::Bytes raw(paletteBytes.begin(), paletteBytes.end());
    const quarvo::sample::Bytes dat = quarvo::sample::SamplePaletteTables(raw);
    const quarvo::Palette colours = FixturePalette();
    auto& viewer = Show<CPaletteTablesViewerFrame>(BuiltInViewerKind::PaletteTables,
                                                   Entry("PALETTE.DAT", Bytes(dat.begin(), dat.end())));
    EXPECT_EQ(viewer.GetTitle(), "PALETTE.DAT - Quarvo Viewer");
    // The sample data has 37 bytes after the tables, and the summary counts them.
    EXPECT_EQ(viewer.Summary()->GetLabel(),
              "Palette, 32 shade tables, translucency table. 37 bytes after them are not part of the tables.");
    EXPECT_EQ(viewer.Note(), nullptr);
    std::vector<wxString> headings;
    for (wxStaticText* h : viewer.Headings()) headings.push_back(h->GetLabel());
    // One heading for each of the three tables.
    EXPECT_EQ(headings, (std::vector<wxString>{"Palette", "Shade tables (32)", "Translucency table"}));
    ASSERT_EQ(viewer.Pictures().size(), 3u);
    const auto colourOf = [&](int index) {
        const quarvo::Rgb& c = colours[std::size_t(index)];
        return wxColour(c.r, c.g, c.b);
    };
    CTablePicture* palette = viewer.Pictures()[0];
    CTablePicture* shades = viewer.Pictures()[1];
    CTablePicture* blend = viewer.Pictures()[2];
    // The palette picture has 16 entries a row, so entry (5, 2) is index 2 * 16 + 5 = 37.
    EXPECT_EQ(palette->ColourAt(wxPoint(5, 2)), colourOf(37));
    for (int k : {0, 13, 31})
        for (int i : {0, 100, 254}) EXPECT_EQ(shades->ColourAt(wxPoint(i, k)), colourOf(quarvo::sample::SampleShade(raw, k, i)));
    for (int src : {3, 200})
        for (int dst : {0, 77}) EXPECT_EQ(blend->ColourAt(wxPoint(dst, src)), colourOf(quarvo::sample::SampleBlend(raw, src, dst)));
    const int shaded = quarvo::sample::SampleShade(raw, 4, 17);
    // The description gives the table and index, then the index it maps to and that index's
    // colour.
    EXPECT_EQ(shades->Describe(wxPoint(17, 4)),
              wxString::Format("Shade 4, index 17: colour %d, R %d G %d B %d", shaded, colours[std::size_t(shaded)].r,
                               colours[std::size_t(shaded)].g, colours[std::size_t(shaded)].b));

    // The pointer over an entry: the status line names it.
    const wxPoint entryAt = shades->ClientToScreen(wxPoint(17 * 2 + 1, 4 * 6 + 3));
    EXPECT_EQ(shades->EntryAt(shades->ScreenToClient(entryAt)), wxPoint(17, 4));
    viewer.Raise();
    wxUIActionSimulator mouse;
    mouse.MouseMove(entryAt);
    EXPECT_TRUE(PumpUntil([&] { return viewer.GetStatusBar()->GetStatusText() == shades->Describe(wxPoint(17, 4)); }))
        << viewer.GetStatusBar()->GetStatusText();
}

// LOOKUP.DAT's remaps in the group's palette and its five palettes; damage
// in either file is told over what could be read.
TEST_F(ViewerTest, PaletteTablesViewerShowsLookupAndDamage) {
    const Bytes paletteBytes = PaletteBytes();
    const quarvo::sample::Bytes raw(paletteBytes.begin(), paletteBytes.end());
    const quarvo::sample::Bytes lookup = quarvo::sample::SampleLookupTables(raw);
    const quarvo::Palette colours = FixturePalette();
    auto& viewer = Show<CPaletteTablesViewerFrame>(
        BuiltInViewerKind::PaletteTables, Entry("LOOKUP.DAT", Bytes(lookup.begin(), lookup.end()), false, GroupPaletteOf(false)));
    // Six remaps and five palettes are read from the sample.
    EXPECT_EQ(viewer.Summary()->GetLabel(), "6 colour remaps, 5 palettes.");
    ASSERT_EQ(viewer.Pictures().size(), 2u);
    for (int r = 0; r < quarvo::sample::kSampleRemaps; ++r) {
        const int to = quarvo::sample::SampleRemap(r, 40);
        const quarvo::Rgb& c = colours[std::size_t(to)];
        // Each remap row shows, at each column, the palette colour of the index it maps to.
        EXPECT_EQ(viewer.Pictures()[0]->ColourAt(wxPoint(40, r)), wxColour(c.r, c.g, c.b)) << r;
    }
    // The description of row 5 begins "Remap 6 (palette -2)".
    EXPECT_EQ(viewer.Pictures()[0]->Describe(wxPoint(40, 5)).BeforeFirst(','), "Remap 6 (palette -2)");
    // The palette at index 1 of the sample's lookup palettes, drawn in row 1 of the second
    // picture.
    const quarvo::Palette night = *quarvo::ParsePalette(quarvo::sample::SampleLookupPalette(raw, 1));
    EXPECT_EQ(viewer.Pictures()[1]->ColourAt(wxPoint(99, 1)), wxColour(night[99].r, night[99].g, night[99].b));

    // Cut inside the third palette; and PALETTE.DAT cut inside its shades.
    const Bytes cut(lookup.begin(), lookup.end() - 768 * 2 - 500);
    // The lower-case name still selects the tables viewer. With no group palette, the remaps fall
    // back to grey.
    auto& damaged = Show<CPaletteTablesViewerFrame>(BuiltInViewerKind::PaletteTables, Entry("lookup.dat", cut));
    EXPECT_EQ(damaged.Summary()->GetLabel(),
              "6 colour remaps, 2 palettes. No PALETTE.DAT: the remaps are shown in shades of grey.");
    ASSERT_NE(damaged.Note(), nullptr);
    EXPECT_EQ(damaged.Note()->GetLabel(), "Damaged: it ends before its fifth palette.");
    Bytes shortTables = PaletteBytes();
    // Appends the bytes 32 and 0 after the palette, then three 256-byte shade tables and 9 bytes
    // of a fourth, all 1.
    shortTables.insert(shortTables.end(), {32, 0});
    shortTables.resize(shortTables.size() + 3 * 256 + 9, 1);
    auto& palette = Show<CPaletteTablesViewerFrame>(BuiltInViewerKind::PaletteTables, Entry("PALETTE.DAT", shortTables));
    ASSERT_NE(palette.Note(), nullptr);
    EXPECT_EQ(palette.Note()->GetLabel(), "Damaged: it ends inside its shade tables.");
    EXPECT_EQ(palette.Pictures().size(), 2u);  // the palette and the three shade tables read
    // Three shade rows, each 6 pixels high.
    EXPECT_EQ(palette.Pictures()[1]->GetMinSize().y, 3 * 6);
}

// ---------------------------------------------------------------- hex

TEST(HexRows, RowsShowOffsetHexAndWindows1252Text) {
    // Sixteen bytes, one full row, covering ASCII, control bytes, DEL, 1252 characters and 0xFF.
    const Bytes full = {'Q', 'u', 'a', 'r', 0x00, 0x1F, 0x7F, 0x80, 0x81, 0x9D, 0xA0, 0xE9, 0xFF, ' ', '~', '.'};
    // An 8-digit offset, two groups of eight hex bytes with an extra space between them, then the
    // text. Control bytes and bytes 1252 leaves without a character show as '.', and 0xA0 as a
    // no-break space.
    EXPECT_EQ(HexRowText(0x1230, full, 8),
              wxString::FromUTF8("00001230  51 75 61 72 00 1F 7F 80  81 9D A0 E9 FF 20 7E 2E  Quar...\xE2\x82\xAC..\xC2\xA0\xC3\xA9\xC3\xBF ~."));
    // A short last row keeps the text in its column.
    EXPECT_EQ(HexRowText(0x10, Bytes{'h', 'i'}, 9),
              "000000010  68 69" + wxString(' ', 3 * 14 + 1 + 1 + 1) + "hi");
    // Eight digits up to and including 0x100000000, nine from 0x100000001.
    EXPECT_EQ(HexOffsetDigits(0), 8);
    EXPECT_EQ(HexOffsetDigits(0x100000000LL), 8);
    EXPECT_EQ(HexOffsetDigits(0x100000001LL), 9);

    // Hex offsets may have 0x or $ before them, spaces around them and either case. Empty text, a
    // bare prefix, non-hex digits, a sign or a space inside are rejected.
    const struct { const char* text; std::optional<std::int64_t> offset; } offsets[] = {
        {"1A2b", 0x1A2B}, {" 0x10 ", 16}, {"$ff", 255}, {"0", 0}, {"", std::nullopt}, {"0x", std::nullopt},
        {"12g", std::nullopt}, {"-5", std::nullopt}, {"1 2", std::nullopt},
    };
    for (const auto& c : offsets) EXPECT_EQ(ParseHexOffset(c.text), c.offset) << c.text;
    // Bytes are pairs of hex digits, with spaces allowed between pairs. A split pair, an odd digit
    // count, non-hex digits or blank text are rejected.
    const struct { const char* text; std::optional<Bytes> bytes; } patterns[] = {
        {"4D 5a", Bytes{0x4D, 0x5A}}, {"4d5A00", Bytes{0x4D, 0x5A, 0x00}}, {" ff ", Bytes{0xFF}},
        {"4 D", std::nullopt}, {"4D5", std::nullopt}, {"zz", std::nullopt}, {"  ", std::nullopt},
    };
    for (const auto& c : patterns) EXPECT_EQ(ParseHexBytes(c.text), c.bytes) << c.text;
}

// The keys of the hex viewer on its real window: Ctrl+G asks for an offset
// and marks it, Ctrl+F finds text or bytes forward, F3 the next one, Escape
// closes; an entry that the file cuts short shows what it holds and says so.
TEST_F(ViewerTest, HexViewerGoesToOffsetsAndFindsBytes) {
    const fs::path file = fs::path(TestHome()) / "HEX.GRP";
    // The entry starts after 100 zero bytes of the group file.
    std::string content(100, '\0');
    for (int i = 0; i < 4000; ++i) content += static_cast<char>(i * 7 % 251);
    // "MARK" at entry offsets 1000 and 3000, 0x3E8 and 0xBB8.
    content.replace(100 + 1000, 4, "MARK");
    content.replace(100 + 3000, 4, "MARK");
    {
        std::ofstream out(file, std::ios::binary);
        out << content;
    }
    ViewedEntry entry;
    entry.displayName = "DEMO1.DMO";
    entry.groupPath = file.string();
    // A size of 5000 at offset 100, while the file holds 4000 bytes after that offset.
    entry.location = {5000, 100};  // the file holds 4,000 of its 5,000 bytes
    auto& viewer = Show<CHexViewerFrame>(BuiltInViewerKind::Hex, std::move(entry));
    ASSERT_NE(viewer.Note(), nullptr);
    EXPECT_EQ(viewer.Note()->GetLabel(), "The group file holds 4,000 of the entry's 5,000 bytes: those are shown.");
    // 4000 bytes at 16 a row make 250 rows.
    EXPECT_EQ(viewer.Rows()->GetRowCount(), 250u);
    // Row 62 starts at 62 * 16 = 992, 0x3E0.
    EXPECT_TRUE(viewer.Rows()->RowText(62).StartsWith("000003E0  "));

    // Returns the first child of the dialog with the type of found. Otherwise it returns found,
    // the null pointer it was given.
    const auto findIn = [](wxDialog* d, auto* found) {
        for (wxWindow* child : d->GetChildren())
            if (auto* typed = dynamic_cast<decltype(found)>(child)) return typed;
        return found;
    };
    // Raises the viewer and focuses its rows, then sends the key once the focus is inside the
    // viewer.
    const auto press = [&](int key, int modifiers) {
        viewer.Raise();
        viewer.Rows()->SetFocus();
        PumpUntil([&] { return wxGetTopLevelParent(wxWindow::FindFocus()) == &viewer; });
        wxUIActionSimulator keys;
        keys.Char(key, modifiers);
    };
    {
        ModalAnswerer answers;
        wxString title;
        answers.Inspect([&](wxDialog* d) {
            title = d->GetTitle();
            // 0xBB8 is 3000, the second "MARK".
            findIn(d, static_cast<wxTextCtrl*>(nullptr))->SetValue("0xBB8");
        }, wxID_OK);
        press('G', wxMOD_CONTROL);
        EXPECT_TRUE(PumpUntil([&] { return answers.AllAnswered() && viewer.Rows()->MarkOffset() == 3000; }));
        EXPECT_EQ(title, "Go to Offset");
    }
    {
        ModalAnswerer answers;
        answers.Inspect([&](wxDialog* d) { findIn(d, static_cast<wxTextCtrl*>(nullptr))->SetValue("MARK"); }, wxID_OK);
        // The search goes forward from the current position, so it starts at 0 to reach the first
        // "MARK" at 1000.
        viewer.GoTo(0);
        press('F', wxMOD_CONTROL);
        EXPECT_TRUE(PumpUntil([&] {
            wxTheApp->ProcessIdle();
            // The search runs at idle time, so each check processes idle time first.
            return answers.AllAnswered() && !viewer.Searching() && viewer.Rows()->MarkOffset() == 1000;
        })) << viewer.GetStatusBar()->GetStatusText();
        EXPECT_EQ(viewer.Rows()->MarkLength(), 4);
    }
    // F3 searches again past the mark at 1000 and finds 3000.
    press(WXK_F3, wxMOD_NONE);
    EXPECT_TRUE(PumpUntil([&] {
        wxTheApp->ProcessIdle();
        return !viewer.Searching() && viewer.Rows()->MarkOffset() == 3000;
    }));
    press(WXK_F3, wxMOD_NONE);
    EXPECT_TRUE(PumpUntil([&] {
        wxTheApp->ProcessIdle();
        // With no match after 3000, the status line gives the offset the search started from, 3000
        // + 1 = 0xBB9.
        return !viewer.Searching() && viewer.GetStatusBar()->GetStatusText() == "Not found after offset BB9.";
    })) << viewer.GetStatusBar()->GetStatusText();
    // A failed search leaves the mark where it was.
    EXPECT_EQ(viewer.Rows()->MarkOffset(), 3000);
    {
        // Hex bytes: 4D 41 52 4B is "MARK".
        ModalAnswerer answers;
        answers.Inspect([&](wxDialog* d) {
            findIn(d, static_cast<wxTextCtrl*>(nullptr))->SetValue("4d 41 52 4b");
            // The second choice of the radio box makes the text read as hex bytes.
            findIn(d, static_cast<wxRadioBox*>(nullptr))->SetSelection(1);
        }, wxID_OK);
        // Starting at 2000, the next match is at 3000.
        viewer.GoTo(2000);
        press('F', wxMOD_CONTROL);
        EXPECT_TRUE(PumpUntil([&] {
            wxTheApp->ProcessIdle();
            return answers.AllAnswered() && !viewer.Searching() && viewer.Rows()->MarkOffset() == 3000;
        })) << viewer.GetStatusBar()->GetStatusText();
    }
    // A weak reference taken before Escape, since the viewer reference dangles once the frame is
    // deleted.
    wxWeakRef<wxFrame> frame = &viewer;
    press(WXK_ESCAPE, wxMOD_NONE);
    EXPECT_TRUE(PumpWithIdle([&] { return !frame; })) << "still open";
}

}  // namespace
