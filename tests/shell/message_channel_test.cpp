// The message channel's server: a real client in another process, and raw
// clients that misbehave, talking to the server here.
#include <gtest/gtest.h>
#include <wx/process.h>
#include <wx/utils.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "channel_test_client.h"
#include "desktop/message_channel.h"
#include "modal_answerer.h"

namespace fs = std::filesystem;

namespace {

// The client side: runs only inside the child started below.
TEST(ChannelClientProcess, Send) {
    const char* service = std::getenv("QUARVO_TEST_CHANNEL_SERVICE");
    if (!service) GTEST_SKIP() << "only as the client of another test";
    // This process made a runtime folder of its own; look in the server's.
    ::setenv("XDG_RUNTIME_DIR", std::getenv("QUARVO_TEST_CHANNEL_RUNTIME"), 1);
    for (int i = 1;; ++i) {
        const char* command = std::getenv(wxString::Format("QUARVO_TEST_CHANNEL_COMMAND%d", i).c_str());
        if (!command) break;
        EXPECT_TRUE(SendChannelCommand(service, wxString::FromUTF8(command))) << command;
    }
}

// Starts this test program as the client, sending `commands` in order, and
// runs the event loop until it ends; its exit code.
int RunClient(const wxString& service, const std::vector<wxString>& commands) {
    wxExecuteEnv env;
    wxGetEnvMap(&env.env);
    env.env["QUARVO_TEST_CHANNEL_SERVICE"] = service;
    env.env["QUARVO_TEST_CHANNEL_RUNTIME"] = wxString::FromUTF8(std::getenv("XDG_RUNTIME_DIR"));
    for (size_t i = 0; i < commands.size(); ++i)
        env.env[wxString::Format("QUARVO_TEST_CHANNEL_COMMAND%zu", i + 1)] = commands[i];
    const wxString self = wxString::FromUTF8(fs::read_symlink("/proc/self/exe").string());
    const char* argv[] = {nullptr, "--gtest_filter=ChannelClientProcess.Send", nullptr};
    const std::string selfUtf8 = self.utf8_string();
    argv[0] = selfUtf8.c_str();

    struct Ending : wxProcess {
        int code = -1;
        bool done = false;
        void OnTerminate(int, int status) override {
            code = status;
            done = true;
        }
    };
    auto* process = new Ending;
    if (wxExecute(argv, wxEXEC_ASYNC, process, &env) <= 0) return -1;
    EXPECT_TRUE(PumpUntil([&] { return process->done; }, 30000));
    const int code = process->code;
    // wx deletes nothing for us once OnTerminate has run.
    delete process;
    return code;
}

class ChannelServerTest : public testing::Test {
protected:
    wxString service = wxString::Format("quarvo-test-%d", (int)::getpid());
    std::vector<ChannelCommand> received;
    CMessageChannel channel{[this](const ChannelCommand& c) { received.push_back(c); }};
};

TEST_F(ChannelServerTest, ClientOpensAndMalformedIsRefused) {
    ASSERT_TRUE(channel.Start(service));
    // The refused one goes first: when the good one has arrived, the other
    // has been dealt with.
    ASSERT_EQ(RunClient(service, {"[open(\"/g/x.grp\") ]", "[open(\"/g/DUKE3D.GRP\")]",
                                  "[printto(\"/g/a.grp\",\"L\",\"d\",\"p\")]"}),
              0);
    ASSERT_TRUE(PumpUntil([&] { return received.size() >= 2; }));
    PumpUntil([] { return false; }, 100);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].verb, ChannelVerb::Open);
    EXPECT_EQ(received[0].file, "/g/DUKE3D.GRP");
    EXPECT_EQ(received[1].verb, ChannelVerb::PrintTo);
    EXPECT_EQ(received[1].port, "p");

    // The socket itself is private too.
    struct stat info;
    ASSERT_EQ(::lstat(CMessageChannel::ServerName(service).fn_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 077, 0u);
    channel.Stop();
    EXPECT_FALSE(fs::exists(CMessageChannel::ServerName(service).utf8_string()));
}

TEST_F(ChannelServerTest, SecondInstanceRunsWithoutAndFirstKeepsServing) {
    ASSERT_TRUE(channel.Start(service));
    std::vector<ChannelCommand> second;
    CMessageChannel other([&](const ChannelCommand& c) { second.push_back(c); });
    EXPECT_FALSE(other.Start(service));
    EXPECT_FALSE(other.IsActive());
    ASSERT_EQ(RunClient(service, {"[open(\"/g/one.grp\")]"}), 0);
    ASSERT_TRUE(PumpUntil([&] { return received.size() == 1; }));
    EXPECT_TRUE(second.empty());
}

