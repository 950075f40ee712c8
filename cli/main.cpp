// quarvo-cli: lists and extracts the entries of GRP group files.
#include <iostream>
#include <string>
#include <vector>

#include "console.h"
#include "run.h"
#include "terminal.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const bool errIsTerminal = quarvo::cli::IsTerminal(2);
    // A question is asked on standard error and answered on standard input:
    // only when both are a terminal is someone there to see it and answer.
    quarvo::cli::Console console{std::cout, std::cerr,
                                 quarvo::cli::IsTerminal(0) && errIsTerminal ? &std::cin : nullptr,
                                 errIsTerminal};
    return quarvo::cli::RunCli(args, console);
}
