#pragma once

#include <string>
#include <vector>

#include "console/Screen.h"
#include "console/Terminal.h"
#include "dice/Clock.h"
#include "driver/CharacterSheet.h"
#include "sheetfile/SheetJson.h"
#include "record/GameSession.h"
#include "support/SheetSamples.h"

namespace kalvix::testing {

// One prepared sheet of a played game, with everything the hook was given.
struct PlayedSheet {
    Screen screen;
    CharacterSheet sheet;
    std::string className;
    int timesPrepared = 0;
    RunRecord record;
    std::string json;
};

struct PlayedGame {
    RunResult result;
    std::vector<PlayedSheet> sheets;
};

// Plays a whole game on `terminal` and `clock` as the setup says, keeping
// every prepared sheet; every JSON sheet is kept for the schema check.
inline PlayedGame playRecorded(Terminal& terminal, const Clock& clock, GameSetup setup = {}) {
    PlayedGame game;
    setup.sheetPrepared = [&game](const PreparedSheet& prepared, const RunRecord& record) {
        const std::string json = sheetJsonText(prepared, record);
        keepSheetSample(json);
        game.sheets.push_back({prepared.screen, prepared.sheet, std::string(prepared.className),
                               prepared.timesPrepared, record, json});
    };
    game.result = playGame(terminal, clock, setup);
    return game;
}

}  // namespace kalvix::testing
