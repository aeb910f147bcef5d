#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/ScriptedTerminal.h"
#include "console/TextConsole.h"
#include "dice/Clock.h"
#include "dice/Dice.h"
#include "driver/CharacterSheet.h"
#include "driver/Stage.h"
#include "rules/RuleTables.h"

namespace kalvix::testing {

// Dice whose draws come from a script. Every call is logged in order, "d" for
// a draw and "r" for a reseed, so a test sees where each reseed falls.
class ScriptedDice : public Dice {
  public:
    explicit ScriptedDice(const Clock& clock) : Dice(clock) {}

    void script(const std::vector<float>& draws) {
        draws_.insert(draws_.end(), draws.begin(), draws.end());
    }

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
inline float d2(int result) {
    return drawFor(2, result);
}
inline float d20(int result) {
    return drawFor(20, result);
}
inline float d100(int result) {
    return drawFor(100, result);
}

// Draws for the chance tests: `low` is below every chance constant, `high`
// above them all, `half` exactly 0.5.
constexpr float low = 0.25f;
constexpr float half = 0.5f;
constexpr float high = 0.875f;

// Everything a birth-planet stage works with.
struct PlanetFixture {
    ScriptedTerminal terminal;
    TextConsole console{terminal};
    FixedClock clock;
    ScriptedDice dice{clock};
    RuleTables rules;
    CharacterSheet sheet;
    std::function<void(const Screen&)> noSheetPrepared;
    StageContext context{console, dice, rules, sheet, noSheetPrepared};

    PlanetFixture() {
        console.setTextMode();
        sheet.score.fill(10);
    }

    // Stands in for what the characteristics screen left: every cell of rows
    // 1 to 24 holds `ch` in colour `foreground`.
    void fillScreen(char ch, int foreground) {
        console.setColors(foreground);
        console.moveCursor(1, 1);
        console.printText(std::string(24 * 80, ch));
    }

    // The planet's marks as letters: P, S, C, A for characteristics 1..4.
    std::string marks() const {
        std::string letters;
        for (int i = 1; i <= 4; ++i) {
            if (sheet.planetModified[i]) {
                letters += "PSCA"[i - 1];
            }
        }
        return letters;
    }
};

}  // namespace kalvix::testing
