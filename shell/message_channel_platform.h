#pragma once
// Platform parts of the message channel.

#include <wx/string.h>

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
