#pragma once
// The program's command table: the one place where a command id of the
// resources meets the handler that runs it and the rule that enables it.
// The view, the frame and the application each bind their part of it when
// they are made; the routing (view, then frame, then application) stays as
// `CRoutingFrame` does it. To add a command, add its line here.

#include <span>

class CMainFrame;
class CQuarvoApp;
class CQuarvoView;
class wxEvent;
class wxEvtHandler;

// Who holds a handler.
enum class CommandOwner { View, Frame, App };

// A handler of the table: a member of the owner's class, reached through the
// owner's event handler.
struct CommandHandler {
    CommandOwner owner;
    void (*call)(wxEvtHandler& owner, wxEvent& event) = nullptr;
    explicit operator bool() const { return call != nullptr; }
};

struct CommandEntry {
    int first;  // resource ids, first to last
    int last;
    CommandHandler run;     // wxEVT_MENU; none for a command kept disabled
    CommandHandler update;  // wxEVT_UPDATE_UI; none: enabled
    // Disabled at all times: the program does not offer it.
    bool alwaysDisabled = false;
    // It has no menu item, button or key: only its string exists.
    bool unlisted = false;
};

class CommandTable {
public:
    static std::span<const CommandEntry> Entries();
    // The entry of a resource id, or null.
    static const CommandEntry* Find(int resourceId);

    // Binds the owner's handlers of every entry on the owner itself.
    static void Bind(CQuarvoView& view);
    static void Bind(CMainFrame& frame);
    static void Bind(CQuarvoApp& app);

private:
    static const CommandEntry kEntries[];
};
