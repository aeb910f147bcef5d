#pragma once

#include "driver/Stage.h"

namespace kalvix {

// Body size, physical factors, the Tech question and the skill points.
Outcome completeSheet(StageContext& context);

}  // namespace kalvix
