#include "framework/command_line.h"

#include <wx/translation.h>

#include "quarvo_version.h"

namespace {

bool StartsSwitch(const wxString& arg, SwitchStyle style) {
    if (arg.length() < 2) return false;  // a lone "-" or "/" is a name
    const wxUniChar first = arg[0];
    if (first == '-') return true;
    return style == SwitchStyle::Windows && first == '/';
}

void TakeSwitch(CommandLineInfo& info, const wxString& name) {
    // "p", "pt" and "dde" only as written; the others in any letter case.
    if (name == "p") {
        info.command = ShellCommand::FilePrint;
    } else if (name == "pt") {
        info.command = ShellCommand::FilePrintTo;
    } else if (name == "dde") {
        info.command = ShellCommand::FileDDE;
    } else if (name.IsSameAs("Unregister", false) || name.IsSameAs("Unregserver", false)) {
        info.command = ShellCommand::AppUnregister;
    } else if (name.IsSameAs("Embedding", false)) {
        info.runEmbedded = true;
    }
    // Anything else ("Automation" too) is ignored.
}

void TakeParameter(CommandLineInfo& info, const wxString& param) {
    // Only the first is the file; the rest, such as the printer, driver and
    // port after "pt", are ignored, as nothing is printed.
    if (info.fileName.empty()) info.fileName = param;
}

}  // namespace

CommandLineInfo ParseCommandLine(const std::vector<wxString>& args, SwitchStyle style) {
    CommandLineInfo info;
    bool help = false;
    bool version = false;
    bool switchesEnded = false;
    for (const wxString& arg : args) {
        if (!switchesEnded && arg == "--") {
            switchesEnded = true;  // names beginning with "-" follow
        } else if (!switchesEnded && (arg == "--help" || arg == "-h")) {
            help = true;
        } else if (!switchesEnded && arg == "--version") {
            version = true;
        } else if (!switchesEnded && StartsSwitch(arg, style)) {
            TakeSwitch(info, arg.Mid(1));
        } else {
            TakeParameter(info, arg);
        }
    }
    if (info.command == ShellCommand::FileNew && !info.fileName.empty()) {
        info.command = ShellCommand::FileOpen;
    }
    // The two POSIX additions win over everything else: they only print.
    if (version) info.command = ShellCommand::ShowVersion;
    if (help) info.command = ShellCommand::ShowHelp;
    return info;
}

wxString UsageText(const wxString& program) {
    wxString text;
    const wxString usage = _("Usage:");
    const wxString indent(' ', usage.length() + 1);
    text << usage << " " << program << " [FILE]\n"
         << indent << program << " -p FILE\n"
         << indent << program << " -pt FILE PRINTER DRIVER PORT\n"
         << indent << program << " -Unregister\n"
         << "\n"
         << _("Shows the entries of a GRP group file and copies them out to files.") << "\n"
         << "\n"
         << _("  FILE          the group file to open\n"
              "  -p, -pt       open FILE and send the print command (nothing is printed)\n"
              "  -dde          start without a window and end\n"
              "  -Unregister   remove the file-type registration and the settings, then end\n"
              "                (also -Unregserver; add -Embedding to end without a message)\n"
              "  --            the arguments that follow are file names\n"
              "  -h, --help    show this text and end\n"
              "  --version     show the version and end\n");
    return text;
}

wxString VersionText() { return "Quarvo " QUARVO_VERSION "\n"; }
