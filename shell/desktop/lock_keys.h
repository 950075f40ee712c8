#pragma once
// Whether Caps Lock, Num Lock and Scroll Lock are on, for the status bar.

#include <functional>

enum class LockKey { Caps, Num, Scroll };

// The window system's answer.
bool PlatformIsLockKeyOn(LockKey key);

// The query the status bar uses; tests install their own.
using LockKeyQuery = std::function<bool(LockKey)>;
bool IsLockKeyOn(LockKey key);
LockKeyQuery SetLockKeyQuery(LockKeyQuery query);
