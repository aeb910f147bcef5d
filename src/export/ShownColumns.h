#pragma once

#include <array>
#include <string_view>

#include "driver/CharacterSheet.h"

namespace kalvix {

// The sheet's figures after its characteristics, in the order of the JSON
// sheet, under the headings of the CSV table ("height cm", "career SP").
struct ShownColumn {
    std::string_view heading;
    ShownNumber ShownFigures::*figure;
};
inline constexpr std::array<ShownColumn, 10> shownColumns = {{
    {"height cm", &ShownFigures::bodyHeight},
    {"mass kg", &ShownFigures::bodyMass},
    {"CC", &ShownFigures::carryingCapacity},
    {"LC", &ShownFigures::liftCapacity},
    {"DF", &ShownFigures::damageFactor},
    {"SR", &ShownFigures::shockResistance},
    {"SF", &ShownFigures::staminaFactor},
    {"WF", &ShownFigures::windFactor},
    {"career SP", &ShownFigures::careerSkillPoints},
    {"other SP", &ShownFigures::otherSkillPoints},
}};

}  // namespace kalvix
