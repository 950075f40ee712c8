#pragma once
// Whether an entry's name can be the name of an output file in a folder, and
// why not. Asked before anything of that name is opened: on Windows some
// names open devices, write hidden streams or lose characters on the way.

#include <string>
#include <string_view>

namespace quarvo {

// The rules of a platform's file names. A parameter, so that either table can
// be tested anywhere.
enum class NameRules { Posix, Windows };

#ifdef _WIN32
inline constexpr NameRules kPlatformNameRules = NameRules::Windows;
#else
inline constexpr NameRules kPlatformNameRules = NameRules::Posix;
#endif

enum class NameProblem {
    None,
    Empty,               // names no file
    DotName,             // "." or "..": the folder itself or the one above
    Separator,           // "/" or "\": the file would lie outside the folder
    ControlCharacter,    // a byte 1-31 (Windows)
    ReservedCharacter,   // < > : " | ? * (Windows)
    TrailingDotOrSpace,  // dropped by Windows: another file would be written
    DeviceName,          // CON, NUL, COM1 ... with any extension (Windows)
};

struct NameCheck {
    NameProblem problem = NameProblem::None;
    // The character at fault (Separator, ControlCharacter, ReservedCharacter,
    // TrailingDotOrSpace), as a Windows-1252 byte.
    char character = 0;
    // The device's name as the entry spells it, in Windows-1252 (DeviceName).
    std::string device;

    bool Ok() const noexcept { return problem == NameProblem::None; }
};

// Checks a raw (Windows-1252) entry name against a platform's rules. Names
// that hold "/" or "\", ".", ".." and the empty name are refused by both.
NameCheck CheckOutputName(std::string_view rawName, NameRules rules = kPlatformNameRules);

// Why the name was refused, in a few words for the user (UTF-8), without a
// capital at the start or a full stop at the end: "it is a device name on
// Windows (CON)".
std::string NameProblemText(const NameCheck& check);

}  // namespace quarvo
