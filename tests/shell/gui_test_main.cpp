// Entry point of the desktop tests: a temporary HOME and XDG folders, so no
// test touches the user's settings, and a running wx application.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>

#include <cstdio>

#include "gui_test_support.h"

namespace {

class TestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    MakeTemporaryHome();
    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "cannot start the window system (is DISPLAY set?)\n");
        return 1;
    }
    FailTestsOnWxAssert();
    // A loop object for the whole run, so CallAfter and pending events work
    // outside modal loops too.
    wxEventLoop loop;
    wxEventLoopBase::SetActive(&loop);
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    RemoveTemporaryHome();
    return result;
}
