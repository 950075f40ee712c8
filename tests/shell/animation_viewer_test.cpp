// The animation viewer on real windows: it plays the sample animation at its
// frame rate, Space, Left and Right and the slider move through the frames
// the generator drew, a frame is saved as PNG through the Save dialog, the
// picture keeps its shape, and damaged or foreign bytes get a note.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/slider.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "modal_answerer.h"
#include "sample_animation.h"
#include "viewers/animation_viewer.h"
#include "viewers/builtin_viewer.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

const quarvo::sample::SampleAnimation& Sample() {
    static const quarvo::sample::SampleAnimation sample = quarvo::sample::MakeSampleAnimation();
    return sample;
}

class AnimationViewerTest : public testing::Test {
protected:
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

    CAnimationViewerFrame& Show(Bytes bytes, const char* name = "LOGO.ANM") {
        ViewedEntry entry;
        entry.displayName = name;
        entry.bytes = std::move(bytes);
        wxFrame* frame = ShowBuiltInViewer(nullptr, BuiltInViewerFor("ANM", name), std::move(entry));
        frames_.emplace_back(frame);
        EXPECT_TRUE(PumpUntil([frame] { return frame->IsShownOnScreen(); }));
        auto* viewer = dynamic_cast<CAnimationViewerFrame*>(frame);
        if (!viewer) throw std::runtime_error("not the animation viewer");
        return *viewer;
    }

    // Waits for frame `frame` to be on screen and checks it is the generator's picture.
    static void ExpectShown(CAnimationViewerFrame& viewer, std::int64_t frame) {
        ASSERT_TRUE(PumpUntil([&] { return viewer.ShownFrame() == frame; })) << "still " << viewer.ShownFrame();
        EXPECT_EQ(viewer.ShownPicture(), Sample().frames[static_cast<std::size_t>(frame)]);
        EXPECT_EQ(viewer.FrameLabel(), wxString::Format("frame %d / 8", static_cast<int>(frame + 1)));
        EXPECT_EQ(viewer.Slider()->GetValue(), frame + 1);
    }

    static void Press(CAnimationViewerFrame& viewer, int key) {
        viewer.Raise();
        ASSERT_TRUE(PumpUntil([&] { return wxGetTopLevelParent(wxWindow::FindFocus()) == &viewer; }));
        wxUIActionSimulator keys;
        keys.Char(key);
    }

    std::vector<wxWeakRef<wxFrame>> frames_;
};

TEST_F(AnimationViewerTest, PlaysAndStepsThroughTheGeneratorsFrames) {
    auto& viewer = Show(Sample().file);
    EXPECT_EQ(viewer.GetTitle(), "LOGO.ANM - Quarvo Viewer");
    EXPECT_EQ(viewer.FrameCount(), 8);
    EXPECT_EQ(viewer.FrameInterval(), 1000 / Sample().framesPerSecond);
    EXPECT_TRUE(viewer.Notes().StartsWith("320 x 200, 8 frames. 8 frames a second.")) << viewer.Notes();

    // It plays from the first frame on, round the end and through the loop-back record.
    EXPECT_TRUE(viewer.Playing());
    EXPECT_EQ(viewer.PlayButton()->GetLabel(), "&Pause");
    std::vector<std::int64_t> seen;
    ASSERT_TRUE(PumpUntil([&] {
        if (seen.empty() || seen.back() != viewer.ShownFrame()) {
            seen.push_back(viewer.ShownFrame());
            if (viewer.ShownFrame() >= 0) {
                EXPECT_EQ(viewer.ShownPicture(), Sample().frames[static_cast<std::size_t>(viewer.ShownFrame())]);
            }
        }
        return seen.size() > 10;
    }, 10000));
    for (std::size_t i = 2; i < seen.size(); ++i) EXPECT_EQ(seen[i], (seen[i - 1] + 1) % 8) << i;

    // Space pauses; Right and Left step, round the ends.
    Press(viewer, WXK_SPACE);
    ASSERT_TRUE(PumpUntil([&] { return !viewer.Playing(); }));
    EXPECT_EQ(viewer.PlayButton()->GetLabel(), "&Play");
    viewer.GoTo(6);
    ExpectShown(viewer, 6);
    Press(viewer, WXK_RIGHT);
    ExpectShown(viewer, 7);
    Press(viewer, WXK_RIGHT);
    ExpectShown(viewer, 0);
    Press(viewer, WXK_LEFT);
    ExpectShown(viewer, 7);
    // Backwards and forwards in any order: each frame as drawn.
    for (const std::int64_t frame : {3, 2, 5, 1}) {
        viewer.GoTo(7);
        ExpectShown(viewer, 7);
        Press(viewer, WXK_LEFT);
        ExpectShown(viewer, 6);
        viewer.GoTo(frame);
        ExpectShown(viewer, frame);
    }
    EXPECT_FALSE(viewer.Playing());
    Press(viewer, WXK_SPACE);
    ASSERT_TRUE(PumpUntil([&] { return viewer.Playing(); }));

    // The slider as the user moves it: playing stops on the frame chosen.
    viewer.Slider()->SetValue(4);
    wxCommandEvent moved(wxEVT_SLIDER, viewer.Slider()->GetId());
    moved.SetEventObject(viewer.Slider());
    moved.SetInt(4);
    viewer.Slider()->ProcessWindowEvent(moved);
    EXPECT_FALSE(viewer.Playing());
    ExpectShown(viewer, 3);

    // Escape closes it, the decoding thread with it.
    wxWeakRef<wxFrame> window = &viewer;
    Press(viewer, WXK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&] {
        wxTheApp->ProcessIdle();
        return !window;
    }));
}

