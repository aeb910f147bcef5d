#pragma once

#include <cstdint>

#include "dice/Clock.h"

namespace kalvix {

// The time of day of an automatic player's game: it starts where it is set
// and moves on only while the player thinks and strikes a key, as a real
// player's clock moves between keys. All the readings between two keys are
// the same hundredth, as they are when the program rolls a whole set at once.
class PlayerClock : public Clock {
  public:
    explicit PlayerClock(std::uint32_t startHundredths)
        : now_(startHundredths % hundredthsPerDay) {}

    TimeOfDay now() const override { return timeOfDayAt(now_); }

    // Moves on, past midnight into the next day.
    void pass(std::uint32_t hundredths) { now_ = (now_ + hundredths) % hundredthsPerDay; }

  private:
    std::uint32_t now_;
};

}  // namespace kalvix
