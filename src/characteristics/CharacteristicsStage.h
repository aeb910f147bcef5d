#pragma once

#include "driver/Stage.h"

namespace kalvix {

// The Personal Characteristics screen: rolls, the keep prompt and the
// bonus-point adjustment. Continues to the planet of birth on RETURN in the
// adjustment, or asks for a full restart on ESCAPE there.
Outcome runCharacteristics(StageContext& context);

}  // namespace kalvix
