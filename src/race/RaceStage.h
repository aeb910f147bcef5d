#pragma once

#include "driver/Stage.h"

namespace kalvix {

// The Ursoid's note on a Bravery below 13 (the race has no such minimum, the
// note only tells the player how far short the character falls).
inline constexpr int ursoidBravery = 13;

// Race r's line of the race list starts at row r + raceRowOffset, column
// raceListColumn, in colour::eligible when it may be chosen.
constexpr int raceRowOffset = 6;
constexpr int raceListColumn = 33;
// The right side of the race screen, where the list and its notes stand.
constexpr int raceScreenRightColumn = 31;

// The race screen: eligible races, the choice and the race maximums; or the
// no-race message that sends the player back to new characteristics.
Outcome chooseRace(StageContext& context);

}  // namespace kalvix
