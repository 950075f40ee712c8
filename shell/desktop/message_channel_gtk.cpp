// Linux: the channel's socket lives in a folder only its owner can enter.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>
#include <wx/evtloop.h>
#include <wx/evtloopsrc.h>
#include <wx/timer.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/message_channel.h"
#include "desktop/message_channel_platform.h"

bool IsPrivateFolder(const wxString& path) {
    struct stat info;
    if (path.empty() || ::lstat(path.fn_str(), &info) != 0) return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

wxString PrivateChannelFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/' && IsPrivateFolder(wxString::FromUTF8(runtime)))
        return wxString::FromUTF8(runtime);
    const wxString own = wxString::Format("/tmp/quarvo-%lu", static_cast<unsigned long>(::geteuid()));
    ::mkdir(own.fn_str(), 0700);  // may exist already; checked below either way
    return IsPrivateFolder(own) ? own : wxString();
}

wxString ChannelServerName(const wxString& service) {
    const wxString folder = PrivateChannelFolder();
    if (folder.empty() || service.empty() || service.Contains("/")) return {};
    const wxString path = folder + "/" + service + ".channel";
    // A socket path must fit sockaddr_un, with room for the lock file's name.
    if (path.utf8_string().size() >= sizeof(sockaddr_un{}.sun_path)) return {};
    return path;
}

bool ChannelClaim::Take(const wxString& serverName) {
    Release();
    const wxString lockPath = serverName + ".lock";
    const int fd = ::open(lockPath.fn_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);  // another instance serves
        return false;
    }
    fd_ = fd;
    lockPath_ = lockPath;
    serverName_ = serverName;
    // Whatever is left at the socket's place belongs to an instance that is
    // gone: replace it.
    ::unlink(serverName.fn_str());
    return true;
}

void ChannelClaim::Release() {
    if (fd_ < 0) return;
    ::unlink(serverName_.fn_str());
    ::unlink(lockPath_.fn_str());
    ::close(fd_);
    fd_ = -1;
}

// ---- The socket server ----
//
// One message per connection. The client sends two frames, each a 4-byte
// length (most significant byte first) and that many bytes: the topic, then
// the command in UTF-8. The server answers one byte, '1' when it took the
// command and '0' when it refused it, and closes. A frame longer than the
// longest one accepted, a wrong topic, or a client that has not sent all of
// it within the deadline is dropped without an answer. Only the bytes that
// have arrived are held, never what a length promises.
//
// At most kMaxChannelClients are read at once; while that many are open, or
// while the process has no descriptor left to accept one with, the listener
// is not watched (the system keeps the others queued), so a flood of idle
// clients neither spins the event loop nor takes every descriptor. Watching
// resumes when a client is done, or after a short wait when descriptors ran
// out for another reason.

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kAccepted = '1';
constexpr char kRefused = '0';
// How long the listener rests when the process has no descriptor left.
constexpr std::chrono::milliseconds kAcceptRetry{200};
// Read in pieces of this size at most, so that memory follows what arrived.
constexpr size_t kReadPiece = 4096;

class SocketChannelServer;

class ChannelClient : public wxEventLoopSourceHandler {
public:
    ChannelClient(SocketChannelServer& server, int fd, Clock::time_point deadline)
        : server_(server), fd_(fd), deadline_(deadline) {
        source_.reset(wxEventLoopBase::AddSourceForFD(fd_, this, wxEVENT_SOURCE_INPUT | wxEVENT_SOURCE_EXCEPTION));
        if (!source_) Close();
    }
    ~ChannelClient() override { Close(); }

    void OnReadWaiting() override;
    void OnWriteWaiting() override {}
    void OnExceptionWaiting() override;

    bool IsClosed() const { return fd_ < 0; }
    Clock::time_point Deadline() const { return deadline_; }
    size_t BufferedBytes() const { return body_.capacity(); }

