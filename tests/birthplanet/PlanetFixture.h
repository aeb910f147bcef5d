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
#include "support/ScriptedDice.h"

namespace kalvix::testing {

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
    SheetPreparedHook noSheetPrepared;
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
