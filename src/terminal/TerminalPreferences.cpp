/*
 * Turns raw environment values into settings, with a default in place of an error.
 */
#include "terminal/TerminalPreferences.h"

#include <algorithm>
#include <cstdlib>

namespace kalvix {

namespace {

constexpr int defaultEscapeDelayMs = 25;
constexpr long maximumEscapeDelayMs = 10000;

}  // namespace

int escapeDelayMs(const char* escDelay) {
    if (escDelay == nullptr || *escDelay == '\0') {
        return defaultEscapeDelayMs;
    }
    char* end = nullptr;
    const long value = std::strtol(escDelay, &end, 10);
    // Trailing text rejects the whole value, so "50ms" gives 25.
    if (*end != '\0' || value < 0) {
        return defaultEscapeDelayMs;
    }
    // strtol saturates on overflow, and the cap applies before narrowing to int.
    return static_cast<int>(std::min(value, maximumEscapeDelayMs));
}

bool colourRefused(const char* noColor) {
    return noColor != nullptr && *noColor != '\0';
}

}  // namespace kalvix
