#pragma once
// The one question the tool asks the operating system itself.

namespace quarvo::cli {

// True when the standard stream (0, 1 or 2) is a terminal.
bool IsTerminal(int standardStream);

}  // namespace quarvo::cli
