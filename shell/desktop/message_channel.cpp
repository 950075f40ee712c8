/*
 * Parses the strict command grammar that other programs send and runs the server side of the
 * channel. Text received by the platform server goes to AcceptChannelText, which parses it and
 * posts the handler to the event loop. CMessageChannel owns the handler, a platform server and a
 * claim on the server name; Start takes the claim before serving, and Stop drops the server before
 * releasing the claim. SendChannelCommand resolves the same name and sends its text without
 * parsing it.
 */
#include "desktop/message_channel.h"

#include <wx/app.h>

#include "desktop/message_channel_platform.h"

// ---- Parser ----

namespace {

// Reads `"argument"` at `pos`; advances past the closing quote.
bool ReadArgument(const wxString& text, size_t& pos, wxString& out) {
    // Arguments have no escapes, so a quote can never occur inside one; in [open("a.grp")] reading
    // starts at pos 6, yields a.grp and leaves pos just after the closing quote.
    if (pos >= text.length() || text[pos] != '"') return false;
    ++pos;
    out.clear();
    while (pos < text.length() && text[pos] != '"') {
        const wxUniChar c = text[pos];
        if (c < 0x20 || c == 0x7f) return false;  // no control characters
        out += c;
        // The check runs after each append, so an argument of exactly kMaxChannelArgumentLength
        // characters passes and one character more is refused.
        if (out.length() > kMaxChannelArgumentLength) return false;
        ++pos;
    }
    if (pos >= text.length()) return false;  // unterminated
    ++pos;
    return true;
}

bool Expect(const wxString& text, size_t& pos, const char* literal) {
    const wxString want(literal);
    // Expect is only called with pos at most the text's length; compare clamps a short tail, so
    // the match simply fails.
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
    // The verb fixes how many quoted arguments follow: one for open and print, four for printto,
    // filled into file, printer, driver and port in that order.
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
    wxString* targets[] = {&command.file, &command.printer, &command.driver, &command.port};
    for (int i = 0; i < arguments; ++i) {
        if (i > 0 && !Expect(text, pos, ",")) return std::nullopt;
        if (!ReadArgument(text, pos, *targets[i])) return std::nullopt;
    }
    // The closing must end the text exactly, so any trailing character refuses the whole command;
    // an empty file such as [open("")] is refused too.
    if (!Expect(text, pos, ")]") || pos != text.length()) return std::nullopt;
    if (command.file.empty()) return std::nullopt;
    return command;
}

// ---- Server ----

bool AcceptChannelText(const wxString& text, const CMessageChannel::Handler& handler) {
    const std::optional<ChannelCommand> command = ParseChannelCommand(text);
    if (!command) return false;
    // Act from the event loop, not inside the socket's notification.
    wxTheApp->CallAfter([handler, c = *command] { handler(c); });
    return true;
}

struct CMessageChannel::Impl {
    Handler handler;
    std::unique_ptr<ChannelServer> server;
    ChannelClaim claim;
};

CMessageChannel::CMessageChannel(Handler handler) : impl_(std::make_unique<Impl>()) {
    impl_->handler = std::move(handler);
}

CMessageChannel::~CMessageChannel() { Stop(); }

bool CMessageChannel::Start(const wxString& service, int readDeadlineMs) {
    // Stop runs first, so a restart drops any earlier server and claim.
    Stop();
    const wxString name = ServerName(service);
    if (name.empty()) return false;
    // Only the holder of the claim may serve; the claim also tells a stale
    // socket (its owner is gone) from a live one.
    if (!impl_->claim.Take(name)) return false;
    impl_->server = ServeChannel(name, impl_->handler, readDeadlineMs);
    if (!impl_->server) {
        // Releasing the claim when serving fails lets a later Start take the name again.
        impl_->claim.Release();
        return false;
    }
    return true;
}

void CMessageChannel::Stop() {
    if (!impl_) return;
    // The server goes before the claim, so it never serves under a name that is no longer held.
    impl_->server.reset();
    impl_->claim.Release();
}

bool CMessageChannel::IsActive() const { return impl_->server != nullptr; }

// With no server, Load reports no clients, no buffered bytes and not listening.
ChannelLoad CMessageChannel::Load() const { return impl_->server ? impl_->server->Load() : ChannelLoad{}; }

wxString CMessageChannel::ServerName(const wxString& service) { return ChannelServerName(service); }

bool SendChannelCommand(const wxString& service, const wxString& command) {
    const wxString name = CMessageChannel::ServerName(service);
    if (name.empty()) return false;
    return SendChannelText(name, command);
}
