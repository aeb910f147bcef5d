#pragma once

#include <functional>

#include "console/TextConsole.h"
#include "dice/Dice.h"
#include "driver/CharacterSheet.h"
#include "driver/PreparedSheet.h"

namespace kalvix {

// How a run ended, for main to restore the terminal accordingly.
enum class Ending {
    ScreenCleared,  // the screen was cleared: leave a clean terminal
    ScreenKept,     // the last screen should stay visible after exit
    TerminalLost,   // no more keys could arrive (lost terminal, signal, end of a key script)
};

struct RunResult {
    Ending ending = Ending::ScreenCleared;
    int exitStatus = 0;
};

// The parts of a run, in their order.
enum class StageId {
    ClassChoice,
    Characteristics,
    BirthPlanet,
    Race,
    Gender,
    CompleteSheet,
    ClosingPrompts,
};

// Told which part of the run begins and with which sheet; used by the soak
// and fuzz checks to look at the run from outside, and by the record to
// begin each character's apart: ClassChoice begins once per title screen, at
// the start and after each full restart.
using StageObserver = std::function<void(StageId, const CharacterSheet&)>;

// The top level: start-up, title screen, class choice, then the stages in
// their order, acting on each stage's outcome. Returns when the program ends.
// `sheetPrepared`, when set, is called each time the finished sheet stands
// prepared for printing.
RunResult runProgram(TextConsole& console, Dice& dice, const SheetPreparedHook& sheetPrepared = {},
                     const StageObserver& observer = {});

}  // namespace kalvix
