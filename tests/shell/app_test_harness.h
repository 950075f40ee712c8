#pragma once
// Tests of the program's own application object. wx starts once per
// process, so each run starts CQuarvoApp with its command line in a child
// process of its own, with the HOME and XDG folders of the test. Checks made
// inside the run fail the test from the child; what the program leaves in
// its settings file is read in the parent after the child has ended.

#include <gtest/gtest.h>
#include <wx/string.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "modal_answerer.h"

class CMainFrame;
class CQuarvoApp;

namespace fs = std::filesystem;

// The program as a test sees it inside the run.
class RunningApp {
public:
    explicit RunningApp(bool started) : started_(started) {}

    // Whether start-up left the program running its event loop; false when
    // it ended the program (a failure, or a command that only does its job).
    bool Started() const { return started_; }
    CQuarvoApp& App();
    CMainFrame* Frame();

    // Lets the event loop handle what is waiting, the events posted at
    // start-up and the window system's answers (the frame's map) included.
    void Settle();
    // Runs the loop until the closed frame is gone; false on a timeout.
    bool WaitClosed();
    // A command as the menu sends it to the frame.
    void Command(int resourceId);
    // The recent-file list, newest first.
    std::vector<std::string> RecentFiles();
    // The tree as "Category/Entry" lines, in the order shown.
    std::vector<std::string> TreeTexts();
    wxString Title();

private:
    bool started_;
};

using Settings = std::map<std::string, std::map<std::string, std::string>>;

class AppTest : public testing::Test {
protected:
    void SetUp() override;

    // A group file in the test's folder with entries of the given names.
    fs::path WriteGroup(const std::string& name, const std::vector<std::string>& entries);
    fs::path Path(const std::string& name) const { return home_ / "files" / name; }
    // Replaces the settings file with `text` (the file's own format).
    void WriteSettings(const std::string& text);
    // The settings file as the program left it: section, entry, value.
    Settings ReadSettings() const;

    // Starts the program with `args`; `body` runs inside it after start-up,
    // before the event loop has handled anything. After `body` the frame is
    // closed if it is still there and the program ends as it would.
    void RunApp(const std::vector<std::string>& args, const std::function<void(RunningApp&)>& body);

    fs::path home_;
};

// "%1 was not found." and the others with the path put in.
wxString FileMessage(const char* text, const fs::path& path);
