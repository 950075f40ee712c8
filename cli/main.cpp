// quarvo-cli: lists and extracts the entries of GRP group files, and turns art tiles into PNG pictures.
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <cstdio>
#else
#include <csignal>
#endif

#include <wx/init.h>
#include <wx/translation.h>

#include <iostream>
#include <string>
#include <vector>

#include "console.h"
#include "run.h"
#include "standard_output.h"
#include "terminal.h"
#include "translation.h"

int main(int argc, char** argv) {
#ifndef _WIN32
    // A reader that goes away (quarvo-cli ... -o - | head) makes a write fail
    // with EPIPE instead of killing the tool: it then ends on its own terms.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    // wx's base only for the translation lookup: messages in the user's language.
    wxInitializer wx;
    SetUpTranslations(false);
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const bool errIsTerminal = quarvo::cli::IsTerminal(2);
    // A question is asked on standard error and answered on standard input:
    // only when both are a terminal is someone there to see it and answer.
    // Standard output through a buffer of our own, which keeps why a write failed.
    static quarvo::cli::DescriptorOutput outBuffer(1);
    std::ostream out(&outBuffer);
    quarvo::cli::Console console{out, std::cerr,
                                 quarvo::cli::IsTerminal(0) && errIsTerminal ? &std::cin : nullptr,
                                 errIsTerminal};
    console.outFailure = [] { return outBuffer.Failure(); };
    std::cin.tie(&out);  // what was written comes before a question is read
#ifdef _WIN32
    console.makeOutBinary = [] {
        outBuffer.pubsync();
        _setmode(1, _O_BINARY);
    };
#endif
    const int status = quarvo::cli::RunCli(args, console);
    wxTranslations::Set(nullptr);  // the catalogs go before wx does, as everything else
    return status;
}
