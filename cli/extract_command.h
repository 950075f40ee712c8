#pragma once
// `quarvo-cli extract GROUP --category CAT -o DIR` and `--entry NAME -o FILE`.

#include "arguments.h"
#include "console.h"

namespace quarvo::cli {

class LoadedGroup;

// Reports a directory's damage before entries are copied out of it. False for
// a wrong signature (nothing to copy); an incomplete directory is reported and
// its entries are still worth copying.
bool ReportDirectoryBeforeCopying(LoadedGroup& group, Console& console);

// Runs the command; returns the exit status.
int RunExtract(const Command& command, Console& console);

}  // namespace quarvo::cli
