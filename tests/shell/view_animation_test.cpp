// The sample group's animation opened from the tree as the user does it:
// Enter on LOGO.ANM with the settings as they come opens the animation
// viewer, playing the file's frames.
#include <wx/uiaction.h>

#include "sample_animation.h"
#include "view_test_fixture.h"
#include "viewers/animation_viewer.h"

namespace {

TEST_F(ViewTest, EnterOnAnAnimationPlaysItInTheBuiltInViewer) {
    ::setenv("GSETTINGS_BACKEND", "memory", 1);
    ASSERT_EQ(Open(QUARVO_SAMPLE_GROUP), CQuarvoDoc::OpenResult::Loaded);
    const GroupTreeNode category = Node("Animation Files (.ANM)");
    Tree().Expand(category.category);
    frame_->Raise();
    FocusTree();
    Select(Node("Animation Files (.ANM)", "LOGO.ANM"));
    wxUIActionSimulator().Char(WXK_RETURN);
    CAnimationViewerFrame* viewer = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* found = dynamic_cast<CAnimationViewerFrame*>(w)) viewer = found;
        return viewer && viewer->ShownFrame() >= 0;
    }));
    EXPECT_EQ(viewer->GetTitle(), "LOGO.ANM - Quarvo Viewer");
    const quarvo::sample::SampleAnimation sample = quarvo::sample::MakeSampleAnimation();
    EXPECT_EQ(viewer->FrameCount(), static_cast<std::int64_t>(sample.frames.size()));
    EXPECT_TRUE(viewer->Playing());
    EXPECT_EQ(viewer->ShownPicture(), sample.frames[static_cast<std::size_t>(viewer->ShownFrame())]);
    viewer->Close();
}

}  // namespace
