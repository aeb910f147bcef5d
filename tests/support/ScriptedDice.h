#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "dice/Clock.h"
#include "dice/Dice.h"

namespace kalvix::testing {

// Dice whose draws come from a script. Every call is logged in order, "d" for
// a draw and "r" for a reseed, so a test sees where each reseed falls. A draw
// with nothing left in the script is a fault of the code under test.
class ScriptedDice : public Dice {
  public:
    ScriptedDice() : Dice(ownClock_) {}
    explicit ScriptedDice(const Clock& clock) : Dice(clock) {}

    void queue(std::initializer_list<float> draws) { draws_.insert(draws_.end(), draws); }
    void queue(const std::vector<float>& draws) {
        draws_.insert(draws_.end(), draws.begin(), draws.end());
    }
    void queue(int count, float draw) { draws_.insert(draws_.end(), count, draw); }

    float draw() override {
        if (draws_.empty()) {
            throw std::logic_error("no scripted draw left");
        }
        const float next = draws_.front();
        draws_.pop_front();
        log_ += 'd';
        return next;
    }
    void reseedFromClock() override { log_ += 'r'; }

    const std::string& log() const { return log_; }
    std::size_t drawsLeft() const { return draws_.size(); }

  private:
    FixedClock ownClock_;
    std::deque<float> draws_;
    std::string log_;
};

// The draw k / 2^24, as the real dice return it.
inline float drawOf(std::uint32_t k) {
    return static_cast<float>(k) / 16777216.0f;
}

// The smallest draw that gives `result` on a die of `sides`.
inline float drawFor(int sides, int result) {
    const std::uint64_t k = (static_cast<std::uint64_t>(result - 1) * 16777216 + sides - 1) / sides;
    return drawOf(static_cast<std::uint32_t>(k));
}

}  // namespace kalvix::testing
