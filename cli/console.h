#pragma once
// The tool's standard streams, and whether they are terminals: passed in so
// that the commands run the same in the program and in tests.

#include <istream>
#include <ostream>
#include <string>
#include <string_view>

namespace quarvo::cli {

struct Console {
    std::ostream& out;
    std::ostream& err;
    // Standard input, only when it and standard error are both terminals.
    std::istream* terminalInput = nullptr;
    bool errIsTerminal = false;
    // Called before bytes that are not text go to standard output, where the
    // platform would otherwise translate line ends; null where it does not.
    void (*makeOutBinary)() = nullptr;
};

enum ExitStatus : int {
    kExitDone = 0,
    kExitError = 1,
    kExitUsage = 2,
    kExitDamaged = 3,
    kExitCancelled = 4,
};

// A message's first paragraph: the text up to its first blank line.
std::string_view FirstParagraph(std::string_view text);

// UTF-8 text with its control characters (C0, DEL and the C1 range) written
// as \xHH, so that it stays on one line and cannot steer a terminal: a path
// or a name inside a message may hold any of them.
std::string Printable(std::string_view text);

// A message as the tool prints it: the printable first paragraph, one line.
std::string MessageLine(std::string_view text);

// Writes a message as one line on standard error, after flushing standard
// output so that the two keep their order on a terminal.
void ReportMessage(Console& console, std::string_view text);

// A usage error, one line: the message and the pointer to --help.
void ReportUsageError(Console& console, std::string_view message);

}  // namespace quarvo::cli
