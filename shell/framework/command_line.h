#pragma once
// The program's command line: which shell command to carry out, and with what.
// Plain logic; start-up carries the result out.

#include <wx/string.h>

#include <vector>

enum class ShellCommand {
    FileNew,        // no file: the empty untitled document
    FileOpen,       // a file name was given
    FilePrint,      // "p": open, send the direct-print command, end
    FilePrintTo,    // "pt": as "p"; the printer, driver and port that follow are ignored
    FileDDE,        // "dde": no window; the program ends
    AppUnregister,  // "Unregister" / "Unregserver": remove registration and settings, end
    ShowHelp,       // "-h" or "--help": usage on standard output, end
    ShowVersion,    // "--version": "Quarvo VERSION" on standard output, end
};

// Which characters start a switch. Absolute POSIX paths begin with "/", so
// there only "-" does.
enum class SwitchStyle { Posix, Windows };

#ifdef __WINDOWS__
inline constexpr SwitchStyle kNativeSwitchStyle = SwitchStyle::Windows;
#else
inline constexpr SwitchStyle kNativeSwitchStyle = SwitchStyle::Posix;
#endif

struct CommandLineInfo {
    ShellCommand command = ShellCommand::FileNew;
    wxString fileName;
    bool runEmbedded = false;  // "Embedding": not started by the user

    // "Unregister" and "Unregserver" keep the exit from writing settings.
    bool SkipsSettingsAtExit() const { return command == ShellCommand::AppUnregister; }
};

// `args` are the arguments after the program name.
CommandLineInfo ParseCommandLine(const std::vector<wxString>& args,
                                 SwitchStyle style = kNativeSwitchStyle);

// Text printed by "--help"; `program` is the name the user typed.
wxString UsageText(const wxString& program);
// Text printed by "--version".
wxString VersionText();
