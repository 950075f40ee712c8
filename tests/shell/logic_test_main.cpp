// Entry point of the desktop program's logic tests: wx's base library only,
// no window system, so they run without a display and beside the GUI tests.
// A temporary HOME and XDG folders keep them off the user's settings.
#include <gtest/gtest.h>
#include <wx/init.h>

#include <cstdio>

#include "gui_test_support.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    MakeTemporaryHome();
    int result = 1;
    {
        wxInitializer wx(argc, argv);
        if (!wx.IsOk()) {
            std::fprintf(stderr, "cannot initialise wx\n");
        } else {
            FailTestsOnWxAssert();
            result = RUN_ALL_TESTS();
        }
    }
    RemoveTemporaryHome();
    return result;
}
