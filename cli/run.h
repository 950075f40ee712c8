#pragma once
// The tool from arguments to exit status.

#include <span>
#include <string>

#include "console.h"
#include "quarvo_version.h"

namespace quarvo::cli {

inline constexpr std::string_view kVersionText = "quarvo-cli " QUARVO_VERSION;

// Parses the arguments (those after the program name), runs the command and
// reports every failure on the console; returns the exit status.
int RunCli(std::span<const std::string> args, Console& console);

// The text of --help.
std::string_view HelpText();

}  // namespace quarvo::cli
