#include "dice/SteppingClock.h"

namespace kalvix {

TimeOfDay SteppingClock::now() const {
    const std::uint32_t t = next_;
    next_ += step_;
    if (next_ >= hundredthsPerDay) {
        next_ -= hundredthsPerDay;
    }
    return timeOfDayAt(t);
}

}  // namespace kalvix
