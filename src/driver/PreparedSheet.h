#pragma once

#include <functional>
#include <string_view>

#include "console/Screen.h"
#include "driver/CharacterSheet.h"
#include "rules/RuleTables.h"

namespace kalvix {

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
};

using SheetPreparedHook = std::function<void(const PreparedSheet&)>;

}  // namespace kalvix