TEST_F(AnimationViewerTest, SaveFrameAsPngWritesTheFrameShown) {
    auto& viewer = Show(Sample().file);
    viewer.GoTo(4);
    ASSERT_TRUE(PumpUntil([&] { return viewer.ShownFrame() == 4; }));
    const fs::path folder = fs::path(TestHome()) / "frames";
    fs::create_directories(folder);
    AnimationPngFolder() = wxString::FromUTF8(folder.string());
    const fs::path out = folder / "five.png";
    wxString offered;
    {
        ModalAnswerer answers;
        PassFileDialog(answers);
        answers.Interact([&](wxDialog* dialog) {
            auto* save = dynamic_cast<wxFileDialog*>(dialog);
            ASSERT_NE(save, nullptr);
            EXPECT_TRUE(save->HasFlag(wxFD_OVERWRITE_PROMPT));
            offered = save->GetFilename();
            save->SetFilename("five.png");
            save->EndModal(wxID_OK);
        });
        EXPECT_TRUE(viewer.SaveShownFrame());
        EXPECT_TRUE(answers.AllAnswered());
    }
    EXPECT_EQ(offered, "0005.png");

    wxImage saved;
    ASSERT_TRUE(saved.LoadFile(wxString::FromUTF8(out.string()), wxBITMAP_TYPE_PNG));
    ASSERT_EQ(saved.GetSize(), wxSize(320, 200));
    const Bytes& frame = Sample().frames[4];
    int wrong = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            const auto& c = Sample().palette[frame[static_cast<std::size_t>(y) * 320 + x]];
            if (saved.GetRed(x, y) != c[0] || saved.GetGreen(x, y) != c[1] || saved.GetBlue(x, y) != c[2]) ++wrong;
        }
    EXPECT_EQ(wrong, 0);

    // A folder in the way: the box says so and nothing is written.
    const fs::path blocked = folder / "blocked.png";
    fs::create_directories(blocked);
    ModalAnswerer failing;
    PassFileDialog(failing);
    failing.Interact([](wxDialog* dialog) {
        static_cast<wxFileDialog*>(dialog)->SetFilename("blocked.png");
        dialog->EndModal(wxID_OK);
    });
    failing.Return(wxID_OK);
    EXPECT_FALSE(viewer.SaveShownFrame());
    ASSERT_FALSE(failing.SeenDialogs().empty());
    EXPECT_TRUE(failing.AllAnswered());
    const auto& box = failing.SeenDialogs().back();
    EXPECT_TRUE(box.message.StartsWith("Frame 5 could not be saved")) << box.message << "|" << box.title;
    fs::remove_all(folder);
}

// The picture is as large as the window allows, with 320 x 200's shape.
TEST(AnimationPictureRect, KeepsTheShapeAndCentres) {
    const struct { wxSize client; wxRect drawn; } cases[] = {
        {{640, 400}, {0, 0, 640, 400}},
        {{1000, 400}, {180, 0, 640, 400}},
        {{320, 600}, {0, 200, 320, 200}},
        {{0, 0}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(AnimationPictureRect(c.client), c.drawn) << c.client.x << "x" << c.client.y;
}

TEST_F(AnimationViewerTest, ForeignAndDamagedBytesGetANote) {
    {
        auto& viewer = Show(Bytes{'R', 'I', 'F', 'F', 0, 0}, "NOT.ANM");
        EXPECT_EQ(viewer.FrameCount(), 0);
        EXPECT_EQ(viewer.Picture(), nullptr);
        EXPECT_TRUE(viewer.Notes().StartsWith("This entry cannot be shown as an animation: not a large-page"))
            << viewer.Notes();
    }
    {
        // Cut in the middle of the second page: the first frames are whole,
        // the cut ones say so.
        Bytes cut = Sample().file;
        cut.resize(cut.size() - 40000);
        auto& viewer = Show(cut, "CUT.ANM");
        ASSERT_EQ(viewer.FrameCount(), 8);
        viewer.GoTo(0);
        ASSERT_TRUE(PumpUntil([&] { return viewer.ShownFrame() == 0; }));
        EXPECT_TRUE(viewer.Notes().Contains("Damaged animation, record 0")) << viewer.Notes();
        viewer.GoTo(6);
        ASSERT_TRUE(PumpUntil([&] { return viewer.ShownFrame() == 6; }));
    }
}

}  // namespace
