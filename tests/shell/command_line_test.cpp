// The command-line parse: switches, parameters and the command they choose.
#include <gtest/gtest.h>

#include "framework/command_line.h"

namespace {

// One row: a label for the trace, the arguments, the switch style, and the expected command, file
// name and embedding flag. embedded defaults to false.
struct Case {
    const char* what;
    std::vector<wxString> args;
    SwitchStyle style;
    ShellCommand command;
    const char* file;
    bool embedded = false;
};

// Short aliases keep each table row on one line.
constexpr auto P = SwitchStyle::Posix;
constexpr auto W = SwitchStyle::Windows;

// Under POSIX a leading slash is a path, while under Windows both slash and dash start switches.
// Only the first plain parameter becomes the file. -p and -pt count wherever they stand, and
// printto uses up three more parameters so they are not taken as the file. p, pt, dde and h match
// only in lower case, while Unregister, Unregserver and Embedding match any case. -- ends
// switches, a lone - is a name, and help beats version and every other command while still
// recording the file.
const Case kCases[] = {
    {"nothing", {}, P, ShellCommand::FileNew, ""},
    {"a file", {"/games/DUKE3D.GRP"}, P, ShellCommand::FileOpen, "/games/DUKE3D.GRP"},
    {"absolute path is no switch on POSIX", {"/p"}, P, ShellCommand::FileOpen, "/p"},
    {"slash switch on Windows", {"/p", "C:\\a.grp"}, W, ShellCommand::FilePrint, "C:\\a.grp"},
    {"dash switch on Windows", {"-p", "C:\\a.grp"}, W, ShellCommand::FilePrint, "C:\\a.grp"},
    {"second parameter ignored", {"a.grp", "b.grp"}, P, ShellCommand::FileOpen, "a.grp"},
    {"print after the file", {"a.grp", "-p"}, P, ShellCommand::FilePrint, "a.grp"},
    {"print letter case matters", {"-P", "a.grp"}, P, ShellCommand::FileOpen, "a.grp"},
    {"printto takes three more", {"-pt", "a.grp", "Laser", "drv", "LPT1:", "extra"}, P,
     ShellCommand::FilePrintTo, "a.grp"},
    {"printto with file first", {"a.grp", "/pt", "Laser", "drv", "LPT1:"}, W,
     ShellCommand::FilePrintTo, "a.grp"},
    {"printto letter case matters", {"-PT", "a.grp", "Laser"}, P, ShellCommand::FileOpen, "a.grp"},
    {"dde", {"-dde"}, P, ShellCommand::FileDDE, ""},
    {"DDE in capitals is ignored", {"-DDE"}, P, ShellCommand::FileNew, ""},
    {"Unregister any case", {"-uNREGISTER"}, P, ShellCommand::AppUnregister, ""},
    {"Unregserver", {"/Unregserver"}, W, ShellCommand::AppUnregister, ""},
    {"Unregister with a file stays unregister", {"x.grp", "-Unregister"}, P,
     ShellCommand::AppUnregister, "x.grp"},
    {"Embedding any case, Automation ignored", {"-embedding", "-AUTOMATION"}, P, ShellCommand::FileNew,
     "", true},
    {"Embedding with a file", {"-Embedding", "a.grp"}, P, ShellCommand::FileOpen, "a.grp", true},
    {"unknown switch ignored", {"-nologo", "a.grp"}, P, ShellCommand::FileOpen, "a.grp"},
    {"lone dash is a name", {"-"}, P, ShellCommand::FileOpen, "-"},
    {"double dash ends switches", {"--", "-p"}, P, ShellCommand::FileOpen, "-p"},
    {"help wins", {"a.grp", "--help", "-p"}, P, ShellCommand::ShowHelp, "a.grp"},
    {"version", {"--version"}, P, ShellCommand::ShowVersion, ""},
    {"help over version", {"--version", "--help"}, P, ShellCommand::ShowHelp, ""},
    {"help after double dash is a file", {"--", "--help"}, P, ShellCommand::FileOpen, "--help"},
    {"short help", {"a.grp", "-h"}, P, ShellCommand::ShowHelp, "a.grp"},
    {"short help with Windows switches", {"-h", "--version"}, W, ShellCommand::ShowHelp, ""},
    {"short help after double dash is a file", {"--", "-h"}, P, ShellCommand::FileOpen, "-h"},
    {"capital H is no help", {"-H"}, P, ShellCommand::FileNew, ""},
};

// All three outputs are checked with EXPECT, so one failing row does not hide the rest, and
// SCOPED_TRACE names the row.
TEST(CommandLine, Table) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const CommandLineInfo info = ParseCommandLine(c.args, c.style);
        EXPECT_EQ(info.command, c.command);
        EXPECT_EQ(info.fileName, c.file);
        EXPECT_EQ(info.runEmbedded, c.embedded);
    }
}

// Only the unregister command skips writing settings at exit; dde and a plain file open do not.
TEST(CommandLine, OnlyUnregisterSkipsSettingsAtExit) {
    EXPECT_TRUE(ParseCommandLine({"-Unregserver"}, P).SkipsSettingsAtExit());
    EXPECT_FALSE(ParseCommandLine({"-dde"}, P).SkipsSettingsAtExit());
    EXPECT_FALSE(ParseCommandLine({"a.grp"}, P).SkipsSettingsAtExit());
}

}  // namespace
