#pragma once

#include <cstdint>

#include "driver/Stage.h"

namespace kalvix {

// The screen row of characteristic i on the characteristics screen.
constexpr int characteristicRow(int i) {
    return i + 4;
}

// Where each column of a characteristic's line starts: the adjusted roll
// after the name and " - ", the two-digit score,
// the "(###)" of the next score's roll, the "+##" of the bonus.
constexpr int rollColumn = 19;
constexpr int scoreColumn = 26;
constexpr int nextColumn = 33;
constexpr int bonusColumn = 40;

// roll[i] + bonus[i], the roll the screen shows and the score is looked up from.
inline std::int16_t adjustedRoll(const CharacterSheet& sheet, int i) {
    return static_cast<std::int16_t>(sheet.roll[i] + sheet.bonus[i]);
}

// What of a characteristic's line is drawn: all of it, or only what a bonus
// point can change when the line stands as drawn last, in the same colours:
// the adjusted roll, the score and the "Next" column when the score moved,
// and the bonus. The cells come out the same either way; drawn in part, a
// key of the adjustment costs a batch's character noticeably less, most of
// it the score and "Next" columns not formatted again (docs/PERFORMANCE.md,
// "What the other tricks buy").
enum class LineDraw { Whole, BonusChanged };

// Looks up score[i] from the adjusted roll and draws name, adjusted roll and
// score on the characteristic's row, in the colours in force (the score in
// blue on the same background). Leaves the foreground at 7. Returns whether
// the "Next" column must be drawn again: always for a whole line, else when
// the score moved.
bool drawCharacteristicLine(StageContext& context, int i, LineDraw draw = LineDraw::Whole);

// Draws the "Next" column (the roll the next score needs, blank at the top
// score), unless told it stands, and the "Bonus" column of characteristic i
// from score[i] and bonus[i].
void drawNextAndBonus(StageContext& context, int i, bool withNext = true);

}  // namespace kalvix
