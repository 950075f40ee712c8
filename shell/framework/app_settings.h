#pragma once
// Program-wide settings that are not edited in a dialog, read from the
// settings store with their defaults. An administrator or packager can change
// them in the store's section "Contact".

#include <wx/string.h>

// Section and entry names, and the defaults used while an entry is absent.
inline constexpr const char* kContactSection = "Contact";
inline constexpr const char* kMaintainersMailEntry = "Maintainers Mail";
inline constexpr const char* kWebAddressEntry = "Web Address";
inline constexpr const char* kDefaultMaintainersMail = "quarvo-maintainers@example.org";
inline constexpr const char* kDefaultWebAddress = "https://quarvo.example.org/";

// The address that "Report a Bug" and "Submit a Suggestion" write to.
wxString MaintainersMailAddress();
// The program's web page, as the About box shows it.
wxString ProgramWebAddress();
