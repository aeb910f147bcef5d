#pragma once

#include <cstdint>
#include <string_view>

#include "dice/Dice.h"
#include "driver/CharacterSheet.h"

namespace kalvix {

// One gravity band of the planet of birth, chosen by a d20.
struct GravityBand {
    std::int16_t highestRoll;
    std::string_view text;
    std::string_view races;
    float massFactor;
    std::int16_t physiqueChange;
    // Physique below this is raised to it after the change; 0 for none.
    std::int16_t physiqueMinimum;
    // The two lightest bands roll their atmosphere by a d2 without a reseed.
    bool atmosphereByD2;
    // The Strength, Agility and stamina changes of the band; null for none.
    void (*step)(Dice& dice, CharacterSheet& sheet);
};

// Rolls the gravity (reseed, d20, reseed again), sets the gravity text, races
// and mass factor, and applies the band's score changes with their marks.
// Returns the band for the atmosphere roll that follows.
const GravityBand& rollGravity(Dice& dice, CharacterSheet& sheet);

// One draw below 0.333 gives the stamina bonus (set to 1, not increased);
// otherwise a second draw below 0.5 gives Strength +1, else Agility +1.
void benefitPick(Dice& dice, CharacterSheet& sheet);

}  // namespace kalvix
