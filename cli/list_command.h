#pragma once
// `quarvo-cli list GROUP`, `list --json GROUP` and `list --names GROUP`.

#include "arguments.h"
#include "console.h"
#include "loaded_group.h"

namespace quarvo::cli {

// Writes the listing of a loaded group, as text or as JSON.
void WriteTextListing(const LoadedGroup& group, const std::string& path, std::ostream& out);
void WriteJsonListing(const LoadedGroup& group, const std::string& path, std::ostream& out);
// Each entry name once, decoded, a line each, in list order: what --entry
// takes, for the completion scripts. A name holding a line break is left out.
void WriteNameLines(const LoadedGroup& group, std::ostream& out);

// Runs the command; returns the exit status.
int RunList(const Command& command, Console& console);

}  // namespace quarvo::cli
