#include "desktop/lock_keys.h"

#include <wx/utils.h>

namespace {

LockKeyQuery& Current() {
    static LockKeyQuery query;
    return query;
}

}  // namespace

bool IsLockKeyOn(LockKey key) { return Current() ? Current()(key) : PlatformIsLockKeyOn(key); }

LockKeyQuery SetLockKeyQuery(LockKeyQuery query) {
    LockKeyQuery previous = std::move(Current());
    Current() = std::move(query);
    return previous;
}

// wx reports the toggle state for the three lock keys on GTK and Windows.
bool PlatformIsLockKeyOn(LockKey key) {
    switch (key) {
    case LockKey::Caps: return wxGetKeyState(WXK_CAPITAL);
    case LockKey::Num: return wxGetKeyState(WXK_NUMLOCK);
    case LockKey::Scroll: return wxGetKeyState(WXK_SCROLL);
    }
    return false;
}
