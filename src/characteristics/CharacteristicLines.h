#pragma once

#include <cstdint>

#include "driver/Stage.h"

namespace kalvix {

// The screen row of characteristic i on the characteristics screen.
constexpr int characteristicRow(int i) {
    return i + 4;
}

// Where each column of a characteristic's line starts: the two-digit score,
// the "(###)" of the next score's roll, the "+##" of the bonus.
constexpr int scoreColumn = 26;
constexpr int nextColumn = 33;
constexpr int bonusColumn = 40;

// roll[i] + bonus[i], the roll the screen shows and the score is looked up from.
inline std::int16_t adjustedRoll(const CharacterSheet& sheet, int i) {
    return static_cast<std::int16_t>(sheet.roll[i] + sheet.bonus[i]);
}

// Looks up score[i] from the adjusted roll and draws name, adjusted roll and
// score on the characteristic's row, in the colours in force (the score in
// blue on the same background). Leaves the foreground at 7.
void drawCharacteristicLine(StageContext& context, int i);

// Draws the "Next" column (the roll the next score needs, blank at the top
// score) and the "Bonus" column of characteristic i from score[i] and bonus[i].
void drawNextAndBonus(StageContext& context, int i);

}  // namespace kalvix
