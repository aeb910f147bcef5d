#pragma once

#include <functional>
#include <string_view>

#include "console/Screen.h"
#include "driver/CharacterSheet.h"
#include "rules/RuleTables.h"

namespace kalvix {

// When the closing prompts hand the finished sheet over.
enum class SheetMoment {
    // P prepared it for printing: the screen shows the skill points.
    Prepared,
    // The closing prompts came up and wait for their first key; the screen
    // shows the prompts. Only a replay whose record ends here keeps it.
    Reached,
    // ESCAPE or BACKSPACE left the closing prompts before any P: the sheet
    // is handed over as P would have shown it, so that it is not lost.
    LeftWithoutP,
};

// What the game hands over each time the finished sheet stands prepared for
// printing: the screen as it stands and the character it shows.
struct PreparedSheet {
    const Screen& screen;
    const CharacterSheet& sheet;
    const RuleTables& rules;
    // The class as the class line shows it ("Medi-Tech" after that choice).
    std::string_view className;
    // 1 at the first preparation of this character, 2 at the second and so
    // on; every finished character counts from 1 again.
    int timesPrepared = 1;
    SheetMoment moment = SheetMoment::Prepared;

    // A sheet kept without P says so in its JSON.
    bool keptWithoutP() const { return moment != SheetMoment::Prepared; }
};

using SheetPreparedHook = std::function<void(const PreparedSheet&)>;

}  // namespace kalvix
