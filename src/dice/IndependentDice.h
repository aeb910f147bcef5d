#pragma once

#include "dice/Dice.h"

namespace kalvix {

// Dice whose reseeds change nothing and read no clock: set once to a start
// state, every roll is the next draw of the same generator, so the rolls of a
// set are independent of each other and of the moment of play.
class IndependentDice : public Dice {
  public:
    using Dice::Dice;
    void reseedFromClock() override {}
};

}  // namespace kalvix
