#pragma once

#include "console/TextConsole.h"
#include "driver/CharacterSheet.h"
#include "rules/RuleTables.h"

namespace kalvix {

// Brings all fourteen scores back into 1..19; the marks stay as they are.
void applyScoreLimits(CharacterSheet& sheet);

// Writes characteristic i's score line on row i + 4 from column 1: the name
// in 15 places, " -  ", the score in 2 and blanks to column 47.
void printScoreLine(TextConsole& console, const RuleTables& rules, const CharacterSheet& sheet,
                    int i);

// Rewrites the characteristics screen, without clearing it, as the list of the
// fourteen scores with the planet's marks. When a score is marked it waits
// for any key, then removes the prompt and the marks.
void showPlanetSummary(TextConsole& console, const RuleTables& rules, const CharacterSheet& sheet);

}  // namespace kalvix
