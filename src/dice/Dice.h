#pragma once

#include <cstdint>

#include "dice/Clock.h"

namespace kalvix {

// The one source of chance: a 24-bit linear congruential generator whose bits
// 8 to 23 are overwritten from the time of day by reseedFromClock.
//
// draw() and reseedFromClock() are virtual so that tests can script the draws
// a stage sees; the die forms below are built on draw() and hold for both.
class Dice {
  public:
    static constexpr std::uint32_t initialState = 0x050000;
    static constexpr std::uint32_t multiplier = 0xFD43FD;
    static constexpr std::uint32_t increment = 0xC39EC3;
    static constexpr std::uint32_t modulus = 1u << 24;

    explicit Dice(const Clock& clock) : clock_(clock) {}
    virtual ~Dice() = default;

    // Advances the state one step and returns state / 2^24, in [0, 1).
    virtual float draw();
    virtual void reseedFromClock();

    // The time of day in seconds, rounded to single precision.
    static float clockSeconds(const TimeOfDay& time) {
        const long hundredths = hundredthsSinceMidnight(time);
        // Both operands are exact in single precision and IEEE division
        // rounds the quotient once, to the nearest single-precision number.
        return static_cast<float>(hundredths) / 100.0f;
    }

    // floor(draw x 100) + 1 and so on, floor taken on the exact product.
    std::int16_t d100() { return roll(100); }
    std::int16_t d20() { return roll(20); }
    std::int16_t d2() { return roll(2); }
    std::int16_t d6() { return roll(6); }
    // draw < p, with p as stored in single precision.
    bool chanceBelow(float p) { return draw() < p; }

    std::uint32_t state() const { return state_; }
    void setState(std::uint32_t state) { state_ = state & (modulus - 1); }

  private:
    std::int16_t roll(int sides);

    const Clock& clock_;
    std::uint32_t state_ = initialState;
};

}  // namespace kalvix
