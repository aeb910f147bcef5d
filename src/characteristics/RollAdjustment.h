#pragma once

#include "driver/Stage.h"
#include "rules/RuleTables.h"

namespace kalvix {

enum class AdjustmentEnd { Done, Reroll, FullRestart };

// The points left in the pool stand in the plain number form (a sign place,
// the digits) from this cell of the "Bonus:" line.
constexpr int poolRow = 21;
constexpr int poolColumn = 8;

// The points of the roll that one bonus point buys: Psionics is bought at
// two for each point of the pool.
constexpr int rollPointsPerBonusPoint(int characteristic) {
    return characteristic == psionics ? 2 : 1;
}

// Hands out the bonus pool: a reverse-video bar walks over the class's key
// characteristics with the cursor keys, "+" and "-" move points between the
// pool and the selected characteristic, "!" adds five points to the pool.
// RETURN ends it, BACKSPACE blanks the help and asks for a new set, ESCAPE
// asks for a full restart.
AdjustmentEnd adjustRolls(StageContext& context);

}  // namespace kalvix