TEST_F(ChannelServerTest, StaleSocketIsReplaced) {
    // A socket file whose server is gone, as a crash leaves it.
    const std::string path = CMessageChannel::ServerName(service).utf8_string();
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(fs::exists(path));

    ASSERT_TRUE(channel.Start(service));
    ASSERT_EQ(RunClient(service, {"[print(\"/g/p.grp\")]"}), 0);
    ASSERT_TRUE(PumpUntil([&] { return received.size() == 1; }));
    EXPECT_EQ(received[0].verb, ChannelVerb::Print);
}

// Peak virtual size of this process in KiB.
long PeakKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmPeak:", 0) == 0) return std::stol(line.substr(7));
    return -1;
}

// A message longer than any command accepted is refused as soon as its length
// is read: the connection is closed without an answer while the client still
// waits to send the rest, nothing is allocated for it, and the next client is
// served. The deadline is long here, so only the refusal can close it.
TEST_F(ChannelServerTest, OverlongMessageIsRefusedBeforeItIsRead) {
    ASSERT_TRUE(channel.Start(service, 10 * 60 * 1000));
    const std::string topic = ChannelFrame(kChannelTopic);
    const struct {
        const char* what;
        std::string bytes;
        const char* answer;  // nullptr: closed without one
    } cases[] = {
        {"huge command", topic + ChannelFrame(0xFFFFFFF0u, ""), nullptr},
        {"one byte too long", topic + ChannelFrame(static_cast<uint32_t>(kMaxChannelMessageBytes + 1), "[open(\""), nullptr},
        {"huge topic", ChannelFrame(0xFFFFFFF0u, ""), nullptr},
        {"other topic", ChannelFrame("sistem") + ChannelFrame("[open(\"/g/x.grp\")]"), nullptr},
        {"malformed", topic + ChannelFrame("[open(\"/g/x.grp\") ]"), "0"},
        {"accepted", topic + ChannelFrame("[open(\"/g/raw.grp\")]"), "1"},
    };
    const long peakBefore = PeakKiB();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RawChannelClient client(CMessageChannel::ServerName(service));
        ASSERT_TRUE(client.Connected());
        ASSERT_TRUE(client.Send(c.bytes));
        EXPECT_TRUE(PumpUntil([&] { return client.Closed(); }));
        EXPECT_EQ(client.Answer(), c.answer ? c.answer : "");
    }
    EXPECT_LT(PeakKiB() - peakBefore, 256L * 1024) << "something was allocated for the refused messages";
    ASSERT_TRUE(PumpUntil([&] { return received.size() == 1; }));
    EXPECT_EQ(received[0].file, "/g/raw.grp");

    // Still serving another process.
    ASSERT_EQ(RunClient(service, {"[open(\"/g/after.grp\")]"}), 0);
    ASSERT_TRUE(PumpUntil([&] { return received.size() == 2; }));
    EXPECT_EQ(received[1].file, "/g/after.grp");
}

// A client that sends part of a message and waits holds nothing up: another
// client is served meanwhile, the slow one is dropped at its deadline, and
// stopping drops a waiting client at once and frees the channel.
TEST_F(ChannelServerTest, HalfSentMessageHoldsNothingUp) {
    ASSERT_TRUE(channel.Start(service, 200));
    const std::string half = ChannelFrame(kChannelTopic) + ChannelFrame(20, "[open(\"/g/");
    RawChannelClient slow(CMessageChannel::ServerName(service));
    ASSERT_TRUE(slow.Connected());
    ASSERT_TRUE(slow.Send(half));
    ASSERT_EQ(RunClient(service, {"[open(\"/g/quick.grp\")]"}), 0);
    ASSERT_TRUE(PumpUntil([&] { return received.size() == 1; }));
    EXPECT_TRUE(PumpUntil([&] { return slow.Closed(); })) << "the slow client was never dropped";
    EXPECT_EQ(slow.Answer(), "");

    channel.Stop();
    ASSERT_TRUE(channel.Start(service, 10 * 60 * 1000));
    RawChannelClient waiting(CMessageChannel::ServerName(service));
    ASSERT_TRUE(waiting.Connected());
    ASSERT_TRUE(waiting.Send(half));
    // Once a later client is answered, the waiting one has been taken too.
    RawChannelClient later(CMessageChannel::ServerName(service));
    ASSERT_TRUE(later.Send(ChannelFrame(kChannelTopic) + ChannelFrame("[open(\"/g/later.grp\")]")));
    ASSERT_TRUE(PumpUntil([&] { return later.Closed(); }));
    EXPECT_EQ(later.Answer(), "1");
    EXPECT_FALSE(waiting.Closed());
    channel.Stop();
    EXPECT_TRUE(waiting.Closed());
    CMessageChannel next([](const ChannelCommand&) {});
    EXPECT_TRUE(next.Start(service));
}

}  // namespace
