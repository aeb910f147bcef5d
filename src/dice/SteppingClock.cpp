#include "dice/SteppingClock.h"

namespace kalvix {

TimeOfDay SteppingClock::now() const {
    const std::uint32_t t = next_;
    next_ += step_;
    if (next_ >= hundredthsPerDay) {
        next_ -= hundredthsPerDay;
    }
    const std::uint32_t seconds = t / 100;
    const std::uint32_t minutes = seconds / 60;
    return TimeOfDay{static_cast<int>(minutes / 60), static_cast<int>(minutes % 60),
                     static_cast<int>(seconds % 60), static_cast<int>(t % 100)};
}

}  // namespace kalvix
