#pragma once

#include "console/TextConsole.h"
#include "driver/CharacterSheet.h"
#include "rules/RuleTables.h"

namespace kalvix {

// The row of characteristic i's line in the list of scores that the planet
// summary and the race choice draw: rows 5 to 18.
constexpr int scoreLineRow(int i) {
    return i + 4;
}

// Writes characteristic i's score line on its row from column 1: the name
// in 15 places, " -  ", the score in 2 and blanks to column 47.
void printScoreLine(TextConsole& console, const RuleTables& rules, const CharacterSheet& sheet,
                    int i);

}  // namespace kalvix
