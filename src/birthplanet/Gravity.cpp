/*
 * Rolls a d20 for the gravity band, copies the band's texts and mass factor to the sheet and
 * applies its effect on the scores. Light bands change Physique through table values alone, while
 * the heavier ones and the standard one add a step function with draws of its own. Since draws are
 * taken in sequence, adding, dropping or reordering one changes what the later ones decide.
 */
#include "birthplanet/Gravity.h"

#include <array>

#include "birthplanet/RollTable.h"
#include "birthplanet/ScoreChange.h"

namespace kalvix {

namespace {

// Standard gravity: a chance of a heavier body, then the stamina bonus or a
// stronger character. The draws follow one another without a reseed.
void standardGravityStep(Dice& dice, CharacterSheet& sheet) {
    if (dice.draw() > 0.5f) {
        // Single-precision constants, evaluated in double and stored once.
        const double draw = dice.draw();
        // Replaces the band's factor of 1.0; a draw of 0.5 gives about 1.075.
        sheet.massFactor =
            static_cast<float>(static_cast<double>(1.05f) + static_cast<double>(0.05f) * draw);
    }
    if (dice.draw() > 0.5f) {
        sheet.staminaBonus = 1.0f;
    } else {
        changeScore(sheet, strength, 1);
    }
}

// The minimums come after all of a band's increases.
void raiseStrengthAndAgilityTo(CharacterSheet& sheet, int minimum) {
    // As a minimum and not an increase, it absorbs small gains: with a minimum of 11, Strength 8
    // plus 1 still ends at 11, while 11 plus 1 stays 12.
    raiseScoreTo(sheet, strength, minimum);
    raiseScoreTo(sheet, agility, minimum);
}

void heavyGravityStep(Dice& dice, CharacterSheet& sheet) {
    // Two picks may both raise the same score, giving it +2, but two stamina picks still leave the
    // bonus at 1.
    benefitPick(dice, sheet);
    if (dice.chanceBelow(0.5f)) {
        benefitPick(dice, sheet);
    }
    raiseStrengthAndAgilityTo(sheet, 11);
}

void veryHeavyGravityStep(Dice& dice, CharacterSheet& sheet) {
    // Half the time all three benefits come together; otherwise a single pick is made.
    if (dice.chanceBelow(0.5f)) {
        sheet.staminaBonus = 1.0f;
        changeScore(sheet, strength, 1);
        changeScore(sheet, agility, 1);
    } else {
        benefitPick(dice, sheet);
    }
    raiseStrengthAndAgilityTo(sheet, 12);
}

void extremeGravityStep(Dice& dice, CharacterSheet& sheet) {
    changeScore(sheet, strength, 1);
    changeScore(sheet, agility, 1);
    if (dice.chanceBelow(0.5f)) {
        sheet.staminaBonus = 1.0f;
    }
    raiseStrengthAndAgilityTo(sheet, 13);
}

// With a roll of 2, Physique 7 becomes 10 and is then raised to 11, while 9 becomes 12 and needs
// no raise.
constexpr std::array<GravityBand, 7> gravityBands = {{
    {1, "under 0.2 G", "123569", 0.9f, 3, 12, true, nullptr},
    {3, "0.25 - 0.4 G", "123569", 0.9f, 3, 11, true, nullptr},
    {9, "0.5 - 0.8 G", "123456789", 0.95f, 2, 10, false, nullptr},
    {16, "0.9 - 1.1 G", "123456789", 1.0f, 0, 0, false, standardGravityStep},
    {18, "1.2 - 1.4 G", "123456789", 1.1f, -2, 0, false, heavyGravityStep},
    {19, "1.5 - 1.8 G", "12345679", 1.15f, -3, 0, false, veryHeavyGravityStep},
    {20, "1.9 - 2.5 G", "1234569", 1.2f, -4, 0, false, extremeGravityStep},
}};

}  // namespace

void benefitPick(Dice& dice, CharacterSheet& sheet) {
    // With evenly spread draws each benefit has about one chance in three, because the second test
    // halves the remaining 0.667.
    if (dice.chanceBelow(0.333f)) {
        sheet.staminaBonus = 1.0f;
    } else if (dice.chanceBelow(0.5f)) {
        changeScore(sheet, strength, 1);
    } else {
        changeScore(sheet, agility, 1);
    }
}

const GravityBand& rollGravity(Dice& dice, CharacterSheet& sheet) {
    dice.reseedFromClock();
    const std::int16_t gravityRoll = dice.d20();
    // The band's own draws continue after this second reseed.
    dice.reseedFromClock();

    // Refers into the constant table, so the reference stays valid after the return.
    const GravityBand& band = rowForRoll(gravityBands, gravityRoll);
    sheet.gravityText = band.text;
    sheet.gravityRaces = band.races;
    // Set before the step runs, because the standard step may overwrite it with a heavier factor.
    sheet.massFactor = band.massFactor;
    // Without this test a zero change would still mark Physique as modified.
    if (band.physiqueChange != 0) {
        changeScore(sheet, physique, band.physiqueChange);
    }
    if (band.physiqueMinimum != 0) {
        raiseScoreTo(sheet, physique, band.physiqueMinimum);
    }
    if (band.step != nullptr) {
        band.step(dice, sheet);
    }
    return band;
}

}  // namespace kalvix
