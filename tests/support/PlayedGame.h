#pragma once

#include <string>
#include <vector>

#include "console/Screen.h"
#include "console/Terminal.h"
#include "dice/Clock.h"
#include "driver/CharacterSheet.h"
#include "generator/AutoPlayer.h"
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

// A whole game played by the program's own player (generator/AutoPlayer), as
// a batch plays one, to one prepared sheet; its chance and clock start from
// `seed`. The tests play with it unless they need what only the test bot
// does (support/BotTerminal.h says what that is).
inline PlayedGame playByProgram(const PlayerChoices& choices, std::uint64_t seed,
                                GameSetup setup = {}) {
    PlayerRandom random(seed);
    PlayerClock clock(random.below(hundredthsPerDay));
    AutoPlayer player(choices, random, clock);
    return playRecorded(player, clock, setup);
}

// The player's choices for a class by its menu letter ('A' to 'F'; a Tech
// answers MediTech when `mediTech`) and a gender.
inline PlayerChoices choicesOf(char classLetter, Gender gender, bool mediTech = false) {
    PlayerChoices choices;
    choices.classIndex = classLetter - 'A' + 1;
    choices.mediTech = mediTech;
    choices.gender = gender;
    return choices;
}

}  // namespace kalvix::testing
