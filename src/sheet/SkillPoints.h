#pragma once

#include <array>
#include <cstdint>

#include "dice/Dice.h"
#include "rules/RuleTables.h"

namespace kalvix {

// Scores indexed by characteristic number 1..14 (index 0 unused).
using Scores = std::array<std::int16_t, characteristicCount + 1>;

// The career sum of class `classIndex` (the Tech's is the regular Tech's); 0
// for a class number outside 1..6.
float careerSumFor(const RuleTables& rules, int classIndex, const Scores& score);

// The two sums a Tech chooses between.
float techSum(const RuleTables& rules, const Scores& score);
float mediTechSum(const RuleTables& rules, const Scores& score);
// A MediTech's career sum: the regular Tech sum unless the MediTech sum is greater.
float mediTechCareerSum(const RuleTables& rules, const Scores& score);

// The best of three rolls of six six-sided dice, each roll after a reseed.
float rollOtherRoll(Dice& dice);

// The allowances shown on the prepared sheet; the display rounds halves up.
float careerSkillPoints(float careerSum);
float otherSkillPoints(float careerSum, float otherRoll);

}  // namespace kalvix
