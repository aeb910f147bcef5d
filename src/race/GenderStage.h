#pragma once

#include "driver/Stage.h"

namespace kalvix {

// The gender prompt on the race screen.
Outcome chooseGender(StageContext& context);

}  // namespace kalvix
