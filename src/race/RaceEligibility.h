#pragma once

#include "driver/CharacterSheet.h"
#include "rules/RuleTables.h"

namespace kalvix {

// Whether the character may belong to race `race` (1..9): every score reaches
// the race's minimum, and both the gravity and the climate of the birth planet
// list the race's digit. The race maximums do not matter here.
bool isRaceEligible(const RuleTables& rules, const CharacterSheet& sheet, int race);

}  // namespace kalvix
