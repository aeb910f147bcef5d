#pragma once

#include "dice/Dice.h"
#include "driver/CharacterSheet.h"

namespace kalvix {

// Rolls the atmosphere and sets its text and the managed flag. By a d2 (the
// lightest planets) the roll follows the gravity's reseed; a d20 reseeds first.
// A d2 of 1 or 2 reads the first two rows of the d20 table.
void rollAtmosphere(Dice& dice, BirthPlanet& planet, bool byD2);

}  // namespace kalvix
