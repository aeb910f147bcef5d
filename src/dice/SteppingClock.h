#pragma once

#include "dice/Clock.h"

namespace kalvix {

// A clock that moves on by a fixed number of hundredths each time it is read,
// wrapping at midnight: a reproducible stand-in for the passing time of day in
// headless runs, soak tests and benchmarks.
class SteppingClock : public Clock {
  public:
    SteppingClock(long startHundredths, long stepHundredths)
        : next_(startHundredths), step_(stepHundredths) {}
    TimeOfDay now() const override;

  private:
    static constexpr long hundredthsPerDay = 24L * 60 * 60 * 100;
    mutable long next_;
    long step_;
};

}  // namespace kalvix
