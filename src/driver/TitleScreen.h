#pragma once

#include "driver/Stage.h"

namespace kalvix {

// Start-up: text mode, cleared screen, the title block and "Loading tables...".
void showTitleScreen(TextConsole& console);

// The class menu below the title block. Sets sheet.classIndex and continues,
// or ends the program with the screen cleared on ESCAPE.
Outcome chooseClass(StageContext& context);

}  // namespace kalvix
