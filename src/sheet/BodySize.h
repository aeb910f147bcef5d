#pragma once

#include <cstdint>
#include <optional>

#include "driver/Stage.h"

namespace kalvix {

// The table height varied by the difference of two draws: strictly between
// 0.99 and 1.01 times the table value.
float bodyHeightFor(std::int16_t tableHeight, float u1, float u2);

// The table mass times the planet's mass factor; an Avian weighs 95 % of that.
float bodyMassFor(std::int16_t tableMass, float massFactor, std::int16_t raceIndex);

// The percentage shown in the body-mass note, or nothing when the planet's
// mass factor is exactly normal.
std::optional<float> massNotePercent(float massFactor);

// Retitles the screen, rolls the height, derives the mass, stores both in the
// sheet (and each as shown) and draws the body lines on rows 6 to 8 from column 31.
void showBodySize(StageContext& context);

}  // namespace kalvix
