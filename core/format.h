#pragma once
// Number and name formatting shared by the tool and the desktop program.

#include <cstdint>
#include <string>
#include <string_view>

namespace quarvo {

// Decimal text with a comma between groups of three digits: -1234 -> "-1,234".
// Takes 64 bits so that category totals beyond the 32-bit range show truly.
std::string FormatWithCommas(std::int64_t value);

// Entry names are 8-bit Windows-1252; paths in the program are UTF-8 (the
// Windows file layer widens them), so names are decoded for display and output; every byte maps to one code point (the
// five bytes the code page leaves undefined map to the C1 controls).
std::string Windows1252ToUtf8(std::string_view raw);
// The inverse for text that came from Windows1252ToUtf8; other code points
// become '?'.
std::string Utf8ToWindows1252(std::string_view utf8);

}  // namespace quarvo
