/*
 * Turns the system's current time into a local time of day.
 */
#include "dice/Clock.h"

#include <sys/time.h>

#include <ctime>

namespace kalvix {

TimeOfDay SystemClock::now() const {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    std::tm local{};
    const std::time_t seconds = tv.tv_sec;
    localtime_r(&seconds, &local);
    // Cut, not rounded: 987,654 microseconds give 98, and 99 is the most.
    return TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec,
                     static_cast<int>(tv.tv_usec / 10000)};
}

}  // namespace kalvix
