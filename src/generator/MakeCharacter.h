#pragma once

#include <cstdint>
#include <functional>

#include "dice/DiceMode.h"
#include "generator/AutoPlayer.h"
#include "generator/PlayerChoices.h"
#include "record/GameSession.h"

namespace kalvix {

// What makes a batch's characters, apart from how many and where they go.
struct BatchSettings {
    PlayerChoices choices;
    DiceMode dice = DiceMode::Clock;
    std::uint64_t seed = 0;
};

struct MadeCharacter {
    // The player gave up on the race: no sheet was prepared.
    bool gaveUp = false;
    PlayerTally tally;
};

// Told of the character's prepared sheet, its record and what the player met
// on the way to it.
using MadeSheetHook =
    std::function<void(const PreparedSheet&, const RunRecord&, const PlayerTally&)>;

// Character `number` (from 0) of the batch: a whole game of the program
// played by the automatic player from the title screen to its prepared sheet,
// on a clock that starts at a time of day drawn for it; `prepared` is told
// of the sheet and its record. Everything is drawn from the character's own
// seed (PlayerRandom::characterSeed), so that the same settings and number
// give the same character wherever and whenever it is made.
MadeCharacter makeCharacter(const BatchSettings& settings, std::uint64_t number,
                            const MadeSheetHook& prepared);

}  // namespace kalvix
