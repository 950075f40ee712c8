// The message channel's logic: the command parser, the private folder, and
// a client with nobody listening. The server with real clients is tested
// with the desktop tests.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "desktop/message_channel.h"
#include "modal_answerer.h"

namespace fs = std::filesystem;

namespace {

// One row of the parser table: the text to parse, whether it must be accepted, and, for accepted
// rows, the expected verb and four arguments. Fields left out default to Open and empty strings,
// so a refused row needs only its text and false.
struct ParseCase {
    const char* text;
    bool accepted;
    ChannelVerb verb = ChannelVerb::Open;
    const char* file = "";
    const char* printer = "";
    const char* driver = "";
    const char* port = "";
};

// The accepted rows show that a path may hold backslashes, spaces and parentheses, and that
// printto's printer, driver and port may each be empty while the file may not. Each refused row
// breaks one rule: verb case, unquoted argument, any character outside the brackets, a second
// command, wrong argument count, a quote or newline inside an argument, or an unknown verb.
const ParseCase kParseCases[] = {
    {"[open(\"/g/DUKE3D.GRP\")]", true, ChannelVerb::Open, "/g/DUKE3D.GRP"},
    {"[open(\"C:\\GAMES\\SW.GRP\")]", true, ChannelVerb::Open, "C:\\GAMES\\SW.GRP"},
    {"[open(\"/a b/c (1).grp\")]", true, ChannelVerb::Open, "/a b/c (1).grp"},
    {"[print(\"/g/a.grp\")]", true, ChannelVerb::Print, "/g/a.grp"},
    {"[printto(\"/g/a.grp\",\"Laser\",\"drv\",\"LPT1:\")]", true, ChannelVerb::PrintTo, "/g/a.grp",
     "Laser", "drv", "LPT1:"},
    {"[printto(\"/g/a.grp\",\"\",\"\",\"\")]", true, ChannelVerb::PrintTo, "/g/a.grp"},
    // Refused:
    {"", false},
    {"[open(\"\")]", false},
    {"[OPEN(\"/a\")]", false},
    {"[open(/a)]", false},
    {"[open(\"/a\") ]", false},
    {" [open(\"/a\")]", false},
    {"[open(\"/a\")]x", false},
    {"[open(\"/a\")][open(\"/b\")]", false},
    {"[open(\"/a\",\"/b\")]", false},
    {"[open(\"/a\"b\")]", false},
    {"[open(\"/a", false},
    {"[open(\"/a\nb\")]", false},
    {"[print(\"/a\",\"b\")]", false},
    {"[printto(\"/a\",\"b\",\"c\")]", false},
    {"[printto(\"/a\", \"b\",\"c\",\"d\")]", false},
    {"[close()]", false},
};

// A wrong acceptance ends the whole test, since ASSERT returns from the test body. Refused rows
// stop at the continue, so only accepted rows have their fields compared.
TEST(MessageChannel, ParserTable) {
    for (const ParseCase& c : kParseCases) {
        SCOPED_TRACE(c.text);
        const auto command = ParseChannelCommand(wxString::FromUTF8(c.text));
        ASSERT_EQ(command.has_value(), c.accepted);
        if (!command) continue;
        EXPECT_EQ(command->verb, c.verb);
        EXPECT_EQ(command->file, wxString::FromUTF8(c.file));
        EXPECT_EQ(command->printer, c.printer);
        EXPECT_EQ(command->driver, c.driver);
        EXPECT_EQ(command->port, c.port);
    }
}

// longest holds kMaxChannelArgumentLength letters. "/" plus all but the first gives an argument of
// exactly that length, which must pass, while "/" plus all of them is one over. The third call
// keeps the argument short but pads the whole command past kMaxChannelCommandLength.
TEST(MessageChannel, OverlongIsRefused) {
    const wxString longest(kMaxChannelArgumentLength, 'a');
    EXPECT_TRUE(ParseChannelCommand("[open(\"/" + longest.Mid(1) + "\")]"));
    EXPECT_FALSE(ParseChannelCommand("[open(\"/" + longest + "\")]"));
    EXPECT_FALSE(ParseChannelCommand("[open(\"/a\")]" + wxString(kMaxChannelCommandLength, ' ')));
}

// Only the folder with mode 0700 counts as private. The others are readable by group and others, a
// symlink to the private folder, a plain file, and a missing name. So a link is refused even
// though its target would qualify.
TEST(MessageChannel, PrivateFolder) {
    const fs::path base = fs::path(TestHome()) / "folders";
    fs::create_directories(base / "private");
    fs::create_directories(base / "open");
    fs::permissions(base / "private", fs::perms::owner_all, fs::perm_options::replace);
    fs::permissions(base / "open", fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read,
                    fs::perm_options::replace);
    fs::create_directory_symlink(base / "private", base / "link");
    std::ofstream(base / "file") << "x";
    EXPECT_TRUE(IsPrivateFolder(wxString((base / "private").string())));
    EXPECT_FALSE(IsPrivateFolder(wxString((base / "open").string())));
    EXPECT_FALSE(IsPrivateFolder(wxString((base / "link").string())));
    EXPECT_FALSE(IsPrivateFolder(wxString((base / "file").string())));
    EXPECT_FALSE(IsPrivateFolder(wxString((base / "missing").string())));

    // The runtime folder of the tests is private: the socket goes there.
    const wxString runtime = wxString::FromUTF8(std::getenv("XDG_RUNTIME_DIR"));
    // When XDG_RUNTIME_DIR qualifies, the socket path is the given name plus ".channel" directly
    // inside it.
    EXPECT_EQ(CMessageChannel::ServerName("quarvo"), runtime + "/quarvo.channel");

    // A runtime folder that others may read is not used; our own one is.
    const std::string saved = std::getenv("XDG_RUNTIME_DIR");
    ::setenv("XDG_RUNTIME_DIR", (base / "open").c_str(), 1);
    // With the variable pointed at the readable folder, PrivateChannelFolder falls back to a
    // folder under /tmp named for the effective user id. The variable is restored before any
    // expectation runs, so a failure cannot leave it changed for later tests.
    const wxString fallback = PrivateChannelFolder();
    ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    EXPECT_EQ(fallback, wxString::Format("/tmp/quarvo-%lu", (unsigned long)::geteuid()));
    struct stat info;
    // lstat reports a symlink at the fallback path as a link, so the mode check would fail on it.
    // The folder must be exactly 0700 and owned by the effective user.
    ASSERT_EQ(::lstat(fallback.fn_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(info.st_uid, ::geteuid());
}

TEST(MessageChannel, NobodyListening) {
    // No server listens under this name, so the send must report failure.
    EXPECT_FALSE(SendChannelCommand("quarvo-nobody-here", "[open(\"/a\")]"));
}

}  // namespace
