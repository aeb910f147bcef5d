/*
 * Rolls a die, finds its row in a fixed table and copies the row's text and managed flag to the
 * planet. The flag matters beyond the display, because the climate roll that follows reads it.
 */
#include "birthplanet/Atmosphere.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "birthplanet/RollTable.h"

namespace kalvix {

namespace {

struct AtmosphereRow {
    // The range starts one above the previous row's highest roll: a d20 of 14 or 15 takes the row
    // marked 15.
    std::int16_t highestRoll;
    std::string_view text;
    bool managed;
};

// The texts are shown as they stand, the cut-off "IPP O" of roll 18 included.
constexpr std::array<AtmosphereRow, 9> atmosphereRows = {{
    {1, "managed, as low as 50 mm IPP oxygen", true},
    {3, "low pressure, < 500 mm IPP, 75 mm IPP oxygen", false},
    {5, "low pressure (contaminated), < 500 mm IPP, 75 mm IPP oxygen", false},
    {13, "standard pressure, 500 - 1000 mm IPP, 60 - 400 mm IPP oxygen", false},
    {15, "standard pressure (contaminated), 500 - 1000 mm IPP, 60 - 400 mm IPP oxygen", false},
    {17, "moderately high pressure, 1000 - 2000 mm IPP, 75 - 550 mm IPP oxygen", false},
    {18, "moderately high pressure (contaminated), 1000 - 2000 mm IPP, 75 - 550 mm IPP O", false},
    {19, "high pressure (75% chance contaminated), > 2000 mm IPP, 90 - 800 mm IPP oxygen", false},
    {20, "exotic (see Cosmolathe for details)", false},
}};

}  // namespace

void rollAtmosphere(Dice& dice, BirthPlanet& planet, bool byD2) {
    std::int16_t atmosphereRoll = 0;
    // A d2 of 1 lands on the managed row and a 2 on the low pressure row; a d20 gives the managed
    // row for a 1 alone.
    if (byD2) {
        atmosphereRoll = dice.d2();
    } else {
        dice.reseedFromClock();
        atmosphereRoll = dice.d20();
    }
    const AtmosphereRow& row = rowForRoll(atmosphereRows, atmosphereRoll);
    planet.atmosphereText = row.text;
    planet.managedAtmosphere = row.managed;
}

}  // namespace kalvix
