#pragma once
// Platform parts of the message channel.

#include <wx/string.h>

#include <memory>

#include "desktop/message_channel.h"

// Where the server of `service` listens; empty when nowhere private.
wxString ChannelServerName(const wxString& service);

// Held while this instance serves the channel. On Linux an exclusive lock on a
// file next to the socket, which the system drops when the holder dies; on
// Windows DDE needs none.
class ChannelClaim {
public:
    ChannelClaim() = default;
    ~ChannelClaim() { Release(); }
    ChannelClaim(const ChannelClaim&) = delete;
    ChannelClaim& operator=(const ChannelClaim&) = delete;

    bool Take(const wxString& serverName);
    void Release();

private:
    int fd_ = -1;
    wxString lockPath_;
    wxString serverName_;
};

// The platform's server; destroying it drops every client at once.
class ChannelServer {
public:
    virtual ~ChannelServer() = default;
    virtual ChannelLoad Load() const { return {}; }
};

// Serves the channel at `serverName` (the claim is held); each command text
// received goes to AcceptChannelText. A client that has not sent its whole
// message within `readDeadlineMs` is dropped (where the platform reads the
// messages itself). Null when it cannot listen.
std::unique_ptr<ChannelServer> ServeChannel(const wxString& serverName, CMessageChannel::Handler handler,
                                            int readDeadlineMs);

// Sends one command text to the server at `serverName`; false when none
// answers.
bool SendChannelText(const wxString& serverName, const wxString& command);

// Parses `text` for the topic "system"; an accepted command goes to `handler`
// from the event loop. False when refused.
bool AcceptChannelText(const wxString& text, const CMessageChannel::Handler& handler);
