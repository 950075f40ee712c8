/*
 * Turns a count of seconds into a clock string, with hours shown only from one hour up.
 */
#include "decoded_sound.h"

#include <cmath>
#include <cstdio>

namespace quarvo::media {

std::string FormatClock(double seconds) {
    // Negative, NaN or infinite input prints as 0:00; 3725.9 becomes whole 3725, printed 1:02:05.
    const long long whole = seconds > 0 && std::isfinite(seconds) ? static_cast<long long>(seconds) : 0;
    char text[32];
    if (whole >= 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    return text;
}

}  // namespace quarvo::media
