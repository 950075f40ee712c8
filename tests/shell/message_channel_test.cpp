// The message channel's server: a real client in another process, and raw
// clients that misbehave, talking to the server here.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/process.h>
#include <wx/utils.h>

#include <dirent.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <memory>
#include <set>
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

// The idle side of a flood: connects QUARVO_TEST_CHANNEL_IDLE clients one
// after the other (each waits while the server's queue is full), sends
// nothing, and waits until the server has closed every one of them without
// an answer.
TEST(ChannelClientProcess, HoldIdle) {
    const char* count = std::getenv("QUARVO_TEST_CHANNEL_IDLE");
    if (!count) GTEST_SKIP() << "only as the client of another test";
    // The server's process may have lowered its descriptor limit; ours is not
    // the one under test.
    rlimit limit;
    ::getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
    const std::string path = std::getenv("QUARVO_TEST_CHANNEL_PATH");
    const int wanted = std::atoi(count);
    std::vector<int> fds;
    for (int i = 0; i < wanted; ++i) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_GE(fd, 0);
        timeval patience{20, 0};  // a server that never takes us fails the test
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0)
            << "client " << i << ": " << std::strerror(errno);
        fds.push_back(fd);
    }
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (int fd : fds) {
        pollfd wait{fd, POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - std::chrono::steady_clock::now());
        ASSERT_EQ(::poll(&wait, 1, static_cast<int>(std::max<long long>(left.count(), 0))), 1)
            << "an idle client was never dropped";
        char byte;
        EXPECT_EQ(::recv(fd, &byte, 1, 0), 0) << "an idle client got an answer";
        ::close(fd);
    }
}

// Starts this test program as the client test `name` with `env` added, and
// runs the event loop until it ends (`whilePumping` is asked on every pass);
// its exit code.
int RunClientProcess(const char* name, const std::map<wxString, wxString>& extra,
                     const std::function<void()>& whilePumping = {}) {
    wxExecuteEnv env;
    wxGetEnvMap(&env.env);
    for (const auto& [key, value] : extra) env.env[key] = value;
    const wxString self = wxString::FromUTF8(fs::read_symlink("/proc/self/exe").string());
    const std::string filter = std::string("--gtest_filter=ChannelClientProcess.") + name;
    const char* argv[] = {nullptr, filter.c_str(), nullptr};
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
    EXPECT_TRUE(PumpUntil(
        [&] {
            if (whilePumping) whilePumping();
            return process->done;
        },
        60000));
    const int code = process->code;
    // wx deletes nothing for us once OnTerminate has run.
    delete process;
    return code;
}

// Starts this test program as the client, sending `commands` in order.
int RunClient(const wxString& service, const std::vector<wxString>& commands) {
    std::map<wxString, wxString> env{
        {"QUARVO_TEST_CHANNEL_SERVICE", service},
        {"QUARVO_TEST_CHANNEL_RUNTIME", wxString::FromUTF8(std::getenv("XDG_RUNTIME_DIR"))}};
    for (size_t i = 0; i < commands.size(); ++i)
        env[wxString::Format("QUARVO_TEST_CHANNEL_COMMAND%zu", i + 1)] = commands[i];
    return RunClientProcess("Send", env);
}

// A descriptor limit under which this process has only `room` numbers free
// for new descriptors.
rlim_t LimitLeaving(int room) {
    std::set<int> open;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd"))
        open.insert(std::atoi(entry.path().filename().c_str()));
    for (int n = 0, free = 0;; ++n)
        if (!open.count(n) && ++free == room) return static_cast<rlim_t>(n + 1);
}

