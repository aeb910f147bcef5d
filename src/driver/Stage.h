#pragma once

#include <functional>

#include "console/TextConsole.h"
#include "dice/Dice.h"
#include "driver/CharacterSheet.h"
#include "driver/PreparedSheet.h"
#include "rules/RuleTables.h"

namespace kalvix {

// What a stage hands back to the driver.
enum class Outcome {
    Continue,            // go on with the next stage
    NewCharacteristics,  // roll the characteristics again, same class, cleared screen
    FullRestart,         // start again from the title screen
    EndScreenCleared,    // clear the screen and end the program
    EndScreenKept,       // end the program, leaving the screen as it stands
};

// What every stage works with. The rule tables and the sheet belong to the
// current run; the console and the dice live as long as the program.
struct StageContext {
    TextConsole& console;
    Dice& dice;
    const RuleTables& rules;
    CharacterSheet& sheet;
    // Called each time the finished sheet stands prepared for printing; may be empty.
    const SheetPreparedHook& sheetPrepared;
};

using StageFunction = Outcome (*)(StageContext&);

}  // namespace kalvix
