/*
 * Turns channel text of the forms [open("f")], [print("f")] and
 * [printto("f","printer","driver","port")] into a ChannelCommand, and serves such commands through
 * a wx IPC server. CMessageChannel::Start takes the platform claim on the server name before it
 * creates the server; Stop drops the server, then the claim. Each connection on the channel topic
 * parses the text it is sent and hands the command to the handler later, from the event loop.
 * SendChannelCommand is the client side: it connects on localhost to the service's name and
 * executes one command.
 */
#include "message_channel.h"

#include <wx/app.h>
#include <wx/ipc.h>

#include "message_channel_platform.h"

// ---- Parser ----

namespace {

// Reads `"argument"` at `pos`; advances past the closing quote.
bool ReadArgument(const wxString& text, size_t& pos, wxString& out) {
    // An argument must start with a quote; on failure `pos` may already have moved, which callers
    // tolerate because they give up at once.
    if (pos >= text.length() || text[pos] != '"') return false;
    ++pos;
    out.clear();
    while (pos < text.length() && text[pos] != '"') {
        const wxUniChar c = text[pos];
        if (c < 0x20 || c == 0x7f) return false;  // no control characters
        out += c;
        // The limit is checked after appending, so an argument of exactly
        // kMaxChannelArgumentLength characters still passes.
        if (out.length() > kMaxChannelArgumentLength) return false;
        ++pos;
    }
    if (pos >= text.length()) return false;  // unterminated
    ++pos;
    return true;
}

bool Expect(const wxString& text, size_t& pos, const char* literal) {
    const wxString want(literal);
    // Matches `literal` exactly at `pos`, and moves `pos` only on a match.
    if (text.compare(pos, want.length(), want) != 0) return false;
    pos += want.length();
    return true;
}

}  // namespace

std::optional<ChannelCommand> ParseChannelCommand(const wxString& text) {
    if (text.length() > kMaxChannelCommandLength) return std::nullopt;
    ChannelCommand command;
    size_t pos = 0;
    int arguments = 0;
    if (Expect(text, pos, "[open(")) {
        command.verb = ChannelVerb::Open;
        arguments = 1;
    } else if (Expect(text, pos, "[printto(")) {
        command.verb = ChannelVerb::PrintTo;
        arguments = 4;
    } else if (Expect(text, pos, "[print(")) {
        command.verb = ChannelVerb::Print;
        arguments = 1;
    } else {
        return std::nullopt;
    }
    // Arguments fill these fields in order; open and print fill only `file`, so printer, driver
    // and port stay empty. For [printto("a","b","c","d")], file is a and port is d.
    wxString* targets[] = {&command.file, &command.printer, &command.driver, &command.port};
    for (int i = 0; i < arguments; ++i) {
        if (i > 0 && !Expect(text, pos, ",")) return std::nullopt;
        if (!ReadArgument(text, pos, *targets[i])) return std::nullopt;
    }
    // Nothing may follow the closing ")]", not even a space.
    if (!Expect(text, pos, ")]") || pos != text.length()) return std::nullopt;
    // An empty file name is refused, for example in [open("")].
    if (command.file.empty()) return std::nullopt;
    return command;
}

// ---- Server ----

namespace {

class ChannelConnection : public wxConnection {
public:
    explicit ChannelConnection(CMessageChannel::Handler handler) : handler_(std::move(handler)) {}

    bool OnExecute(const wxString& topic, const void* data, size_t size,
                   wxIPCFormat format) override {
        if (topic != kChannelTopic || !data) return false;
        // Refuse before converting: the text can at most be this many bytes.
        if (size > kMaxChannelCommandLength * 4 + 4) return false;
        if (format != wxIPC_TEXT && format != wxIPC_UTF8TEXT && format != wxIPC_UNICODETEXT)
            return false;
        wxString text = GetTextFromData(data, size, format);
        // Senders may count the terminating NUL.
        while (!text.empty() && text.Last() == '\0') text.RemoveLast();
        const std::optional<ChannelCommand> command = ParseChannelCommand(text);
        if (!command) return false;
        // Act from the event loop, not inside the socket's notification.
        wxTheApp->CallAfter([handler = handler_, c = *command] { handler(c); });
        return true;
    }

private:
    CMessageChannel::Handler handler_;
};

class ChannelServer : public wxServer {
public:
    explicit ChannelServer(CMessageChannel::Handler handler) : handler_(std::move(handler)) {}

    wxConnectionBase* OnAcceptConnection(const wxString& topic) override {
        if (topic != kChannelTopic) return nullptr;
        // Each connection gets its own copy of the handler.
        return new ChannelConnection(handler_);
    }

private:
    CMessageChannel::Handler handler_;
};

}  // namespace

struct CMessageChannel::Impl {
    Handler handler;
    std::unique_ptr<ChannelServer> server;
    ChannelClaim claim;
};

CMessageChannel::CMessageChannel(Handler handler) : impl_(std::make_unique<Impl>()) {
    impl_->handler = std::move(handler);
}

CMessageChannel::~CMessageChannel() { Stop(); }

bool CMessageChannel::Start(const wxString& service) {
    // Stop comes first, so calling Start again replaces any earlier server and claim.
    Stop();
    const wxString name = ServerName(service);
    if (name.empty()) return false;
    // Only the holder of the claim may serve; the claim also tells a stale
    // socket (its owner is gone) from a live one.
    if (!impl_->claim.Take(name)) return false;
    auto server = std::make_unique<ChannelServer>(impl_->handler);
    // If the server cannot be created, the claim is given back so that a later Start can take it.
    if (!server->Create(name)) {
        impl_->claim.Release();
        return false;
    }
    impl_->server = std::move(server);
    return true;
}

void CMessageChannel::Stop() {
    if (!impl_) return;
    // The server is dropped before the claim is released.
    impl_->server.reset();
    impl_->claim.Release();
}

bool CMessageChannel::IsActive() const { return impl_->server != nullptr; }

wxString CMessageChannel::ServerName(const wxString& service) { return ChannelServerName(service); }

bool SendChannelCommand(const wxString& service, const wxString& command) {
    const wxString name = CMessageChannel::ServerName(service);
    if (name.empty()) return false;
    wxClient client;
    std::unique_ptr<wxConnectionBase> connection(
        client.MakeConnection("localhost", name, kChannelTopic));
    if (!connection) return false;
    const bool sent = connection->Execute(command);
    // Disconnects explicitly before the unique_ptr destroys the connection.
    connection->Disconnect();
    return sent;
}
