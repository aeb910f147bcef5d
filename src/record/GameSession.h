#pragma once

#include <cstdint>
#include <functional>

#include "console/Terminal.h"
#include "dice/Clock.h"
#include "driver/Driver.h"
#include "driver/PreparedSheet.h"
#include "record/RunRecord.h"

namespace kalvix {

// Told of each prepared sheet together with the record of the run so far,
// which replays the run up to this preparation.
using RecordedSheetHook = std::function<void(const PreparedSheet&, const RunRecord&)>;

// How the program around the game wants a game played.
struct GameSetup {
    DiceMode dice = DiceMode::Clock;
    std::uint32_t startState = Dice::initialState;
    // When set, its keys and clock readings come first, its dice replace the
    // two above, and then the terminal and the clock take over.
    const RunRecord* replay = nullptr;
    RecordedSheetHook sheetPrepared;
    // Told of the screen as the run left it, before playGame returns.
    std::function<void(const Screen&)> ended;
};

// Plays one game on `terminal` with the time from `clock`, recording every
// key and every clock reading the reseeds take.
RunResult playGame(Terminal& terminal, const Clock& clock, const GameSetup& setup);

}  // namespace kalvix
