#pragma once
// `quarvo-cli extract GROUP`: --category CAT, --all or several --entry into a
// folder, one --entry NAME into a file or to standard output.

#include "arguments.h"
#include "console.h"

#include <string_view>

namespace quarvo::cli {

class LoadedGroup;

// The progress bar: on a terminal, unless --no-progress or -q.
bool ShowsProgress(const Command& command, const Console& console);

// A message that says how the run went rather than what failed ("no entries
// of ..."): left out with -q.
void ReportNotice(const Command& command, Console& console, std::string_view file, std::string_view text);

// Reports a directory's damage before entries are copied out of it. False for
// a wrong signature (nothing to copy); an incomplete directory is reported and
// its entries are still worth copying.
bool ReportDirectoryBeforeCopying(LoadedGroup& group, Console& console);

// Runs the command; returns the exit status.
int RunExtract(const Command& command, Console& console);

}  // namespace quarvo::cli
