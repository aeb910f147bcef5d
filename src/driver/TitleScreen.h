#pragma once

#include "driver/Stage.h"

namespace kalvix {

// The class menu: its heading on row classMenuRow, then from firstClassRow
// one row for each class, in the order of its letters A, B, ...
constexpr int classMenuRow = 16;
constexpr int firstClassRow = classMenuRow + 2;

// Start-up: text mode, cleared screen, the title block and "Loading tables...".
void showTitleScreen(TextConsole& console);

// The class menu below the title block. Sets sheet.classIndex and continues,
// or ends the program with the screen cleared on ESCAPE.
Outcome chooseClass(StageContext& context);

}  // namespace kalvix
