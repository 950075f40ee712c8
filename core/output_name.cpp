/*
 * Decides whether a raw Windows-1252 entry name can name an output file, checking in a fixed order
 * and stopping at the first problem. Emptiness, dot names and separators are refused under both
 * rule sets. Windows rules go on to control characters, reserved characters, a trailing dot or
 * space, and finally device names. NameProblemText turns the result into a looked-up text, filling
 * in the character at fault as UTF-8 or, for a control character, as a hex code.
 */
#include "output_name.h"

#include <array>
#include <cstdio>

#include "format.h"
#include "name_order.h"
#include "text_lookup.h"

namespace quarvo {
namespace {

// Windows opens a device for these names whatever follows the first dot, and
// spaces before that dot are ignored ("CON .MAP" is CON).
bool IsWindowsDevice(std::string_view base) {
    // Matching ignores ASCII case only, so "con" and "Con" are refused as well.
    static constexpr std::array<std::string_view, 6> kPlain = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    for (std::string_view device : kPlain)
        if (EqualIgnoringAsciiCase(base, device)) return true;
    // COM and LPT match only with exactly one character after them, so "COM10" passes.
    if (base.size() != 4) return false;
    const std::string_view stem = base.substr(0, 3);
    if (!EqualIgnoringAsciiCase(stem, "COM") && !EqualIgnoringAsciiCase(stem, "LPT")) return false;
    const auto digit = static_cast<unsigned char>(base[3]);
    // 0-9, and the superscripts one, two and three of Windows-1252.
    return (digit >= '0' && digit <= '9') || digit == 0xB9 || digit == 0xB2 || digit == 0xB3;
}

// The byte goes from Windows-1252 to UTF-8 before quoting, so an accented byte shows as its
// letter.
std::string Quoted(char c) {
    std::string text(1, '"');
    text += Windows1252ToUtf8(std::string_view(&c, 1));
    text += '"';
    return text;
}

}  // namespace

NameCheck CheckOutputName(std::string_view rawName, NameRules rules) {
    NameCheck check;
    // Records the problem and the character at fault, then returns a copy of the check, which ends
    // it.
    const auto refuse = [&](NameProblem problem, char c = 0) {
        check.problem = problem;
        check.character = c;
        return check;
    };
    if (rawName.empty()) return refuse(NameProblem::Empty);
    if (rawName == "." || rawName == "..") return refuse(NameProblem::DotName);
    // The first separator in the name is the one reported; "a/b\c" reports '/'.
    if (const auto at = rawName.find_first_of("/\\"); at != std::string_view::npos)
        return refuse(NameProblem::Separator, rawName[at]);
    // Posix rules stop here and allow every other byte.
    if (rules == NameRules::Posix) return check;

    // The cast to unsigned char keeps bytes 0x80 and above out of this test; byte 0 is refused.
    for (char c : rawName)
        if (static_cast<unsigned char>(c) < 32) return refuse(NameProblem::ControlCharacter, c);
    if (const auto at = rawName.find_first_of("<>:\"|?*"); at != std::string_view::npos)
        return refuse(NameProblem::ReservedCharacter, rawName[at]);
    if (rawName.back() == '.' || rawName.back() == ' ') return refuse(NameProblem::TrailingDotOrSpace, rawName.back());

    // The base is everything before the first dot, with trailing spaces removed: "nul .txt" gives
    // "nul", and "aux.tar.gz" gives "aux".
    std::string_view base = rawName.substr(0, rawName.find('.'));
    while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
    // The device check comes last, so the problem is set directly, keeping the entry's own
    // spelling for the message.
    if (IsWindowsDevice(base)) {
        check.problem = NameProblem::DeviceName;
        check.device = std::string(base);
    }
    return check;
}

std::string NameProblemText(const NameCheck& check) {
    switch (check.problem) {
    case NameProblem::None: return LookUpText(QN_("the name can be a file name"));
    case NameProblem::Empty: return LookUpText(QN_("the name is empty"));
    case NameProblem::DotName: return LookUpText(QN_("the name stands for a folder, not a file"));
    case NameProblem::Separator:
        return FillPlaceholder(LookUpText(QN_("it holds %1, which would put the file outside the folder")),
                               Quoted(check.character));
    case NameProblem::ControlCharacter: {
        char code[8];
        // Writes the byte as \x and two hex digits; a tab gives \x09.
        std::snprintf(code, sizeof code, "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(check.character)));
        return FillPlaceholder(
            LookUpText(QN_("it holds the control character %1, which Windows does not allow in a file name")), code);
    }
    case NameProblem::ReservedCharacter:
        return FillPlaceholder(LookUpText(QN_("it holds %1, which Windows does not allow in a file name")),
                               Quoted(check.character));
    case NameProblem::TrailingDotOrSpace:
        return check.character == '.'
                   ? LookUpText(QN_("it ends in a dot, which Windows would drop and write another file"))
                   : LookUpText(QN_("it ends in a space, which Windows would drop and write another file"));
    case NameProblem::DeviceName:
        return FillPlaceholder(LookUpText(QN_("%1 is a device on Windows, not a file")), Windows1252ToUtf8(check.device));
    }
    // Reached only for a value outside the enumeration.
    return LookUpText(QN_("the name cannot be a file name"));
}

}  // namespace quarvo
