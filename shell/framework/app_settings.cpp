/*
 * Reads the two contact addresses from the settings store's contact section, falling back to
 * built-in defaults.
 */
#include "framework/app_settings.h"

#include "framework/settings_store.h"

namespace {

wxString ReadOr(const char* entry, const char* fallback) {
    wxString value = Profile().GetProfileString(kContactSection, entry, fallback);
    // The value is trimmed first, so an entry of only spaces also falls back.
    value.Trim(true).Trim(false);
    // An entry left empty would make the link useless.
    return value.empty() ? wxString(fallback) : value;
}

}  // namespace

wxString MaintainersMailAddress() { return ReadOr(kMaintainersMailEntry, kDefaultMaintainersMail); }

wxString ProgramWebAddress() { return ReadOr(kWebAddressEntry, kDefaultWebAddress); }
