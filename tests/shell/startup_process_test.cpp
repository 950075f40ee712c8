// The built program started as a process with a home of its own: what it
// leaves in the settings and the desktop folders.
#include <gtest/gtest.h>
#include <wx/utils.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "modal_answerer.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class StartupProcess : public testing::Test {
protected:
    void SetUp() override {
        home = fs::path(TestHome()) /
               ("run-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(home);
        for (const char* sub : {".config", ".local/share", "runtime"}) fs::create_directories(home / sub);
        fs::permissions(home / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    }

    // Runs the program to its end; its exit code.
    long Run(std::vector<std::string> args) {
        const fs::path program =
            fs::canonical(fs::read_symlink("/proc/self/exe").parent_path() / "../../shell/quarvo");
        wxExecuteEnv env;
        wxGetEnvMap(&env.env);
        env.env["HOME"] = home.string();
        env.env["XDG_CONFIG_HOME"] = (home / ".config").string();
        env.env["XDG_DATA_HOME"] = (home / ".local/share").string();
        env.env["XDG_RUNTIME_DIR"] = (home / "runtime").string();
        std::vector<const char*> argv{program.c_str()};
        for (const std::string& a : args) argv.push_back(a.c_str());
        argv.push_back(nullptr);
        return wxExecute(argv.data(), wxEXEC_SYNC, nullptr, &env);
    }

    fs::path Settings() const { return home / ".config/Quarvo/Quarvo.conf"; }

    fs::path home;
};

TEST_F(StartupProcess, DdeRegistersAndUnregisterLeavesNothing) {
    Run({"-dde"});
    EXPECT_TRUE(fs::exists(home / ".local/share/applications/quarvo.desktop"));
    EXPECT_TRUE(fs::exists(home / ".local/share/mime/packages/quarvo.xml"));
    EXPECT_NE(ReadAll(home / ".config/mimeapps.list").find("application/x-quarvo-group=quarvo.desktop"),
              std::string::npos);

    fs::create_directories(Settings().parent_path());
    std::ofstream(Settings()) << "[Recent File List]\nFile1=/g/a.grp\n[Settings]\nPreviewPages=2\n";
    // "Embedding" keeps the message box away.
    Run({"-Unregister", "-Embedding"});
    EXPECT_FALSE(fs::exists(Settings()));
    EXPECT_FALSE(fs::exists(Settings().parent_path()));
    EXPECT_FALSE(fs::exists(home / ".local/share/applications/quarvo.desktop"));
    EXPECT_FALSE(fs::exists(home / ".local/share/mime/packages/quarvo.xml"));
    EXPECT_FALSE(fs::exists(home / ".config/mimeapps.list"));
    for (const auto& item : fs::recursive_directory_iterator(home)) {
        if (item.is_regular_file()) {
            EXPECT_EQ(ReadAll(item.path()).find("quarvo"), std::string::npos) << item.path();
        }
    }
}

TEST_F(StartupProcess, PrintSwitchOpensTheFileAndTheListIsWritten) {
    fs::create_directories(Settings().parent_path());
    std::ofstream(Settings()) << "[Recent File List]\nFile1=/g/older.grp\n";
    Run({"-p", QUARVO_SAMPLE_GROUP});
    const std::string settings = ReadAll(Settings());
    const std::string sample = fs::canonical(QUARVO_SAMPLE_GROUP).string();
    EXPECT_NE(settings.find("File1=" + sample), std::string::npos) << settings;
    EXPECT_NE(settings.find("File2=/g/older.grp"), std::string::npos) << settings;
}

// The switches that only do a job and end: status 0 when the job was done.
// (A file that cannot be opened ends the start-up with a failure; see the
// application tests, which can answer its message box.)
TEST_F(StartupProcess, SwitchesThatDidTheirJobEndWithStatusZero) {
    const std::vector<std::string> runs[] = {
        {"-p", QUARVO_SAMPLE_GROUP},
        {"-pt", QUARVO_SAMPLE_GROUP, "Laser", "drv", "LPT1:"},
        {"-dde"},
        {"-Unregister", "-Embedding"},
    };
    for (const auto& args : runs) {
        SCOPED_TRACE(args.front());
        EXPECT_EQ(Run(args), 0);
    }
}

TEST_F(StartupProcess, VersionAndHelpNeedNoDisplay) {
    wxString saved;
    wxGetEnv("DISPLAY", &saved);
    wxUnsetEnv("DISPLAY");
    const fs::path program =
        fs::canonical(fs::read_symlink("/proc/self/exe").parent_path() / "../../shell/quarvo");
    wxArrayString out, err, help, helpErr;
    const long code = wxExecute(program.string() + " --version", out, err, wxEXEC_SYNC);
    const long helpCode = wxExecute(program.string() + " --help", help, helpErr, wxEXEC_SYNC);
    wxSetEnv("DISPLAY", saved);
    EXPECT_EQ(code, 0);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], "Quarvo 1.0");
    // The usage names the program as it was started.
    EXPECT_EQ(helpCode, 0);
    ASSERT_FALSE(help.empty());
    EXPECT_EQ(help[0], "Usage: quarvo [FILE]");
    bool unregister = false;
    for (const wxString& line : help) unregister = unregister || line.Contains("-Unregister");
    EXPECT_TRUE(unregister);
}

}  // namespace
