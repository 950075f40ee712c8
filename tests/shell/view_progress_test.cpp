// The progress bar as the screen shows it: after an extraction it is drawn
// where the last chunk put it, at once, without waiting for the event loop.
#include "view_test_fixture.h"

#include <gtk/gtk.h>
#include <wx/filedlg.h>

#include <array>
#include <cstdlib>

namespace {

// The bar's pixels as the X server has them, read from the window the
// gauge draws in, at its place.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::array<int, 3>> pixels;
    const std::array<int, 3>& At(int x, int y) const { return pixels[std::size_t(y * width + x)]; }
};

Picture Grab(wxWindow& gauge) {
    Picture picture;
    GtkWidget* widget = gauge.GetHandle();
    GtkAllocation a;
    gtk_widget_get_allocation(widget, &a);
    GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(gtk_widget_get_window(widget), a.x, a.y, a.width, a.height);
    EXPECT_NE(pixbuf, nullptr);
    if (!pixbuf) return picture;
    picture.width = gdk_pixbuf_get_width(pixbuf);
    picture.height = gdk_pixbuf_get_height(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf), channels = gdk_pixbuf_get_n_channels(pixbuf);
    const guchar* data = gdk_pixbuf_get_pixels(pixbuf);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const guchar* p = data + y * stride + x * channels;
            picture.pixels.push_back({p[0], p[1], p[2]});
        }
    g_object_unref(pixbuf);
    return picture;
}

bool Same(const std::array<int, 3>& a, const std::array<int, 3>& b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) <= 12;
}

// Where the empty and the full bar differ most: the row through the trough,
// and its columns from the first to the last that differ.
struct Trough {
    int row = -1, left = 0, right = -1;
    int Width() const { return right - left + 1; }
};
Trough FindTrough(const Picture& empty, const Picture& full) {
    Trough best;
    int bestCount = 0;
    for (int y = 0; y < empty.height; ++y) {
        int count = 0, left = -1, right = -1;
        for (int x = 0; x < empty.width; ++x)
            if (!Same(empty.At(x, y), full.At(x, y))) {
                ++count;
                if (left < 0) left = x;
                right = x;
            }
        if (count > bestCount) best = {y, left, right}, bestCount = count;
    }
    return best;
}

// The columns of the trough drawn as the full bar draws them, from the left;
// -1 when a column further right is drawn full again (a torn picture).
int FilledColumns(const Picture& now, const Picture& full, const Trough& trough) {
    int filled = 0;
    bool ended = false;
    for (int x = trough.left; x <= trough.right; ++x) {
        const bool isFull = Same(now.At(x, trough.row), full.At(x, trough.row));
        if (isFull && ended) return -1;
        if (isFull) ++filled;
        else ended = true;
    }
    return filled;
}

TEST_F(ViewTest, ProgressBarIsDrawnWhereTheExtractionLeftIt) {
    const std::string data(1234567, 'd');
    ASSERT_EQ(Open(Write("BIG.GRP", GroupBytes({{"BIG.ART", data}, {"CUT.ART", std::string(20000, 'c'), 40000}}))),
              CQuarvoDoc::OpenResult::Loaded);
    const fs::path out = dir_ / "out";
    fs::create_directories(out);
    View().OptionsDialog().m_strDefaultDir = wxString::FromUTF8(out.string());
    View().OptionsDialog().m_bUseDefaultDir = 1;
    auto& gauge = View().Progress();
    EXPECT_EQ(gauge.GetRange(), 100);

    // The two ends, drawn at rest, to tell the trough from the fill.
    Select(Node("Art Files (.ART)", "BIG.ART"));
    ASSERT_EQ(gauge.GetValue(), 0);
    PumpUntil([] { return false; }, 300);
    const Picture empty = Grab(gauge);
    gauge.SetValue(100);
    PumpUntil([] { return false; }, 300);
    const Picture full = Grab(gauge);
    const Trough trough = FindTrough(empty, full);
    ASSERT_GE(trough.row, 0) << "the full bar looks like the empty one";
    ASSERT_GT(trough.Width(), gauge.GetSize().x / 2);

    const struct { const char* entry; int percent; } cases[] = {
        {"BIG.ART", 100},
        {"CUT.ART", 40},  // a short read leaves the bar at its last whole chunk
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        Select(Node("Art Files (.ART)"));
        Select(Node("Art Files (.ART)", c.entry));  // back to 0, drawn at rest
        PumpUntil([] { return false; }, 300);
        EXPECT_EQ(FilledColumns(Grab(gauge), full, trough), 0);
        ModalAnswerer answers;
        PassFileDialog(answers);
        answers.Interact([&](wxDialog* dialog) {
            dialog->EndModal(wxID_OK);  // the name offered, in the default folder
        });
        if (c.percent < 100) answers.Return(wxID_OK);  // the short read's warning
        View().OnExtractFile();
        ASSERT_TRUE(answers.AllAnswered());
        EXPECT_TRUE(fs::exists(out / c.entry));
        ASSERT_EQ(gauge.GetValue(), c.percent);
        // Straight away: no event has been handled since the last chunk. The
        // fill ends within a pixel or two (its rounded end) of its place.
        const int filled = FilledColumns(Grab(gauge), full, trough);
        const int expected = trough.Width() * c.percent / 100;
        EXPECT_NEAR(filled, expected, 2) << "of " << trough.Width() << " columns";
    }
}

}  // namespace
