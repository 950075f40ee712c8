// Command routing: view first, then frame, then application, and a command
// whose update handler disables it never runs.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/panel.h>

#include <string>
#include <vector>

#include "framework/command_routing.h"
#include "modal_answerer.h"

namespace {

// Each id exercises one routing case. Its number shows up in the recorded strings, e.g.
// "view:104".
constexpr int kViewCommand = 101, kFrameCommand = 102, kAppCommand = 103, kSharedCommand = 104,
              kDisabledByView = 105, kDisabledByApp = 106, kUnhandled = 107;

// The application's handlers are plain functions so TearDown can unbind them by pointer. They
// reach the fixture's log through this pointer, which is set in SetUp and cleared in TearDown.
std::vector<std::string>* g_ran = nullptr;

void AppRecord(wxCommandEvent& e) { g_ran->push_back("app:" + std::to_string(e.GetId())); }
void DisableInApp(wxUpdateUIEvent& e) { e.Enable(false); }

// A CRoutingFrame gets a panel as its command view. Menu handlers on the view, the frame and the
// application each append "who:id" to ran, so the log shows which target took a command.
struct Routing : testing::Test {
    void SetUp() override {
        frame = new CRoutingFrame(nullptr, wxID_ANY, "routing");
        view = new wxPanel(frame);
        frame->SetCommandView(view);
        auto record = [this](const char* who) {
            return [this, who](wxCommandEvent& e) { ran.push_back(who + std::to_string(e.GetId())); };
        };
        view->Bind(wxEVT_MENU, record("view:"), kViewCommand);
        view->Bind(wxEVT_MENU, record("view:"), kSharedCommand);
        view->Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(false); }, kDisabledByView);
        frame->Bind(wxEVT_MENU, record("frame:"), kFrameCommand);
        frame->Bind(wxEVT_MENU, record("frame:"), kSharedCommand);
        frame->Bind(wxEVT_MENU, record("frame:"), kDisabledByView);
        g_ran = &ran;
        // Bindings on wxTheApp outlive the fixture and would reach later tests, hence the matching
        // Unbind calls in TearDown.
        for (int id : {kAppCommand, kSharedCommand, kDisabledByApp}) wxTheApp->Bind(wxEVT_MENU, &AppRecord, id);
        wxTheApp->Bind(wxEVT_UPDATE_UI, &DisableInApp, kDisabledByApp);
    }
    void TearDown() override {
        for (int id : {kAppCommand, kSharedCommand, kDisabledByApp}) wxTheApp->Unbind(wxEVT_MENU, &AppRecord, id);
        wxTheApp->Unbind(wxEVT_UPDATE_UI, &DisableInApp, kDisabledByApp);
        g_ran = nullptr;
        frame->Destroy();
        // Destroy does not delete a top-level window at once, so the event loop is pumped, with a
        // limit of 2000, until no top-level window remains.
        EXPECT_TRUE(PumpUntil([] { return wxTopLevelWindows.empty(); }, 2000)) << "a window was left";
    }

    // Sends a command as a menu or an accelerator does.
    void Command(int id) {
        // The event goes to the frame's handler, not the view's, so reaching the view depends on
        // the frame's routing.
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(event);
    }

    CRoutingFrame* frame = nullptr;
    wxPanel* view = nullptr;
    std::vector<std::string> ran;
};

}  // namespace

// The log is cleared before each command, so a row's list holds exactly what ran for it.
// kUnhandled expects nothing, and the shared id shows the view ending the search before the frame
// and application.
TEST_F(Routing, EachCommandRunsOnceAtTheFirstTargetThatTakesIt) {
    struct Case {
        int id;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {kViewCommand, {"view:101"}},
        {kFrameCommand, {"frame:102"}},
        {kAppCommand, {"app:103"}},
        // Handled by view, frame and application alike: the view wins.
        {kSharedCommand, {"view:104"}},
        {kUnhandled, {}},
    };
    for (const auto& c : cases) {
        ran.clear();
        Command(c.id);
        EXPECT_EQ(ran, c.expected) << c.id;
    }
}

// The frame has a menu handler for kDisabledByView and the application one for kDisabledByApp. Yet
// once an update handler disables either id, sending it must run nothing. Ids with no update
// handler, even unhandled ones, count as enabled.
TEST_F(Routing, DisabledCommandsAreDropped) {
    EXPECT_FALSE(frame->IsCommandEnabled(kDisabledByView));
    EXPECT_FALSE(frame->IsCommandEnabled(kDisabledByApp));
    EXPECT_TRUE(frame->IsCommandEnabled(kFrameCommand));
    EXPECT_TRUE(frame->IsCommandEnabled(kUnhandled));
    ran.clear();
    Command(kDisabledByView);  // the frame's handler must not run
    Command(kDisabledByApp);   // nor the application's
    EXPECT_TRUE(ran.empty()) << ran.front();
}

// The frame's update handler would enable the command. It is never asked, because the view answers
// first and disables it.
TEST_F(Routing, UpdateRequestsReachTheViewFirst) {
    bool frameAsked = false;
    frame->Bind(wxEVT_UPDATE_UI, [&](wxUpdateUIEvent& e) { frameAsked = true; e.Enable(true); },
                kDisabledByView);
    EXPECT_FALSE(frame->IsCommandEnabled(kDisabledByView));
    EXPECT_FALSE(frameAsked);
}
