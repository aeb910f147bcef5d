#pragma once

#include "driver/Stage.h"

namespace kalvix {

// The closing prompts under the finished sheet: P prepares it for printing,
// ESCAPE ends the program, BACKSPACE starts again.
Outcome closingPrompts(StageContext& context);

}  // namespace kalvix
