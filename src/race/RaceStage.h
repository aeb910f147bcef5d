#pragma once

#include "driver/Stage.h"

namespace kalvix {

// The race screen: eligible races, the choice and the race maximums; or the
// no-race message that sends the player back to new characteristics.
Outcome chooseRace(StageContext& context);

}  // namespace kalvix
