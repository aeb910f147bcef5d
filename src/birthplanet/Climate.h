#pragma once

#include "dice/Dice.h"
#include "driver/CharacterSheet.h"

namespace kalvix {

// Sets the climate text and races and applies the climate's Constitution and
// stamina effects. A managed atmosphere rolls no climate and allows every race.
void rollClimate(Dice& dice, CharacterSheet& sheet);

}  // namespace kalvix
