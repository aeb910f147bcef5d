#pragma once

#include "driver/CharacterSheet.h"
#include "driver/Stage.h"
#include "rules/RuleTables.h"

namespace kalvix {

// The six values of the physical factor lines, each rounded once to single
// precision from its own double-precision expression.
struct PhysicalFactors {
    float carryingCapacity = 0.0f;
    float liftCapacity = 0.0f;
    float damageFactor = 0.0f;
    float shockResistance = 0.0f;
    float staminaFactor = 0.0f;
    float windFactor = 0.0f;
};

// From the Physique, Strength and Constitution scores, the body mass and the
// staminaBonus of the sheet, and the race's factors.
PhysicalFactors computePhysicalFactors(const CharacterSheet& sheet, const RaceRecord& race);

// Computes the factors of the sheet's race, stores the shock resistance and
// the six values as shown in the sheet and draws the six lines on rows 10 to 15 from column 31.
void showPhysicalFactors(StageContext& context);

}  // namespace kalvix
