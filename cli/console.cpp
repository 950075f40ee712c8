#include "console.h"

namespace quarvo::cli {

std::string_view FirstParagraph(std::string_view text) {
    return text.substr(0, text.find("\n\n"));
}

void ReportMessage(Console& console, std::string_view text) {
    console.out.flush();
    console.err << FirstParagraph(text) << '\n';
    console.err.flush();
}

void ReportUsageError(Console& console, std::string_view message) {
    console.out.flush();
    console.err << "quarvo-cli: " << message << "\nTry 'quarvo-cli --help'.\n";
    console.err.flush();
}

}  // namespace quarvo::cli
