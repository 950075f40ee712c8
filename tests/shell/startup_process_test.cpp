// The built program started as a process with a home of its own: what it
// leaves in the settings and the desktop folders.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/utils.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "modal_answerer.h"
#include "quarvo_version.h"

namespace fs = std::filesystem;

namespace {

// Reads the whole file as bytes; a missing or unreadable file gives an empty string, so callers
// can search the result without checking that the file exists first.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each test runs the program against a home folder of its own, so no test sees the settings or
// desktop files that another test left behind.
class StartupProcess : public testing::Test {
protected:
    void SetUp() override {
        // The folder is named after the running test, for example
        // "run-PrintSwitchOpensTheFileAndTheListIsWritten", so each test starts again in its own
        // folder.
        home = fs::path(TestHome()) /
               ("run-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Leftovers from an earlier run are removed first, so the existence checks see only what
        // this run wrote.
        fs::remove_all(home);
        for (const char* sub : {".config", ".local/share", "runtime"}) fs::create_directories(home / sub);
        // The runtime folder gets owner-only access (0700), as the XDG base directory rules
        // require of XDG_RUNTIME_DIR.
        fs::permissions(home / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    }

    // Runs the program to its end; its exit code.
    long Run(std::vector<std::string> args) {
        // The program is found relative to the running test binary: two levels up from its folder,
        // then shell/quarvo; canonical throws if it is not there.
        const fs::path program =
            fs::canonical(fs::read_symlink("/proc/self/exe").parent_path() / "../../shell/quarvo");
        wxExecuteEnv env;
        // The current environment is copied and HOME and the XDG folders are then overridden, so
        // everything the program writes lands inside `home`.
        wxGetEnvMap(&env.env);
        env.env["HOME"] = home.string();
        env.env["XDG_CONFIG_HOME"] = (home / ".config").string();
        env.env["XDG_DATA_HOME"] = (home / ".local/share").string();
        env.env["XDG_RUNTIME_DIR"] = (home / "runtime").string();
        // The argv pointers point into `program` and `args`, and both live until wxExecute
        // returns.
        std::vector<const char*> argv{program.c_str()};
        for (const std::string& a : args) argv.push_back(a.c_str());
        argv.push_back(nullptr);
        // With wxEXEC_SYNC the call waits for the program to end and returns its exit code.
        return wxExecute(argv.data(), wxEXEC_SYNC, nullptr, &env);
    }

    fs::path Settings() const { return home / ".config/Quarvo/Quarvo.conf"; }

    // Starts the program without waiting for it; its process id.
    pid_t Start(const std::vector<std::string>& args) {
        const fs::path program =
            fs::canonical(fs::read_symlink("/proc/self/exe").parent_path() / "../../shell/quarvo");
        std::vector<std::string> env;
        // The environment is built by hand for posix_spawn: HOME and every inherited XDG_ variable
        // are dropped, so only the values pointing into `home` remain.
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (entry.rfind("HOME=", 0) != 0 && entry.rfind("XDG_", 0) != 0) env.push_back(entry);
        }
        env.push_back("HOME=" + home.string());
        env.push_back("XDG_CONFIG_HOME=" + (home / ".config").string());
        env.push_back("XDG_DATA_HOME=" + (home / ".local/share").string());
        env.push_back("XDG_RUNTIME_DIR=" + (home / "runtime").string());
        // The GSettings memory backend keeps the program from reading or writing the user's stored
        // GSettings.
        env.push_back("GSETTINGS_BACKEND=memory");
        std::vector<std::string> words{program.string()};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv, envp;
        // argv and envp hold pointers into `words` and `env`, so neither vector may grow after
        // this point; a reallocation would leave the pointers dangling.
        for (std::string& w : words) argv.push_back(w.data());
        for (std::string& e : env) envp.push_back(e.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        pid_t pid = -1;
        // posix_spawn returns an error number rather than -1; any failure becomes pid -1, which
        // the callers reject with ASSERT_GT(pid, 0).
        if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
        return pid;
    }

    fs::path home;
};

// Polls `done` every 20 ms and returns true as soon as it holds. It returns false only once the
// deadline has passed; a 30000 ms timeout allows about 1500 polls.
bool WaitFor(const std::function<bool()>& done, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}


TEST_F(StartupProcess, DdeRegistersAndUnregisterLeavesNothing) {
    // The exit code is ignored here; SwitchesThatDidTheirJobEndWithStatusZero checks it.
    Run({"-dde"});
    EXPECT_TRUE(fs::exists(home / ".local/share/applications/quarvo.desktop"));
    EXPECT_TRUE(fs::exists(home / ".local/share/mime/packages/quarvo.xml"));
    EXPECT_NE(ReadAll(home / ".config/mimeapps.list").find("application/x-quarvo-group=quarvo.desktop"),
              std::string::npos);

    fs::create_directories(Settings().parent_path());
    // Settings are written beforehand, so the unregister run has both a file and its folder to
    // remove.
    std::ofstream(Settings()) << "[Recent File List]\nFile1=/g/a.grp\n[Settings]\nPreviewPages=2\n";
    // "Embedding" keeps the message box away.
    Run({"-Unregister", "-Embedding"});
    EXPECT_FALSE(fs::exists(Settings()));
    EXPECT_FALSE(fs::exists(Settings().parent_path()));
    EXPECT_FALSE(fs::exists(home / ".local/share/applications/quarvo.desktop"));
    EXPECT_FALSE(fs::exists(home / ".local/share/mime/packages/quarvo.xml"));
    EXPECT_FALSE(fs::exists(home / ".config/mimeapps.list"));
    // Every regular file still under home is searched for "quarvo", to catch any entry that
    // registration left in a shared file such as mimeapps.list.
    for (const auto& item : fs::recursive_directory_iterator(home)) {
        if (item.is_regular_file()) {
            EXPECT_EQ(ReadAll(item.path()).find("quarvo"), std::string::npos) << item.path();
        }
    }
}

TEST_F(StartupProcess, PrintSwitchOpensTheFileAndTheListIsWritten) {
    fs::create_directories(Settings().parent_path());
    // One older entry is stored first. Opening the sample must put it at File1 and push the older
    // entry down to File2.
    std::ofstream(Settings()) << "[Recent File List]\nFile1=/g/older.grp\n";
    Run({"-p", QUARVO_SAMPLE_GROUP});
    const std::string settings = ReadAll(Settings());
    // The recent-file list stores the resolved path, so the expected text uses the canonical form.
    const std::string sample = fs::canonical(QUARVO_SAMPLE_GROUP).string();
    EXPECT_NE(settings.find("File1=" + sample), std::string::npos) << settings;
    EXPECT_NE(settings.find("File2=/g/older.grp"), std::string::npos) << settings;
}

// The switches that only do a job and end: status 0 when the job was done.
// (A file that cannot be opened ends the start-up with a failure; see the
// application tests, which can answer its message box.)
TEST_F(StartupProcess, SwitchesThatDidTheirJobEndWithStatusZero) {
    // All runs share one home and run in this order, so the -Unregister run comes after -dde has
    // registered.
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
    wxArrayString out, err;
    // The output arrays capture the program's standard output and standard error line by line.
    const long code = wxExecute(program.string() + " --version", out, err, wxEXEC_SYNC);
    EXPECT_EQ(code, 0);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], "Quarvo " QUARVO_VERSION);  // the build's version
    // Without a display a window could not open: both print and end.
    for (const char* option : {"--help", "-h"}) {
        SCOPED_TRACE(option);
        wxArrayString help, helpErr;
        const long helpCode = wxExecute(program.string() + " " + option, help, helpErr, wxEXEC_SYNC);
        EXPECT_EQ(helpCode, 0);
        EXPECT_TRUE(helpErr.empty());
        ASSERT_FALSE(help.empty());
        // The usage names the program as it was started.
        EXPECT_EQ(help[0], "Usage: quarvo [FILE]");
        // Both options only need to appear on some line of the help, not on a particular one.
        bool unregister = false, shortHelp = false;
        for (const wxString& line : help) {
            unregister = unregister || line.Contains("-Unregister");
            shortHelp = shortHelp || line.Contains("-h, --help");
        }
        EXPECT_TRUE(unregister);
        EXPECT_TRUE(shortHelp);
    }
    wxSetEnv("DISPLAY", saved);
}

// The built program ended by a signal, as `kill`, a logout or Ctrl+C end
// it: it closes as File > Exit does, with status 0, its placement saved.
TEST_F(StartupProcess, SignalsEndTheProgramAsExitDoes) {
    const std::string sample = fs::canonical(QUARVO_SAMPLE_GROUP).string();
    // The config folder is cleared for each signal, so File1 can appear only after this run opened
    // the group.
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        fs::remove_all(home / ".config/Quarvo");
        const pid_t pid = Start({QUARVO_SAMPLE_GROUP});
        ASSERT_GT(pid, 0);
        // The group is open once the recent-file list holds it.
        EXPECT_TRUE(WaitFor([&] { return ReadAll(Settings()).find("File1=" + sample) != std::string::npos; },
                            30000))
            << "the list was not stored when the group opened";
        ASSERT_EQ(::kill(pid, signal), 0);
        int status = 0;
        // With WNOHANG, waitpid returns the pid only once the child has ended, and it reaps the
        // child in the same call.
        const bool ended = WaitFor([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, 30000);
        // A program that hangs is killed and reaped, so it does not outlive the test when the
        // ASSERT below stops it.
        if (!ended) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
        }
        ASSERT_TRUE(ended) << "the program did not end";
        // Had the program not handled the signal, it would have been ended by it and WIFEXITED
        // would be false.
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0);
        const std::string text = ReadAll(Settings());
        // These frame entries show that the window placement was saved during the shutdown the
        // signal caused.
        for (const char* entry : {"[Frame]", "Status=", "Top=", "Left=", "Bottom=", "Right="})
            EXPECT_NE(text.find(entry), std::string::npos) << entry << " missing from\n" << text;
        EXPECT_NE(text.find("File1=" + sample), std::string::npos) << text;
    }
}

}  // namespace
