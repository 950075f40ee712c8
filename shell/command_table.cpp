/*
 * Builds the program's command table and binds it to the objects that handle it. Each entry pairs
 * a range of resource ids with a run handler and an update handler, and each handler is tagged
 * with the class that holds it. On<M>() turns a member function into that tag plus a plain
 * function pointer, using MemberOf and OwnerOf; Call<M> later casts the owner back to its class.
 * Bind on the view, the frame or the app walks every entry and binds only the handlers whose tag
 * matches, so each object must be bound through its own overload.
 */
#include "command_table.h"

#include "main_frame.h"
#include "quarvo_app.h"
#include "quarvo_view.h"
#include "resource.h"
#include "framework/resource_ids.h"

#include <type_traits>

namespace {

// MemberOf splits a member function pointer type into its class and event type; only void members
// taking nothing or one reference are matched, so any other signature fails to compile in On.
template <class> struct MemberOf;
template <class C, class E> struct MemberOf<void (C::*)(E&)> {
    using Class = C;
    using Event = E;
};
template <class C> struct MemberOf<void (C::*)()> {
    using Class = C;
    using Event = void;
};

// A handler of any class other than these three stops the build at the static_assert.
template <class C> constexpr CommandOwner OwnerOf() {
    if constexpr (std::is_same_v<C, CQuarvoView>)
        return CommandOwner::View;
    else if constexpr (std::is_same_v<C, CMainFrame>)
        return CommandOwner::Frame;
    else {
        static_assert(std::is_same_v<C, CQuarvoApp>, "a handler belongs to the view, the frame or the app");
        return CommandOwner::App;
    }
}

// Call<M> is a separate plain function for each member, so the table stores only a function
// pointer; its unchecked static_cast is valid only because BindOwned binds it on an object whose
// class matches the entry's owner tag.
template <auto M> void Call(wxEvtHandler& owner, wxEvent& event) {
    using Member = MemberOf<decltype(M)>;
    auto& self = static_cast<typename Member::Class&>(owner);
    if constexpr (std::is_void_v<typename Member::Event>)
        (self.*M)();
    else
        (self.*M)(static_cast<typename Member::Event&>(event));
}

// A member function as a handler of the table.
template <auto M> constexpr CommandHandler On() {
    return {OwnerOf<typename MemberOf<decltype(M)>::Class>(), &Call<M>};
}

// This is the shared update handler of Disabled entries; it is only ever bound to wxEVT_UPDATE_UI,
// which is what makes the cast valid.
void Disable(wxEvtHandler&, wxEvent& event) { static_cast<wxUpdateUIEvent&>(event).Enable(false); }

// A command the program keeps disabled; the frame answers its update requests.
constexpr CommandEntry Disabled(int id, bool unlisted = false) {
    // The run handler stays empty, so no wxEVT_MENU binding is made for the command.
    return {id, id, {}, {CommandOwner::Frame, &Disable}, true, unlisted};
}

void BindOwned(wxEvtHandler& self, CommandOwner owner) {
    for (const CommandEntry& entry : CommandTable::Entries()) {
        const int first = WxId(entry.first);
        // A single-id entry passes wxID_ANY as the last id, which makes wx match just the first;
        // the MRU entry binds the whole range ID_FILE_MRU_FILE1 to ID_FILE_MRU_FILE4.
        const int last = entry.last == entry.first ? wxID_ANY : WxId(entry.last);
        if (entry.run && entry.run.owner == owner) {
            const auto call = entry.run.call;
            // The lambda holds self by reference, so the owner must outlive these bindings.
            self.Bind(wxEVT_MENU, [&self, call](wxCommandEvent& event) { call(self, event); }, first, last);
        }
        if (entry.update && entry.update.owner == owner) {
            const auto call = entry.update.call;
            self.Bind(wxEVT_UPDATE_UI, [&self, call](wxUpdateUIEvent& event) { call(self, event); }, first,
                      last);
        }
    }
}

}  // namespace

// Find returns the first entry whose range holds an id, so ranges must not overlap or the later
// entry is never found.
const CommandEntry CommandTable::kEntries[] = {
    // File
    Disabled(ID_FILE_NEW),
    {ID_FILE_OPEN, ID_FILE_OPEN, On<&CQuarvoApp::OnFileOpen>(), {}},
    {ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE4, On<&CQuarvoApp::OnOpenRecentFile>(),
     On<&CMainFrame::OnUpdateRecentFile>()},
    {ID_APP_EXIT, ID_APP_EXIT, On<&CQuarvoApp::OnAppExit>(), {}},
    // View
    {ID_VIEW_TOOLBAR, ID_VIEW_TOOLBAR, On<&CMainFrame::OnViewToolBar>(), On<&CMainFrame::OnUpdateViewToolBar>()},
    {ID_VIEW_STATUS_BAR, ID_VIEW_STATUS_BAR, On<&CMainFrame::OnViewStatusBar>(),
     On<&CMainFrame::OnUpdateViewStatusBar>()},
    // Tools
    {ID_EXTRACT_FILE, ID_EXTRACT_FILE, On<&CQuarvoView::OnExtractFile>(), On<&CQuarvoView::OnUpdateExtractFile>()},
    {ID_EXTRACT_FILETYPE, ID_EXTRACT_FILETYPE, On<&CQuarvoView::OnExtractFiletype>(),
     On<&CQuarvoView::OnUpdateExtractFiletype>()},
    {ID_FILE_VIEWING_OPTIONS, ID_FILE_VIEWING_OPTIONS, On<&CQuarvoView::OnFileViewingOptions>(), {}},
    {ID_OPTIONS, ID_OPTIONS, On<&CQuarvoView::OnOptions>(), {}},
    // Only its string exists: no menu item, button or key.
    Disabled(ID_VIEWER_SETTINGS, true),
    // Help
    {ID_HELP_CONTENTS, ID_HELP_CONTENTS, On<&CMainFrame::OnHelpContents>(), {}},
    {ID_HELP_ERRORS, ID_HELP_ERRORS, On<&CMainFrame::OnHelpErrors>(), {}},
    {ID_REPORT_BUG, ID_REPORT_BUG, On<&CMainFrame::OnReportBug>(), {}},
    {ID_SUBMIT_SUGGESTION, ID_SUBMIT_SUGGESTION, On<&CMainFrame::OnSubmitSuggestion>(), {}},
    {ID_APP_ABOUT, ID_APP_ABOUT, On<&CMainFrame::OnAppAbout>(), {}},
    // The pane keys need a split window, which the program never has.
    Disabled(ID_NEXT_PANE),
    Disabled(ID_PREV_PANE),
};

std::span<const CommandEntry> CommandTable::Entries() { return kEntries; }

// Compares raw resource ids by linear scan, while BindOwned converts them with WxId; an id inside
// ID_FILE_MRU_FILE1..ID_FILE_MRU_FILE4 returns the MRU entry.
const CommandEntry* CommandTable::Find(int resourceId) {
    for (const CommandEntry& entry : kEntries)
        if (resourceId >= entry.first && resourceId <= entry.last) return &entry;
    return nullptr;
}

// Each overload fixes the owner tag to its argument's class, which keeps the cast in Call valid.
void CommandTable::Bind(CQuarvoView& view) { BindOwned(view, CommandOwner::View); }
void CommandTable::Bind(CMainFrame& frame) { BindOwned(frame, CommandOwner::Frame); }
void CommandTable::Bind(CQuarvoApp& app) { BindOwned(app, CommandOwner::App); }