class ChannelServerTest : public testing::Test {
protected:
    // A command taken reaches the handler from the event loop: one still on
    // its way must not reach the next test's fixture.
    void TearDown() override {
        channel.Stop();
        wxTheApp->ProcessPendingEvents();
    }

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

// A flood of clients that connect and send nothing: at most
// kMaxChannelClients are read at once, each is dropped at its deadline (also
// while no descriptor is left to accept the next one with, when the listener
// is set aside instead of waking the loop again and again), every one of
// them is served in turn, and a real message goes through afterwards.
TEST_F(ChannelServerTest, FloodOfIdleClientsIsServedInTurn) {
    const struct {
        const char* what;
        bool descriptorsRunOut;
    } cases[] = {{"descriptors to spare", false}, {"descriptors run out", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        received.clear();
        ASSERT_TRUE(channel.Start(service, 300));
        const int idle = 60;
        rlimit saved;
        ::getrlimit(RLIMIT_NOFILE, &saved);
        size_t most = 0;
        bool setAside = false;
        bool lowered = false;
        const int code = RunClientProcess(
            "HoldIdle",
            {{"QUARVO_TEST_CHANNEL_IDLE", wxString::Format("%d", idle)},
             {"QUARVO_TEST_CHANNEL_PATH", CMessageChannel::ServerName(service)}},
            [&] {
                if (c.descriptorsRunOut && !lowered) {
                    // Room for a few clients only, from the first pass on (the
                    // client process has started by now).
                    rlimit tight = saved;
                    tight.rlim_cur = LimitLeaving(4);
                    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
                    lowered = true;
                }
                const ChannelLoad load = channel.Load();
                most = std::max(most, load.clients);
                setAside = setAside || !load.listening;
            });
        ::setrlimit(RLIMIT_NOFILE, &saved);
        EXPECT_EQ(code, 0) << "the idle clients were not all taken and dropped (see the client's output)";
        EXPECT_LE(most, kMaxChannelClients);
        EXPECT_GT(most, 0u);
        // Fewer at once than the cap allows: the descriptors ran out.
        if (c.descriptorsRunOut) {
            EXPECT_LT(most, kMaxChannelClients);
        }
        EXPECT_TRUE(setAside) << "the listener was never set aside";

        ASSERT_EQ(RunClient(service, {"[open(\"/g/after-flood.grp\")]"}), 0);
        ASSERT_TRUE(PumpUntil([&] { return received.size() == 1; }));
        EXPECT_EQ(received[0].file, "/g/after-flood.grp");
        channel.Stop();
    }
}

// A length header reserves nothing: the server holds only the bytes that
// have arrived, and a client that sends the rest is still served.
TEST_F(ChannelServerTest, ClientsHoldOnlyWhatHasArrived) {
    ASSERT_TRUE(channel.Start(service, 10 * 60 * 1000));
    const std::string part = "[open(\"/g/";  // 10 bytes of a message of the longest length
    std::vector<std::unique_ptr<RawChannelClient>> clients;
    for (size_t i = 0; i < kMaxChannelClients; ++i) {
        clients.push_back(std::make_unique<RawChannelClient>(CMessageChannel::ServerName(service)));
        ASSERT_TRUE(clients.back()->Connected());
        ASSERT_TRUE(clients.back()->Send(ChannelFrame(kChannelTopic) +
                                         ChannelFrame(static_cast<uint32_t>(kMaxChannelMessageBytes), part)));
    }
    ASSERT_TRUE(PumpUntil([&] {
        const ChannelLoad load = channel.Load();
        return load.clients == kMaxChannelClients && load.bufferedBytes >= kMaxChannelClients * part.size();
    }));
    EXPECT_LT(channel.Load().bufferedBytes, kMaxChannelClients * 1024) << "memory was reserved up front";

    // One of them sends the rest of its (long) message.
    std::string rest = "x.grp\")]";
    rest.insert(0, kMaxChannelMessageBytes - part.size() - rest.size(), 'a');
    size_t sent = 0;
    ASSERT_TRUE(PumpUntil([&] {
        sent += clients[3]->SendSome(rest.substr(sent));
        return sent == rest.size();
    }));
    ASSERT_TRUE(PumpUntil([&] { return clients[3]->Closed(); }));
    // Refused by the parser (an argument that long is not a path it takes),
    // but read in full and answered.
    EXPECT_EQ(clients[3]->Answer(), "0");

    // Its place is taken by the next client while the others still wait.
    RawChannelClient next(CMessageChannel::ServerName(service));
    ASSERT_TRUE(next.Send(ChannelFrame(kChannelTopic) + ChannelFrame("[open(\"/g/next.grp\")]")));
    ASSERT_TRUE(PumpUntil([&] { return next.Closed(); }));
    EXPECT_EQ(next.Answer(), "1");
}

}  // namespace
