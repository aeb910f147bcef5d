#pragma once

#include <cstdint>

#include "driver/CharacterSheet.h"

namespace kalvix {

// The planet changes scores directly and marks every score it changes, so the
// summary can point them out. Only characteristics 1..4 are ever changed.
inline void changeScore(CharacterSheet& sheet, int i, int delta) {
    sheet.score[i] = static_cast<std::int16_t>(sheet.score[i] + delta);
    sheet.planetModified[i] = true;
}

// Raising a score to a minimum counts as a change and is marked too.
inline void raiseScoreTo(CharacterSheet& sheet, int i, int minimum) {
    if (sheet.score[i] < minimum) {
        sheet.score[i] = static_cast<std::int16_t>(minimum);
        sheet.planetModified[i] = true;
    }
}

}  // namespace kalvix
