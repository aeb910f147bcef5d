#pragma once

#include "driver/Stage.h"

namespace kalvix {

enum class AdjustmentEnd { Done, Reroll, FullRestart };

// The points left in the pool stand in the plain number form (a sign place,
// the digits) from this cell of the "Bonus:" line.
constexpr int poolRow = 21;
constexpr int poolColumn = 8;

// Hands out the bonus pool: a reverse-video bar walks over the class's key
// characteristics with the cursor keys, "+" and "-" move points between the
// pool and the selected characteristic, "!" adds five points to the pool.
// RETURN ends it, BACKSPACE blanks the help and asks for a new set, ESCAPE
// asks for a full restart.
AdjustmentEnd adjustRolls(StageContext& context);

}  // namespace kalvix
