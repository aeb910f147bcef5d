#pragma once

#include "console/TextConsole.h"
#include "driver/CharacterSheet.h"
#include "rules/RuleTables.h"

namespace kalvix {

// Brings all fourteen scores back into 1..19; the marks stay as they are.
void applyScoreLimits(CharacterSheet& sheet);

// Rewrites the characteristics screen, without clearing it, as the list of the
// fourteen scores with the planet's marks. When a score is marked it waits
// for any key, then removes the prompt and the marks.
void showPlanetSummary(TextConsole& console, const RuleTables& rules, const CharacterSheet& sheet);

}  // namespace kalvix
