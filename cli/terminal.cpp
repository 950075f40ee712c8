/*
 * Reports whether a standard stream number is a terminal, using the platform's own isatty call.
 */
#include "terminal.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace quarvo::cli {

bool IsTerminal(int standardStream) {
#ifdef _WIN32
    return _isatty(standardStream) != 0;
#else
    return ::isatty(standardStream) == 1;
#endif
}

}  // namespace quarvo::cli