    // Stops watching and closes at once; the object itself goes later, as
    // wx may still be inside one of its callbacks.
    void Close() {
        source_.reset();
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    // The longest frame accepted at each step.
    size_t Limit() const { return frame_ == 0 ? std::strlen(kChannelTopic) : kMaxChannelMessageBytes; }
    // True when the frame is complete.
    bool Finished();
    void Answer(char reply) {
        ::send(fd_, &reply, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
        Close();
    }

    SocketChannelServer& server_;
    int fd_;
    Clock::time_point deadline_;
    std::unique_ptr<wxEventLoopSource> source_;
    int frame_ = 0;  // 0: the topic, 1: the command
    unsigned char header_[4] = {};
    size_t headerRead_ = 0;
    uint32_t length_ = 0;
    std::vector<char> body_;  // what has arrived of the frame
};

class SocketChannelServer : public ChannelServer, public wxEvtHandler, private wxEventLoopSourceHandler {
public:
    SocketChannelServer(int fd, CMessageChannel::Handler handler, int readDeadlineMs)
        : fd_(fd), handler_(std::move(handler)), readDeadline_(readDeadlineMs), timer_(this) {
        Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnTimer(); });
    }
    ~SocketChannelServer() override {
        timer_.Stop();
        source_.reset();
        clients_.clear();
        ::close(fd_);
    }

    bool Listen() {
        source_.reset(wxEventLoopBase::AddSourceForFD(fd_, this, wxEVENT_SOURCE_INPUT));
        return source_ != nullptr;
    }

    const CMessageChannel::Handler& Handler() const { return handler_; }

    ChannelLoad Load() const override {
        ChannelLoad load;
        load.listening = source_ != nullptr;
        for (const auto& client : clients_) {
            if (client->IsClosed()) continue;
            ++load.clients;
            load.bufferedBytes += client->BufferedBytes();
        }
        return load;
    }

    // A client has finished or failed: forget it once its callback is over.
    void ClientClosed() {
        CallAfter([this] { Sweep(); });
    }

private:
    void OnReadWaiting() override {
        Sweep();
        while (clients_.size() < kMaxChannelClients) {
            const int client = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (client >= 0) {
                clients_.push_back(std::make_unique<ChannelClient>(*this, client, Clock::now() + readDeadline_));
                continue;
            }
            if (errno == EINTR || errno == ECONNABORTED) continue;
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                // The connection stays queued; taking it needs a descriptor
                // that a client's end, or a short rest, gives back.
                retryAt_ = Clock::now() + kAcceptRetry;
                source_.reset();
            }
            break;  // EAGAIN: nobody else waits
        }
        if (clients_.size() >= kMaxChannelClients) source_.reset();
        ArmTimer();
    }
    void OnWriteWaiting() override {}
    void OnExceptionWaiting() override {}

    void OnTimer() {
        armedFor_.reset();
        const Clock::time_point now = Clock::now();
        for (auto& client : clients_)
            if (!client->IsClosed() && client->Deadline() <= now) client->Close();
        if (retryAt_ && *retryAt_ <= now) {
            retryAt_.reset();
            Resume();
        }
        Sweep();
    }

    // Forgets the clients that are done; a freed place lets the listener be
    // watched again.
    void Sweep() {
        if (std::erase_if(clients_, [](const auto& client) { return client->IsClosed(); }) > 0) {
            retryAt_.reset();
            Resume();
        }
        ArmTimer();
    }

    void Resume() {
        if (source_ || clients_.size() >= kMaxChannelClients || retryAt_) return;
        source_.reset(wxEventLoopBase::AddSourceForFD(fd_, this, wxEVENT_SOURCE_INPUT));
    }

    // Wakes up at the earliest deadline of the open clients or the end of the
    // rest. A timer already set for that moment or earlier is left alone:
    // starting it again would put off a deadline that is due.
    void ArmTimer() {
        std::optional<Clock::time_point> next = retryAt_;
        for (const auto& client : clients_)
            if (!client->IsClosed() && (!next || client->Deadline() < *next)) next = client->Deadline();
        if (!next) {
            timer_.Stop();
            armedFor_.reset();
            return;
        }
        if (armedFor_ && *armedFor_ <= *next) return;
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*next - Clock::now()).count();
        timer_.StartOnce(static_cast<int>(std::max<long long>(wait, 0)) + 1);
        armedFor_ = next;
    }

    int fd_;
    CMessageChannel::Handler handler_;
    std::chrono::milliseconds readDeadline_;
    wxTimer timer_;
    std::optional<Clock::time_point> armedFor_;  // when the timer goes off
    std::optional<Clock::time_point> retryAt_;   // the listener rests until then
    std::unique_ptr<wxEventLoopSource> source_;  // null while not watched
    std::vector<std::unique_ptr<ChannelClient>> clients_;
};

