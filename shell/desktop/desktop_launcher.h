#pragma once
// The one seam through which the program asks the desktop to open a document
// or a link (help pages, mailto links, viewer copies). Tests replace the
// opener and record the requests, so no browser or mail program ever starts.

#include "framework/profile_sections.h"

#include <wx/string.h>

#include <functional>

class wxWindow;

// Hands `target` (a file path or a URL) to the desktop's associated program;
// `showCommand` is a ShowCommand. Empty when it was handed over, otherwise
// the reason it could not be, in words for the user.
using DesktopOpener = std::function<wxString(const wxString& target, int showCommand)>;

// Opens `target`; when the desktop cannot open it, now or when its opener
// ends in failure later, a box owned by `owner` says so:
// "<what>\n\n<target>\n\ncould not be opened. <reason>". False when it failed
// at once (the box has been shown).
bool OpenWithDesktop(wxWindow* owner, const wxString& what, const wxString& target, int showCommand);

// The box's text.
wxString DesktopOpenFailedText(const wxString& what, const wxString& target, const wxString& reason);

// Installs another opener and returns the one it replaces; an empty function
// restores the platform's.
DesktopOpener SetDesktopOpener(DesktopOpener opener);

// Called with the reason when the desktop's opener fails after it started.
using DesktopLateFailure = std::function<void(const wxString& reason)>;

// The platform's opener (desktop_launcher_gtk.cpp / desktop_launcher_msw.cpp):
// empty when handed over, else the reason. `late` may be called later, from
// the event loop, when the opener itself reports a failure.
wxString PlatformOpenWithDesktop(const wxString& target, int showCommand, DesktopLateFailure late);
