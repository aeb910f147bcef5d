#pragma once

#include <cstdint>

#include "dice/Clock.h"

namespace kalvix {

// A clock that moves on by a fixed number of hundredths each time it is read,
// wrapping at midnight: a reproducible stand-in for the passing time of day in
// headless runs, soak tests and benchmarks. Any start and step are taken
// modulo a day, negative ones included.
class SteppingClock : public Clock {
  public:
    SteppingClock(long startHundredths, long stepHundredths)
        : next_(wrapped(startHundredths)), step_(wrapped(stepHundredths)) {}
    TimeOfDay now() const override;

  private:
    static constexpr std::uint32_t wrapped(long hundredths) {
        constexpr long day = hundredthsPerDay;
        return static_cast<std::uint32_t>(((hundredths % day) + day) % day);
    }

    // Both within a day, so that their sum passes midnight at most once.
    mutable std::uint32_t next_;
    std::uint32_t step_;
};

}  // namespace kalvix
