#pragma once
// A raw client of the message channel's socket for tests whose server runs
// in the same process: it sends the bytes it is given and never waits, so
// the test can run the event loop while the server reads.

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <wx/string.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>

// One frame of the channel: the length in 4 bytes, most significant first,
// then the bytes (fewer than the length says, for a message cut short).
inline std::string ChannelFrame(uint32_t length, const std::string& bytes) {
    std::string out;
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((length >> shift) & 0xff);
    return out + bytes;
}
inline std::string ChannelFrame(const std::string& bytes) {
    return ChannelFrame(static_cast<uint32_t>(bytes.size()), bytes);
}

class RawChannelClient {
public:
    explicit RawChannelClient(const wxString& path) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.utf8_string().c_str());
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::fcntl(fd_, F_SETFL, O_NONBLOCK);
    }
    ~RawChannelClient() { ::close(fd_); }
    RawChannelClient(const RawChannelClient&) = delete;
    RawChannelClient& operator=(const RawChannelClient&) = delete;

    bool Connected() const { return connected_; }
    bool Send(const std::string& bytes) {
        return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // Sends what the socket takes now; the number of bytes sent.
    size_t SendSome(const std::string& bytes) {
        const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        return n > 0 ? static_cast<size_t>(n) : 0;
    }
    // Takes what the server has sent; true once it has closed the connection.
    bool Closed() {
        char buffer[16];
        for (;;) {
            const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
            if (got > 0) {
                answer_.append(buffer, static_cast<size_t>(got));
                continue;
            }
            return got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        }
    }
    // What the server answered so far: "1" taken, "0" refused.
    const std::string& Answer() const { return answer_; }

private:
    int fd_ = -1;
    bool connected_ = false;
    std::string answer_;
};
