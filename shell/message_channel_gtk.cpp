// Linux: the channel's socket lives in a folder only its owner can enter.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>

#include "message_channel.h"
#include "message_channel_platform.h"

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
