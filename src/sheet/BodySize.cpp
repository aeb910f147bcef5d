/*
 * Works out a character's height and mass from the race tables, prints them under the completed
 * title and keeps them in the sheet. showBodySize does the drawing of dice and the printing; the
 * three functions before it are plain arithmetic. Gender, race, Physique score and mass factor
 * must be in the sheet beforehand.
 */
#include "sheet/BodySize.h"

#include "console/picture/UsingFormat.h"

namespace kalvix {

namespace {

constexpr float avianMassShare = 0.95f;
// The decimals of the body lines' fields.
constexpr int bodyDecimals = 1;

// 17 trailing spaces cover the tail of the race stage's longer title.
constexpr const char* completeTitle =
    "Starvellion Character Generator - Complete (2.0-2.21 & 4.0)                 ";

}  // namespace

// The difference of the draws counts as a percentage: 177 cm with draws 0.5 apart becomes 177 *
// 1.005 = 177.885, or less than 177 if u2 is the larger.
float bodyHeightFor(std::int16_t tableHeight, float u1, float u2) {
    const double variation = (static_cast<double>(u1) - static_cast<double>(u2)) / 100.0 + 1.0;
    return static_cast<float>(tableHeight * variation);
}

// The product is rounded to float before the Avian share is taken, so merging the two steps could
// change the last digits. An Avian with table mass 77 and factor 1 gets about 73.15 kg.
float bodyMassFor(std::int16_t tableMass, float massFactor, std::int16_t raceIndex) {
    float mass = static_cast<float>(tableMass * static_cast<double>(massFactor));
    if (raceIndex == avianRace) {
        mass = static_cast<float>(static_cast<double>(mass) * avianMassShare);
    }
    return mass;
}

// Nothing for a factor of exactly 1; 1.2 gives 120.
std::optional<float> massNotePercent(float massFactor) {
    if (massFactor == 1.0f) {
        return std::nullopt;
    }
    return static_cast<float>(static_cast<double>(massFactor) * 100.0);
}

void showBodySize(StageContext& context) {
    TextConsole& console = context.console;
    CharacterSheet& sheet = context.sheet;
    const int s = sexIndex(sheet.gender);
    const int physiqueScore = sheet.score[physique];

    console.moveCursor(1, 1);
    console.printText(completeTitle);

    context.dice.reseedFromClock();
    // Drawn in separate statements because the order of evaluating call arguments is unspecified,
    // and swapped draws would turn the variation round.
    const float u1 = context.dice.draw();
    const float u2 = context.dice.draw();
    sheet.bodyHeight =
        bodyHeightFor(context.rules.raceHeight(sheet.raceIndex, s, physiqueScore), u1, u2);
    // The 13 trailing spaces cover the gender prompt left on this row.
    console.moveCursor(6, 31);
    UsingFormat::print(console, "Body height ###.# centimeters             ", {sheet.bodyHeight});
    sheet.shown.bodyHeight = ShownNumber::of(sheet.bodyHeight, bodyDecimals);

    sheet.bodyMass = bodyMassFor(context.rules.raceMass(sheet.raceIndex, s, physiqueScore),
                                 sheet.massFactor, sheet.raceIndex);
    console.moveCursor(7, 31);
    UsingFormat::print(console, "Body mass ###.# kilograms", {sheet.bodyMass});
    sheet.shown.bodyMass = ShownNumber::of(sheet.bodyMass, bodyDecimals);

    if (const auto percent = massNotePercent(sheet.massFactor)) {
        console.moveCursor(8, 31);
        UsingFormat::print(console, "(Body mass is ###% of normal)", {*percent});
    }
}

}  // namespace kalvix
