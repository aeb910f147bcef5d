/*
 * Checks rollAtmosphere row by row: one queued draw goes in, and the dice log, the text and the
 * managed flag on the sheet come out. The die is chosen by the caller, d2 or d20. In the log "r"
 * is a reseed and "d" a draw.
 */
#include <gtest/gtest.h>

#include "birthplanet/Atmosphere.h"
#include "birthplanet/PlanetFixture.h"

namespace kalvix::testing {
namespace {

constexpr std::string_view managed = "managed, as low as 50 mm IPP oxygen";
constexpr std::string_view lowPressure = "low pressure, < 500 mm IPP, 75 mm IPP oxygen";

struct AtmosphereCase {
    // Passed on as the last argument of rollAtmosphere; true picks the d2 with its two results,
    // false the d20.
    bool byD2;
    float draw;
    // The d2 is drawn without a reseed of its own, hence "d" against "rd" for the d20.
    std::string log;
    std::string_view text;
    // Inside the struct this name hides the text constant above. The rows below lie outside the
    // struct, so there the name still means the text.
    bool managed;
};

// The d20 rows sit on the edges of each band, such as 6 and 13 for standard pressure, so a limit
// that is off by one changes a text.
const AtmosphereCase atmosphereCases[] = {
    {true, d2(1), "d", managed, true},
    {true, d2(2), "d", lowPressure, false},
    {false, d20(1), "rd", managed, true},
    {false, d20(2), "rd", lowPressure, false},
    {false, d20(3), "rd", lowPressure, false},
    {false, d20(4), "rd", "low pressure (contaminated), < 500 mm IPP, 75 mm IPP oxygen", false},
    {false, d20(5), "rd", "low pressure (contaminated), < 500 mm IPP, 75 mm IPP oxygen", false},
    {false, d20(6), "rd", "standard pressure, 500 - 1000 mm IPP, 60 - 400 mm IPP oxygen", false},
    {false, d20(13), "rd", "standard pressure, 500 - 1000 mm IPP, 60 - 400 mm IPP oxygen", false},
    {false, d20(14), "rd",
     "standard pressure (contaminated), 500 - 1000 mm IPP, 60 - 400 mm IPP oxygen", false},
    {false, d20(15), "rd",
     "standard pressure (contaminated), 500 - 1000 mm IPP, 60 - 400 mm IPP oxygen", false},
    {false, d20(16), "rd", "moderately high pressure, 1000 - 2000 mm IPP, 75 - 550 mm IPP oxygen",
     false},
    {false, d20(17), "rd", "moderately high pressure, 1000 - 2000 mm IPP, 75 - 550 mm IPP oxygen",
     false},
    {false, d20(18), "rd",
     "moderately high pressure (contaminated), 1000 - 2000 mm IPP, 75 - 550 mm IPP O", false},
    {false, d20(19), "rd",
     "high pressure (75% chance contaminated), > 2000 mm IPP, 90 - 800 mm IPP oxygen", false},
    {false, d20(20), "rd", "exotic (see Cosmolathe for details)", false},
};

TEST(AtmosphereTest, TextAndManagedFlagByRoll) {
    for (const AtmosphereCase& c : atmosphereCases) {
        SCOPED_TRACE(std::string(c.text) + (c.byD2 ? " by d2" : " by d20"));
        PlanetFixture f;
        // Starts with the opposite of the expected flag, so a roll that leaves the flag alone
        // fails in both directions.
        f.sheet.managedAtmosphere = !c.managed;
        f.dice.queue({c.draw});

        rollAtmosphere(f.dice, f.sheet, c.byD2);

        EXPECT_EQ(f.dice.log(), c.log);
        EXPECT_EQ(f.sheet.atmosphereText, c.text);
        EXPECT_EQ(f.sheet.managedAtmosphere, c.managed);
    }
}

}  // namespace
}  // namespace kalvix::testing
