/*
 * Turns a LinkProgress into one line of text: bytes received out of the total, the average rate
 * since the first byte was asked for, and the estimated time left, with sizes scaled to B, KB or
 * MB.
 */
#include "core/LinkProgress.h"

#include <cstdio>

namespace vx {

namespace {

std::string SizeText(double bytes) {
    char text[32];
    if (bytes < 1024)
        std::snprintf(text, sizeof text, "%.0f B", bytes);
    else if (bytes < 1024 * 1024)
        std::snprintf(text, sizeof text, "%.1f KB", bytes / 1024);
    else
        std::snprintf(text, sizeof text, "%.1f MB", bytes / (1024 * 1024));
    return text;
}

std::string DurationText(std::chrono::microseconds duration) {
    // Rounded up to whole seconds, so 299.2 s prints as 5:00; an hour or more adds an hours field,
    // as in 1:02:03.
    const auto seconds = std::chrono::ceil<std::chrono::seconds>(duration).count();
    char text[32];
    if (seconds >= 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                      static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                      static_cast<long long>(seconds % 60));
    return text;
}

}  // namespace

std::string LinkProgressText(const LinkProgress& progress) {
    const double seconds = std::chrono::duration<double>(progress.elapsed).count();
    // A zero elapsed time gives a rate of 0 instead of a division by zero.
    const double rate = seconds > 0 ? progress.received / seconds : 0;
    return SizeText(progress.received) + " of " + SizeText(progress.length) + ", " + SizeText(rate) + "/s, " +
           DurationText(progress.left) + " left";
}

}  // namespace vx