void ChannelClient::OnExceptionWaiting() {
    Close();
    server_.ClientClosed();
}

void ChannelClient::OnReadWaiting() {
    while (!IsClosed()) {
        ssize_t got;
        if (headerRead_ < sizeof header_) {
            got = ::recv(fd_, header_ + headerRead_, sizeof header_ - headerRead_, 0);
        } else {
            char piece[kReadPiece];
            got = ::recv(fd_, piece, std::min(sizeof piece, length_ - body_.size()), 0);
            if (got > 0) body_.insert(body_.end(), piece, piece + got);
        }
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;  // more later
        if (got <= 0) break;  // the client went away or failed
        if (headerRead_ < sizeof header_) {
            headerRead_ += static_cast<size_t>(got);
            if (headerRead_ < sizeof header_) continue;
            length_ = (uint32_t{header_[0]} << 24) | (uint32_t{header_[1]} << 16) |
                      (uint32_t{header_[2]} << 8) | uint32_t{header_[3]};
            // Refused before anything is read for it.
            if (length_ > Limit()) break;
            body_.clear();
        }
        if (body_.size() == length_ && Finished()) return;
    }
    Close();
    server_.ClientClosed();
}

bool ChannelClient::Finished() {
    const std::string_view frame(body_.data(), body_.size());
    if (frame_ == 0) {
        if (frame != kChannelTopic) {
            Close();
            server_.ClientClosed();
            return true;
        }
        frame_ = 1;
        headerRead_ = 0;
        body_.clear();
        return false;
    }
    const wxString text = wxString::FromUTF8(body_.data(), body_.size());
    const bool taken = !text.empty() && AcceptChannelText(text, server_.Handler());
    Answer(taken ? kAccepted : kRefused);
    server_.ClientClosed();
    return true;
}

void PutFrame(std::string& out, const std::string& bytes) {
    const uint32_t n = static_cast<uint32_t>(bytes.size());
    out += static_cast<char>(n >> 24);
    out += static_cast<char>(n >> 16);
    out += static_cast<char>(n >> 8);
    out += static_cast<char>(n);
    out += bytes;
}

bool FillAddress(const wxString& path, sockaddr_un& address) {
    const std::string bytes = path.utf8_string();
    if (bytes.empty() || bytes.size() >= sizeof address.sun_path) return false;
    address = {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, bytes.data(), bytes.size());
    return true;
}

}  // namespace

std::unique_ptr<ChannelServer> ServeChannel(const wxString& serverName, CMessageChannel::Handler handler,
                                            int readDeadlineMs) {
    sockaddr_un address;
    if (!FillAddress(serverName, address)) return nullptr;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return nullptr;
    auto server = std::make_unique<SocketChannelServer>(fd, std::move(handler), readDeadlineMs);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return nullptr;
    // The folder is private already; the socket is too.
    ::chmod(address.sun_path, 0600);
    if (::listen(fd, 16) != 0 || !server->Listen()) {
        ::unlink(address.sun_path);
        return nullptr;
    }
    return server;
}

bool SendChannelText(const wxString& serverName, const wxString& command) {
    sockaddr_un address;
    if (!FillAddress(serverName, address)) return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // A server that does not read or answer does not hold us up for long.
    timeval limit{kChannelReadDeadlineMs / 1000 + 1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    std::string message;
    PutFrame(message, kChannelTopic);
    PutFrame(message, command.utf8_string());
    bool answered = false;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        size_t sent = 0;
        while (sent < message.size()) {
            const ssize_t n = ::send(fd, message.data() + sent, message.size() - sent, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
        char reply = 0;
        ssize_t got;
        do {
            got = ::recv(fd, &reply, 1, 0);
        } while (got < 0 && errno == EINTR);
        answered = got == 1 && (reply == kAccepted || reply == kRefused);
    }
    ::close(fd);
    return answered;
}
