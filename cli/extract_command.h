#pragma once
// `quarvo-cli extract GROUP --category CAT -o DIR` and `--entry NAME -o FILE`.

#include "arguments.h"
#include "console.h"

namespace quarvo::cli {

// Runs the command; returns the exit status.
int RunExtract(const Command& command, Console& console);

}  // namespace quarvo::cli
