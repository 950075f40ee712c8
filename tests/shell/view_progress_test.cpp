// The progress bar as the screen shows it: after an extraction it is drawn
// where the last chunk put it, at once, without waiting for the event loop.
#include "view_test_fixture.h"

#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/imagpng.h>

#include <cstdlib>

namespace {

// For each column of the bar, its pixels as the screen has them, top to
// bottom: the X server's own picture, taken with the tool the screenshots use.
std::vector<std::vector<wxColour>> GaugeRow(wxWindow& gauge) {
    const wxRect r = gauge.GetScreenRect();
    const fs::path file = fs::path(TestHome()) / "bar.png";
    const std::string command = "import -window root -crop " + std::to_string(r.width) + "x" +
                                std::to_string(r.height) + "+" + std::to_string(r.x) + "+" +
                                std::to_string(r.y) + " +repage '" + file.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    wxImage image;
    EXPECT_TRUE(image.LoadFile(wxString::FromUTF8(file.string()), wxBITMAP_TYPE_PNG));
    std::vector<std::vector<wxColour>> columns(image.IsOk() ? image.GetWidth() : 0);
    for (std::size_t x = 0; x < columns.size(); ++x)
        for (int y = 0; y < image.GetHeight(); ++y)
            columns[x].emplace_back(image.GetRed(int(x), y), image.GetGreen(int(x), y), image.GetBlue(int(x), y));
    return columns;
}

bool Differ(const wxColour& a, const wxColour& b) {
    return std::abs(a.Red() - b.Red()) + std::abs(a.Green() - b.Green()) + std::abs(a.Blue() - b.Blue()) > 60;
}

// The share of the columns that are drawn otherwise than the empty bar.
double FilledShare(const std::vector<std::vector<wxColour>>& empty,
                   const std::vector<std::vector<wxColour>>& now) {
    int changed = 0;
    for (std::size_t x = 0; x < now.size(); ++x)
        for (std::size_t y = 0; y < now[x].size(); ++y)
            if (Differ(empty[x][y], now[x][y])) {
                ++changed;
                break;
            }
    return now.empty() ? 0.0 : double(changed) / double(now.size());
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

    Select(Node("Art Files (.ART)", "BIG.ART"));
    PumpUntil([] { return false; }, 300);  // everything drawn at rest
    const auto empty = GaugeRow(gauge);

    ASSERT_EQ(gauge.GetValue(), 0);

    const struct { const char* entry; int percent; } cases[] = {
        {"BIG.ART", 100},
        {"CUT.ART", 40},  // a short read leaves the bar at its last whole chunk
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        Select(Node("Art Files (.ART)", c.entry));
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
        // Straight away: no event has been handled since the last chunk.
        const double share = FilledShare(empty, GaugeRow(gauge));
        EXPECT_NEAR(share, c.percent / 100.0, 0.12) << "drawn share " << share;

    }
}

}  // namespace
