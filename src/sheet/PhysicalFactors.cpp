#include "sheet/PhysicalFactors.h"

#include <array>
#include <string_view>

#include "console/picture/UsingFormat.h"

namespace kalvix {

namespace {

constexpr float minimumShockResistance = 8.0f;

}  // namespace

PhysicalFactors computePhysicalFactors(const CharacterSheet& sheet, const RaceRecord& race) {
    // Every expression is evaluated left to right in double, with the rule
    // values at the single-precision numbers that hold them.
    const double p = sheet.score[strength] + sheet.score[physique] + sheet.score[constitution];
    const double q = sheet.score[constitution] + sheet.score[strength];
    const double mass = sheet.bodyMass;
    const double carry = race.carryFactor;
    const double damage = race.damageFactor;
    const double stamina = race.staminaFactor;
    const double bonus = sheet.staminaBonus;

    PhysicalFactors factors;
    factors.carryingCapacity = static_cast<float>(p * carry * mass / 3.0);
    // Twice the carrying capacity, worked out afresh rather than doubled.
    factors.liftCapacity = static_cast<float>(p * carry * mass * 2.0 / 3.0);
    // With the display rounding, the added half shows one more than the whole part.
    factors.damageFactor = static_cast<float>((p + mass) * damage / 10.0 + 0.5);
    factors.shockResistance = static_cast<float>(sheet.score[constitution]);
    if (factors.shockResistance < minimumShockResistance) {
        factors.shockResistance = minimumShockResistance;
    }
    factors.staminaFactor = static_cast<float>(q * stamina + bonus);
    // Three times the unrounded stamina expression, not the shown stamina factor.
    factors.windFactor = static_cast<float>((q * stamina + bonus) * 3.0);
    return factors;
}

void showPhysicalFactors(StageContext& context) {
    CharacterSheet& sheet = context.sheet;
    const PhysicalFactors factors =
        computePhysicalFactors(sheet, context.rules.race(sheet.raceIndex));
    sheet.shockResistance = factors.shockResistance;

    struct Line {
        std::string_view picture;
        float value;
        // The decimals of the picture's field, and where the value as shown goes.
        int decimals;
        ShownNumber ShownFigures::*shown;
    };
    const std::array<Line, 6> lines = {{
        {"Carrying Capacity (CC): ###.# kilograms", factors.carryingCapacity, 1,
         &ShownFigures::carryingCapacity},
        {"    Lift Capacity (LC): ###.# kilograms", factors.liftCapacity, 1,
         &ShownFigures::liftCapacity},
        {"    Damage Factor (DF):  ##", factors.damageFactor, 0, &ShownFigures::damageFactor},
        {" Shock Resistance (SR):  ##", sheet.shockResistance, 0, &ShownFigures::shockResistance},
        {"   Stamina Factor (SF): ###", factors.staminaFactor, 0, &ShownFigures::staminaFactor},
        {"      Wind Factor (WF): ###", factors.windFactor, 0, &ShownFigures::windFactor},
    }};
    int row = 10;
    for (const Line& line : lines) {
        context.console.moveCursor(row++, 31);
        UsingFormat::print(context.console, line.picture, {line.value}, true);
        sheet.shown.*line.shown = ShownNumber::of(line.value, line.decimals);
    }
}

}  // namespace kalvix
