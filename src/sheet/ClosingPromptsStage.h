#pragma once

#include "driver/Stage.h"

namespace kalvix {

// The closing prompts under the finished sheet: P prepares it for printing,
// ESCAPE ends the program, BACKSPACE starts again. The hook is told when the
// prompts first wait (SheetMoment::Reached), at each P, and when ESCAPE or
// BACKSPACE leaves them before any P (SheetMoment::LeftWithoutP, with the
// sheet as P would have shown it; the screen itself does not change).
Outcome closingPrompts(StageContext& context);

// The finished sheet as P shows it, drawn on a copy: the screen of the
// closing prompts with the skill-point lines in their place, and the sheet
// with those figures stored.
struct SheetAsPrepared {
    Screen screen;
    CharacterSheet sheet;
};
SheetAsPrepared sheetAsPrepared(const TextConsole& console, const CharacterSheet& sheet);

}  // namespace kalvix
