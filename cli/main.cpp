// quarvo-cli: lists and extracts the entries of GRP group files, and turns art tiles into PNG pictures.
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <cstdio>
#else
#include <csignal>
#endif

#include <iostream>
#include <string>
#include <vector>

#include "console.h"
#include "run.h"
#include "terminal.h"

int main(int argc, char** argv) {
#ifndef _WIN32
    // A reader that goes away (quarvo-cli ... -o - | head) makes a write fail
    // with EPIPE, reported with a failure status, instead of killing the tool.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const bool errIsTerminal = quarvo::cli::IsTerminal(2);
    // A question is asked on standard error and answered on standard input:
    // only when both are a terminal is someone there to see it and answer.
    quarvo::cli::Console console{std::cout, std::cerr,
                                 quarvo::cli::IsTerminal(0) && errIsTerminal ? &std::cin : nullptr,
                                 errIsTerminal};
#ifdef _WIN32
    console.makeOutBinary = [] {
        std::cout.flush();
        _setmode(_fileno(stdout), _O_BINARY);
    };
#endif
    return quarvo::cli::RunCli(args, console);
}
