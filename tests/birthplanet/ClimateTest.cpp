/*
 * Drives rollClimate through a table of d100 results and checks the text, the races, Constitution,
 * the stamina bonus and the mark. Some climates add to Constitution outright, some raise it to a
 * minimum, and some add a point only if a further chance draw succeeds. Whether that draw takes
 * place can depend on the score before the roll, so the rows pair the same climate with different
 * starting values. The dice log, with "r" for a reseed and "d" for a draw, tells these paths
 * apart. A managed atmosphere skips all of it.
 */
#include <gtest/gtest.h>

#include "birthplanet/Climate.h"
#include "birthplanet/PlanetFixture.h"

namespace kalvix::testing {
namespace {

// Each digit is one race. A climate that excludes some leaves out their digits: "12346789" lacks
// only the 5.
constexpr std::string_view allRaces = "123456789";

// One climate roll with the state before and after it. Rows with equal rolls differ in
// Constitution or in the chance draw: roll 96 takes 13 to 14 without a draw, but 14 to 16 when its
// draw is just below 0.5, and to 15 when it is exactly 0.5.
struct ClimateCase {
    int climateRoll;
    // The chance draws that follow the climate roll.
    std::vector<float> chanceDraws;
    // Decides the path in the climates with a minimum. For type 3, a 12 is raised to 13 without a
    // draw, while a 13 stays unless a draw below 0.75 adds a point.
    std::int16_t conBefore;
    // Set to 1 for the rolls of 97, which shows that the bonus is added to: with Constitution 13
    // it goes from 1 to 2, with 12 it stays at 1.
    float staminaBefore;
    // May exceed 19, as in the row from 19 to 21; rollClimate itself applies no upper limit.
    std::int16_t conAfter;
    float staminaAfter;
    // True exactly in the rows where Constitution changes. A chance draw that fails leaves no
    // mark.
    bool marked;
    // Everything after the reseed and the d100 of the climate roll.
    std::string logAfterRoll;
    // Compared whole. Several rolls share a text, so the rows take values from both ends of some
    // ranges, such as 1 and 15 for the standard planet.
    std::string_view text;
    std::string_view races;
};

// Stored single-precision chances: 0.3 is 0.300000011..., reached at k 5033165;
// 0.65 is 0.649999976..., reached at k 10905190; 0.5 and 0.75 are exact. A
// draw below the chance succeeds, a draw equal to it fails.
const float justBelow30 = drawOf(5033164);
// A draw is k / 16777216. The stored 0.3 equals 5033165 / 16777216, so this draw is equal to the
// chance and fails, while the one before it is a single step lower and succeeds.
const float at30 = drawOf(5033165);
// Exactly 0.5 would be 8388608 and has no constant here, because the rows use half for it.
const float justBelow50 = drawOf(8388607);
const float justBelow65 = drawOf(10905189);
// 0.65 is stored slightly too low, at 10905190 steps; the unrounded product is about 10905190.4.
// Comparing with a double 0.65 would let this draw succeed.
const float at65 = drawOf(10905190);
const float justBelow75 = drawOf(12582911);
// 12582912 / 16777216 is exactly 0.75, so no rounding is involved and only the strictness of the
// comparison matters.
const float at75 = drawOf(12582912);

// clang-format off
const ClimateCase climateCases[] = {
    {1,   {},            10, 0, 10, 0, false, "",   "Type 1: Standard Terran Planet", allRaces},
    {15,  {},            10, 0, 10, 0, false, "",   "Type 1: Standard Terran Planet", allRaces},
    {16,  {},            10, 0, 10, 0, false, "",   "Type 1: Terran Steppe Planet", allRaces},
    {34,  {},            10, 0, 10, 0, false, "",   "Type 1: Terran Arid Planet", allRaces},
    {35,  {low},         10, 0, 11, 0, true,  "rd", "Type 1: Terran Desert Planet", "12346789"},
    {36,  {justBelow30}, 10, 0, 11, 0, true,  "rd", "Type 1: Terran Desert Planet", "12346789"},
    {39,  {at30},        10, 0, 10, 0, false, "rd", "Type 1: Terran Desert Planet", "12346789"},
    {40,  {justBelow30}, 10, 0, 11, 0, true,  "rd", "Type 1: Terran Swamp & Jungle Planet", "12346789"},
    {45,  {at30},        10, 0, 10, 0, false, "rd", "Type 1: Terran Swamp & Jungle Planet", "12346789"},
    {49,  {high},        10, 0, 10, 0, false, "rd", "Type 1: Terran Swamp & Jungle Planet", "12346789"},
    {59,  {low},         19, 0, 20, 0, true,  "rd", "Type 1: Terran Tundra Planet", "13456789"},
    {50,  {justBelow30}, 10, 0, 11, 0, true,  "rd", "Type 1: Terran Tundra Planet", "13456789"},
    {55,  {at30},        10, 0, 10, 0, false, "rd", "Type 1: Terran Tundra Planet", "13456789"},
    {64,  {},            10, 0, 10, 0, false, "",   "Type 1: Terran Ocean Planet", allRaces},
    {74,  {},            10, 0, 10, 0, false, "",   "Type 2: Terran Planet without Seasonality", allRaces},
    {75,  {},            12, 0, 13, 0, true,  "r",  "Type 3: Terran Planet with Extreme Seasonality", "1235678"},
    {77,  {high},        13, 0, 13, 0, false, "rd", "Type 3: Terran Planet with Extreme Seasonality", "1235678"},
    {77,  {at75},        13, 0, 13, 0, false, "rd", "Type 3: Terran Planet with Extreme Seasonality", "1235678"},
    {77,  {half},        13, 0, 14, 0, true,  "rd", "Type 3: Terran Planet with Extreme Seasonality", "1235678"},
    {76,  {justBelow75}, 13, 0, 14, 0, true,  "rd", "Type 3: Terran Planet with Extreme Seasonality", "1235678"},
    {84,  {},            10, 0, 11, 0, true,  "",   "Type 4: Terran Planet with Normal Axial Tilt at Outer Edge of Stellar Ecosphere", "1356789"},
    {85,  {justBelow65}, 10, 0, 11, 0, true,  "rd", "Type 5: Terran Planet w/ Minimal Axial Tilt at Outer Edge of Stellar Ecosphere", "1356789"},
    {88,  {at65},        10, 0, 10, 0, false, "rd", "Type 5: Terran Planet w/ Minimal Axial Tilt at Outer Edge of Stellar Ecosphere", "1356789"},
    {89,  {},            12, 0, 13, 0, true,  "",   "Type 6: Terran Planet w/ Extreme Axial Tilt at Outer Edge of Stellar Ecosphere", "13567"},
    {90,  {half},        13, 0, 14, 0, true,  "rd", "Type 6: Terran Planet w/ Extreme Axial Tilt at Outer Edge of Stellar Ecosphere", "13567"},
    {89,  {justBelow50}, 13, 0, 15, 0, true,  "rd", "Type 6: Terran Planet w/ Extreme Axial Tilt at Outer Edge of Stellar Ecosphere", "13567"},
    {91,  {},             5, 0, 13, 0, true,  "",   "Type 7: Terran Planet w/ Normal Axial Tilt at Inner Edge of Stellar Ecosphere", "12346789"},
    {92,  {},            13, 0, 14, 0, true,  "",   "Type 7: Terran Planet w/ Normal Axial Tilt at Inner Edge of Stellar Ecosphere", "12346789"},
    {95,  {},            12, 0, 13, 0, true,  "",   "Type 8: Terran Planet w/ Minimal Axial Tilt at Inner Edge of Stellar Ecosphere", "12346789"},
    {96,  {},            13, 0, 14, 0, true,  "",   "Type 9: Terran Planet w/ Extreme Axial Tilt at Inner Edge of Stellar Ecosphere", "123678"},
    {96,  {low},         19, 0, 21, 0, true,  "rd", "Type 9: Terran Planet w/ Extreme Axial Tilt at Inner Edge of Stellar Ecosphere", "123678"},
    {96,  {high},        14, 0, 15, 0, true,  "rd", "Type 9: Terran Planet w/ Extreme Axial Tilt at Inner Edge of Stellar Ecosphere", "123678"},
    {96,  {justBelow50}, 14, 0, 16, 0, true,  "rd", "Type 9: Terran Planet w/ Extreme Axial Tilt at Inner Edge of Stellar Ecosphere", "123678"},
    {96,  {half},        14, 0, 15, 0, true,  "rd", "Type 9: Terran Planet w/ Extreme Axial Tilt at Inner Edge of Stellar Ecosphere", "123678"},
    {97,  {},            12, 1, 14, 1, true,  "",   "Type 10, 11, 12: Terran Planet with Eccentric Orbit", "67"},
    {97,  {},            13, 1, 15, 2, true,  "",   "Type 10, 11, 12: Terran Planet with Eccentric Orbit", "67"},
    {98,  {},            12, 0, 14, 0, true,  "",   "Type 13: Terran Planet 10% Inside Inner Ecosphere Limit", "67"},
    {99,  {},            13, 0, 14, 1, true,  "",   "Type 13: Terran Planet 10% Inside Inner Ecosphere Limit", "67"},
    {100, {},            12, 0, 13, 0, true,  "",   "Type 14: Terran Planet Up to 30% Outside Stellar Ecosphere", "67"},
    {100, {low},         13, 0, 15, 0, true,  "rd", "Type 14: Terran Planet Up to 30% Outside Stellar Ecosphere", "67"},
    {100, {justBelow50}, 13, 0, 15, 0, true,  "rd", "Type 14: Terran Planet Up to 30% Outside Stellar Ecosphere", "67"},
    {100, {half},        13, 0, 14, 0, true,  "rd", "Type 14: Terran Planet Up to 30% Outside Stellar Ecosphere", "67"},
};
// clang-format on

TEST(ClimateTest, RowsSetTextRacesAndConstitutionWithTheirReseeds) {
    for (const ClimateCase& c : climateCases) {
        // The leading colons are needed: inside kalvix::testing a plain testing would find this
        // project's namespace, not GoogleTest's.
        SCOPED_TRACE(::testing::Message()
                     << "climate roll " << c.climateRoll << ", Con " << c.conBefore);
        PlanetFixture f;
        f.sheet.score[constitution] = c.conBefore;
        f.sheet.staminaBonus = c.staminaBefore;
        // The climate roll has to be queued first, as draws are used in the order in which they
        // were queued.
        f.dice.queue({d100(c.climateRoll)});
        f.dice.queue(c.chanceDraws);

        rollClimate(f.dice, f.sheet);

        // The fixed "rd" is the climate roll. Roll 75 with Constitution 12 adds a lone "r": it
        // reseeds for a chance draw that the raise to 13 then makes needless.
        EXPECT_EQ(f.dice.log(), "rd" + c.logAfterRoll);
        // A draw left over would mean that a row queued a chance which the climate never took.
        EXPECT_EQ(f.dice.drawsLeft(), 0u);
        EXPECT_EQ(f.sheet.score[constitution], c.conAfter);
        EXPECT_EQ(f.sheet.staminaBonus, c.staminaAfter);
        // Constitution is the only score a climate may mark, so the string is either "C" or empty.
        EXPECT_EQ(f.marks(), c.marked ? "C" : "");
        EXPECT_EQ(f.sheet.climateText, c.text);
        EXPECT_EQ(f.sheet.climateRaces, c.races);
    }
}

// Nothing is queued, since the managed flag must be looked at before the dice are touched; even a
// reseed would show up in the log.
TEST(ClimateTest, ManagedAtmosphereRollsNoClimate) {
    PlanetFixture f;
    f.sheet.managedAtmosphere = true;
    f.sheet.score[constitution] = 5;

    rollClimate(f.dice, f.sheet);

    EXPECT_EQ(f.dice.log(), "");
    EXPECT_EQ(f.sheet.climateText, "managed atmosphere, does not apply");
    EXPECT_EQ(f.sheet.climateRaces, allRaces);
    EXPECT_EQ(f.sheet.score[constitution], 5);
    EXPECT_EQ(f.marks(), "");
}

}  // namespace
}  // namespace kalvix::testing
