#pragma once
// `quarvo-cli list GROUP` and `quarvo-cli list --json GROUP`.

#include "arguments.h"
#include "console.h"
#include "loaded_group.h"

namespace quarvo::cli {

// Writes the listing of a loaded group, as text or as JSON.
void WriteTextListing(const LoadedGroup& group, const std::string& path, std::ostream& out);
void WriteJsonListing(const LoadedGroup& group, const std::string& path, std::ostream& out);

// Runs the command; returns the exit status.
int RunList(const Command& command, Console& console);

}  // namespace quarvo::cli
