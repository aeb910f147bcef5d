#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/StageParts.h"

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

// The stage parts with every score at 10, for the birth-planet stages.
struct PlanetFixture : StageParts {
    PlanetFixture() { sheet.score.fill(10); }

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
