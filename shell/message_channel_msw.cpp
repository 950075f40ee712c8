// Windows: the channel is DDE with the executable name as service.
#include "message_channel_platform.h"

wxString ChannelServerName(const wxString& service) { return service; }

bool ChannelClaim::Take(const wxString& serverName) {
    serverName_ = serverName;
    return true;
}

void ChannelClaim::Release() { serverName_.clear(); }
