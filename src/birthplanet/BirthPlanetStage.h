#pragma once

#include "driver/Stage.h"

namespace kalvix {

// Gravity, atmosphere and climate of the planet of birth, the score limits
// and the summary screen.
Outcome runBirthPlanet(StageContext& context);

}  // namespace kalvix
