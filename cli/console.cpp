#include "console.h"

namespace quarvo::cli {

std::string_view FirstParagraph(std::string_view text) {
    return text.substr(0, text.find("\n\n"));
}

std::string Printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const auto escape = [](std::string& out, unsigned value) {
        out += "\\x";
        out += kHex[value >> 4];
        out += kHex[value & 0xF];
    };
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            escape(out, c);
        } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            escape(out, static_cast<unsigned char>(text[++i]));  // U+0080..U+009F
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string MessageLine(std::string_view text) { return Printable(FirstParagraph(text)); }

void ReportMessage(Console& console, std::string_view text) {
    console.out.flush();
    console.err << MessageLine(text) << '\n';
    console.err.flush();
}

void ReportUsageError(Console& console, std::string_view message) {
    console.out.flush();
    console.err << "quarvo-cli: " << Printable(message) << " (see 'quarvo-cli --help')\n";
    console.err.flush();
}

}  // namespace quarvo::cli
