/*
 * Holds the one process-wide translation hook and fills numbered placeholders.
 */
#include "text_lookup.h"

namespace quarvo {
namespace {

// While this is null, LookUpText returns the English text unchanged.
TextLookup g_lookup = nullptr;

}  // namespace

void SetTextLookup(TextLookup lookup) { g_lookup = lookup; }

std::string LookUpText(std::string_view english) { return g_lookup ? g_lookup(english) : std::string(english); }

std::string FillPlaceholder(std::string text, std::string_view value) {
    const auto at = text.find("%1");
    if (at != std::string::npos) text.replace(at, 2, value);
    return text;
}

std::string FillPlaceholders(std::string_view text, std::initializer_list<std::string_view> values) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The digit after '%' picks the value: "%2 of %1" with {"a", "b"} gives "b of a". A
        // character below '1', a final '%', or a digit past the last value leaves n out of range,
        // so the text stays as written.
        const std::size_t n = i + 1 < text.size() ? static_cast<std::size_t>(text[i + 1] - '1') : values.size();
        if (text[i] == '%' && n < values.size()) {
            out += values.begin()[n];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace quarvo
