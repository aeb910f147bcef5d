/*
 * Picks a climate by d100 and lets it change Constitution and the stamina bonus. Each table row
 * pairs its texts with a ClimateEffect, a small set of numbers that applyClimateEffect carries
 * out, so a new climate needs a row and not new code. The stamina bonus is added to what the
 * gravity step left, so gravity must be rolled first.
 */
#include "birthplanet/Climate.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "birthplanet/RollTable.h"
#include "birthplanet/ScoreChange.h"

namespace kalvix {

namespace {

// What a climate does to Constitution, carried out in this order:
//  1. a reseed, when `reseedBeforeTest` is set;
//  2. Constitution below `below` becomes `raisedTo`, and nothing else happens;
//  3. otherwise Constitution + `increase` and stamina bonus + `staminaIncrease`;
//  4. then, when `chance` is set: a reseed (unless step 1 made one) and one
//     draw below `chance` for one more point of Constitution.
struct ClimateEffect {
    // At the default of 0 the test does not hold for a score of zero or more, so climates without
    // a minimum go on to the next steps.
    std::int16_t below = 0;
    std::int16_t raisedTo = 0;
    std::int16_t increase = 0;
    float staminaIncrease = 0.0f;
    float chance = 0.0f;
    bool reseedBeforeTest = false;
};

struct ClimateRow {
    // Rows must stay in rising order, because the lookup stops at the first row that reaches the
    // roll: 75 to 77 give Type 3, 78 already Type 4.
    std::int16_t highestRoll;
    std::string_view text;
    std::string_view races;
    ClimateEffect effect;
};

constexpr ClimateEffect noEffect{};
constexpr ClimateEffect chance30{.chance = 0.3f};
constexpr ClimateEffect chance65{.chance = 0.65f};
// Constitution 12 becomes 13 with no draw made; 13 stays and has the 0.75 chance of reaching 14.
constexpr ClimateEffect extremeSeasons{
    .below = 13, .raisedTo = 13, .chance = 0.75f, .reseedBeforeTest = true};
constexpr ClimateEffect plusOne{.increase = 1};
// The raise replaces the increase and is not added to it: 12 becomes 13, while 13 becomes 14.
constexpr ClimateEffect atLeast13{.below = 13, .raisedTo = 13, .increase = 1};
// From 13 the increase gives 14 and the draw may give 15; from 12 the result is 13 and no draw
// takes place.
constexpr ClimateEffect atLeast13Chance50{
    .below = 13, .raisedTo = 13, .increase = 1, .chance = 0.5f};
constexpr ClimateEffect atLeast14Chance50{
    .below = 14, .raisedTo = 14, .increase = 1, .chance = 0.5f};
// The eccentric and too-hot climates test against 13 but raise to 14.
constexpr ClimateEffect eccentricOrbit{
    .below = 13, .raisedTo = 14, .increase = 2, .staminaIncrease = 1.0f};
// 12 and 13 both end at 14, but only the 13 also gets the stamina point, since a raised score
// skips the remaining steps.
constexpr ClimateEffect insideInnerLimit{
    .below = 13, .raisedTo = 14, .increase = 1, .staminaIncrease = 1.0f};

constexpr std::array<ClimateRow, 18> climateRows = {{
    {15, "Type 1: Standard Terran Planet", "123456789", noEffect},
    {25, "Type 1: Terran Steppe Planet", "123456789", noEffect},
    {34, "Type 1: Terran Arid Planet", "123456789", noEffect},
    {39, "Type 1: Terran Desert Planet", "12346789", chance30},
    {49, "Type 1: Terran Swamp & Jungle Planet", "12346789", chance30},
    {59, "Type 1: Terran Tundra Planet", "13456789", chance30},
    {64, "Type 1: Terran Ocean Planet", "123456789", noEffect},
    {74, "Type 2: Terran Planet without Seasonality", "123456789", noEffect},
    {77, "Type 3: Terran Planet with Extreme Seasonality", "1235678", extremeSeasons},
    {84, "Type 4: Terran Planet with Normal Axial Tilt at Outer Edge of Stellar Ecosphere",
     "1356789", plusOne},
    {88, "Type 5: Terran Planet w/ Minimal Axial Tilt at Outer Edge of Stellar Ecosphere",
     "1356789", chance65},
    {90, "Type 6: Terran Planet w/ Extreme Axial Tilt at Outer Edge of Stellar Ecosphere", "13567",
     atLeast13Chance50},
    {92, "Type 7: Terran Planet w/ Normal Axial Tilt at Inner Edge of Stellar Ecosphere",
     "12346789", atLeast13},
    {95, "Type 8: Terran Planet w/ Minimal Axial Tilt at Inner Edge of Stellar Ecosphere",
     "12346789", atLeast13},
    {96, "Type 9: Terran Planet w/ Extreme Axial Tilt at Inner Edge of Stellar Ecosphere", "123678",
     atLeast14Chance50},
    {97, "Type 10, 11, 12: Terran Planet with Eccentric Orbit", "67", eccentricOrbit},
    {99, "Type 13: Terran Planet 10% Inside Inner Ecosphere Limit", "67", insideInnerLimit},
    {100, "Type 14: Terran Planet Up to 30% Outside Stellar Ecosphere", "67", atLeast13Chance50},
}};

void applyClimateEffect(const ClimateEffect& effect, Dice& dice, CharacterSheet& sheet) {
    if (effect.reseedBeforeTest) {
        dice.reseedFromClock();
    }
    // The difference is passed so that the score lands exactly on raisedTo and is marked as
    // changed: 10 with raisedTo 14 adds 4.
    if (sheet.score[constitution] < effect.below) {
        changeScore(sheet, constitution, effect.raisedTo - sheet.score[constitution]);
        return;
    }
    // changeScore marks the score whatever the delta, so a zero increase must not reach it or the
    // summary would point out an unchanged Constitution.
    if (effect.increase != 0) {
        changeScore(sheet, constitution, effect.increase);
    }
    // Whole numbers: the float sum is exact.
    sheet.staminaBonus += effect.staminaIncrease;
    // A chance of 0 skips the reseed as well as the draw, which leaves the dice as the d100 left
    // them.
    if (effect.chance > 0.0f) {
        if (!effect.reseedBeforeTest) {
            dice.reseedFromClock();
        }
        if (dice.chanceBelow(effect.chance)) {
            changeScore(sheet, constitution, 1);
        }
    }
}

}  // namespace

void rollClimate(Dice& dice, CharacterSheet& sheet) {
    // Returns before any reseed or draw, and leaves Constitution and the stamina bonus as gravity
    // set them.
    if (sheet.managedAtmosphere) {
        sheet.climateText = "managed atmosphere, does not apply";
        sheet.climateRaces = "123456789";
        return;
    }
    dice.reseedFromClock();
    const ClimateRow& row = rowForRoll(climateRows, dice.d100());
    sheet.climateText = row.text;
    sheet.climateRaces = row.races;
    applyClimateEffect(row.effect, dice, sheet);
}

}  // namespace kalvix
