#pragma once
// The one seam through which the program asks the desktop to open a document
// or a link (help pages, mailto links, web pages). Tests replace the opener
// and record the requests, so no browser or mail program ever starts.

#include "framework/profile_sections.h"

#include <wx/string.h>

#include <functional>

// Opens `target` (a file path or a URL) with the desktop's associated
// program; `showCommand` is a ShowCommand. The result is not examined.
using DesktopOpener = std::function<void(const wxString& target, int showCommand)>;

void OpenWithDesktop(const wxString& target, int showCommand);

// Installs another opener and returns the one it replaces; an empty function
// restores the platform's.
DesktopOpener SetDesktopOpener(DesktopOpener opener);

// The platform's opener (desktop_launcher_gtk.cpp / desktop_launcher_msw.cpp).
void PlatformOpenWithDesktop(const wxString& target, int showCommand);
