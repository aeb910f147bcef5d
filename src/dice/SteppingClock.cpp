#include "dice/SteppingClock.h"

namespace kalvix {

TimeOfDay SteppingClock::now() const {
    const long t = ((next_ % hundredthsPerDay) + hundredthsPerDay) % hundredthsPerDay;
    next_ = (t + step_) % hundredthsPerDay;
    return TimeOfDay{static_cast<int>(t / 360000), static_cast<int>(t / 6000 % 60),
                     static_cast<int>(t / 100 % 60), static_cast<int>(t % 100)};
}

}  // namespace kalvix
