#include "text_lookup.h"

namespace quarvo {
namespace {

TextLookup g_lookup = nullptr;

}  // namespace

void SetTextLookup(TextLookup lookup) { g_lookup = lookup; }

std::string LookUpText(std::string_view english) { return g_lookup ? g_lookup(english) : std::string(english); }

std::string FillPlaceholder(std::string text, std::string_view value) {
    const auto at = text.find("%1");
    if (at != std::string::npos) text.replace(at, 2, value);
    return text;
}

}  // namespace quarvo
