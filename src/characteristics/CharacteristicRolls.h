#pragma once

#include "driver/Stage.h"

namespace kalvix {

// The bare Psionics roll from which Psionics gets its "Next" and "Bonus"
// columns and can take bonus points.
constexpr int psionicsShownFrom = 96;

// Whether characteristic i gets its "Next" and "Bonus" columns and can be
// selected in the adjustment.
bool isAdjustable(const CharacterSheet& sheet, int i);

// Clears the screen and draws the title and the column heads.
void drawCharacteristicsHeadings(StageContext& context);

// Fourteen d100 rolls, the whole set again until their average is at least
// 55; each draw follows a reseed from the clock.
void rollCharacteristicSet(StageContext& context);

// A new set: bonuses and planet-of-birth values back to their starting
// values, new rolls, their lines, the key columns, the class and a full pool.
// Leaves the cursor at row 23, column 1.
void startNewRoll(StageContext& context);

enum class KeepChoice { Keep, Reroll };

// The keep prompt on row 23: SPACE keeps the set, BACKSPACE asks for a new
// one; any other key shows the prompt again.
KeepChoice askToKeep(StageContext& context);

}  // namespace kalvix
