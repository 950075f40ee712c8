#pragma once
// The message channel through which another program asks the running Quarvo
// to open or print a group file: service = the executable name, topic
// "system". Real DDE on Windows; on Linux a local socket in the user's private
// runtime folder, never reachable by another user, with a framing of our own
// (see message_channel_gtk.cpp) so that no message can make us allocate more
// than the longest command needs or wait on a slow client.

#include <wx/string.h>

#include <functional>
#include <memory>
#include <optional>

enum class ChannelVerb { Open, Print, PrintTo };

struct ChannelCommand {
    ChannelVerb verb = ChannelVerb::Open;
    wxString file;
    wxString printer;
    wxString driver;
    wxString port;
};

inline constexpr const char* kChannelTopic = "system";
// Longest command accepted, in characters; anything longer is refused whole.
inline constexpr size_t kMaxChannelCommandLength = 4 * 4096 + 32;
inline constexpr size_t kMaxChannelArgumentLength = 4096;
// The longest command in UTF-8 bytes; a longer message is refused unread.
inline constexpr size_t kMaxChannelMessageBytes = kMaxChannelCommandLength * 4;
// A client has this long to deliver its whole message, then it is dropped.
inline constexpr int kChannelReadDeadlineMs = 2000;
// At most this many clients are read at once; later ones wait in the
// system's queue until one of them is done.
inline constexpr size_t kMaxChannelClients = 16;

// What the server holds at one moment (where the platform reads the messages
// itself), for tests and diagnostics.
struct ChannelLoad {
    size_t clients = 0;        // connections being read
    size_t bufferedBytes = 0;  // memory held for their messages
    bool listening = false;    // whether new connections are taken now
};

// Exactly one of [open("a")], [print("a")], [printto("a","b","c","d")]: no
// spaces, no quotes or control characters inside an argument, a non-empty
// file. Anything else gives nothing.
std::optional<ChannelCommand> ParseChannelCommand(const wxString& text);

class CMessageChannel {
public:
    using Handler = std::function<void(const ChannelCommand&)>;

    // Accepted commands go to `handler`, called from the event loop after the
    // command has been received. Receiving never blocks the event loop.
    explicit CMessageChannel(Handler handler);
    ~CMessageChannel();
    CMessageChannel(const CMessageChannel&) = delete;
    CMessageChannel& operator=(const CMessageChannel&) = delete;

    // Takes the channel for `service`. False when another instance holds it or
    // no private place exists for it; the program then runs on without it.
    // `readDeadlineMs` is how long a client may take to send its message.
    bool Start(const wxString& service, int readDeadlineMs = kChannelReadDeadlineMs);
    // Drops every client at once, whatever it is in the middle of, and lets
    // go of the channel.
    void Stop();
    bool IsActive() const;
    ChannelLoad Load() const;

    // Where the server of `service` listens: the socket path on Linux (empty
    // when there is no private folder), the DDE service name on Windows.
    static wxString ServerName(const wxString& service);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Sends one command to the running instance of `service`; false when none
// answers (the instance may still refuse the command itself). Used by tests
// and by anything that wants to hand a file over.
bool SendChannelCommand(const wxString& service, const wxString& command);

#ifndef __WINDOWS__
// A directory (not a link) owned by us that nobody else may enter.
bool IsPrivateFolder(const wxString& path);
// $XDG_RUNTIME_DIR when it is private, else /tmp/quarvo-<uid>, created with
// mode 0700 and checked; empty when neither will do.
wxString PrivateChannelFolder();
#endif
