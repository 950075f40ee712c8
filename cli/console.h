#pragma once
// The tool's standard streams, and whether they are terminals: passed in so
// that the commands run the same in the program and in tests.

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

namespace quarvo::cli {

// What became of the last write to standard output that failed.
struct OutputFailure {
    int error = 0;            // the system's error number (errno; a Windows error code there), 0 if unknown
    bool readerGone = false;  // the reading end of a pipe was closed
};

struct Console {
    std::ostream& out;
    std::ostream& err;
    // Standard input, only when it and standard error are both terminals.
    std::istream* terminalInput = nullptr;
    bool errIsTerminal = false;
    // Called before bytes that are not text go to standard output, where the
    // platform would otherwise translate line ends; null where it does not.
    void (*makeOutBinary)() = nullptr;
    // Why standard output failed, once it has; null where nobody can tell
    // (a string stream in a test never fails).
    OutputFailure (*outFailure)() = nullptr;
};

enum ExitStatus : int {
    kExitDone = 0,
    kExitError = 1,
    kExitUsage = 2,
    kExitDamaged = 3,
    kExitCancelled = 4,
    // The reader of standard output went away. A shell reports 128 + SIGPIPE
    // for cat or sort in that place; the tool, which ignores the signal, ends
    // with the same status, quietly.
    kExitReaderGone = 141,
};

// Every message line starts with the tool's name.
inline constexpr std::string_view kMessagePrefix = "quarvo-cli: ";

// Length of the valid UTF-8 sequence at text[at], or 0 when it is not one
// (overlong forms, surrogates and code points past U+10FFFF are not).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);

// A message's first paragraph: the text up to its first blank line.
std::string_view FirstParagraph(std::string_view text);

// UTF-8 text with its control characters (C0, DEL and the C1 range) and the
// bytes that are not UTF-8 written as \xHH, so that it stays on one line and
// cannot steer a terminal: a path or a name inside a message may hold any of
// them. Entry names are shown the same way once decoded.
std::string Printable(std::string_view text);

// A message as the tool prints it: the printable first paragraph, one line.
std::string MessageLine(std::string_view text);

// "quarvo-cli: FILE: TEXT" (or "quarvo-cli: TEXT" without a file), printable
// and on one line.
std::string MessageAbout(std::string_view file, std::string_view text);

// Writes a message as one line on standard error, after flushing standard
// output so that the two keep their order on a terminal: about a file (the
// group, an output, a folder), or about none.
void ReportMessage(Console& console, std::string_view file, std::string_view text);
void ReportMessage(Console& console, std::string_view text);

// A usage error, one line: the message and the pointer to --help.
void ReportUsageError(Console& console, std::string_view message);

}  // namespace quarvo::cli
