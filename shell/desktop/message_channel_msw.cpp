// Windows: the channel is DDE with the executable name as service.
// The DDE classes are named outright: <wx/ipc.h> alone, included before
// anything that defines the platform, falls back to TCP.
#include <wx/defs.h>
#include <wx/dde.h>

#include "desktop/message_channel_platform.h"

wxString ChannelServerName(const wxString& service) { return service; }

bool ChannelClaim::Take(const wxString& serverName) {
    serverName_ = serverName;
    return true;
}

void ChannelClaim::Release() { serverName_.clear(); }

namespace {

class ChannelConnection : public wxDDEConnection {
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
        return AcceptChannelText(text, handler_);
    }

private:
    CMessageChannel::Handler handler_;
};

class DdeChannelServer : public wxDDEServer, public ChannelServer {
public:
    explicit DdeChannelServer(CMessageChannel::Handler handler) : handler_(std::move(handler)) {}

    wxConnectionBase* OnAcceptConnection(const wxString& topic) override {
        if (topic != kChannelTopic) return nullptr;
        return new ChannelConnection(handler_);
    }

private:
    CMessageChannel::Handler handler_;
};

}  // namespace

std::unique_ptr<ChannelServer> ServeChannel(const wxString& serverName, CMessageChannel::Handler handler,
                                            int /*readDeadlineMs*/) {
    auto server = std::make_unique<DdeChannelServer>(std::move(handler));
    if (!server->Create(serverName)) return nullptr;
    return server;
}

bool SendChannelText(const wxString& serverName, const wxString& command) {
    wxDDEClient client;
    std::unique_ptr<wxConnectionBase> connection(
        client.MakeConnection("localhost", serverName, kChannelTopic));
    if (!connection) return false;
    const bool sent = connection->Execute(command);
    connection->Disconnect();
    return sent;
}
