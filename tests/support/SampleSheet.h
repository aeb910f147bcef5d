#pragma once

#include <string>

#include "console/Screen.h"
#include "driver/CharacterSheet.h"
#include "driver/PreparedSheet.h"
#include "rules/RuleTables.h"
#include "sheet/PhysicalFactors.h"
#include "sheet/SkillPoints.h"
#include "support/ScreenRows.h"

namespace kalvix::testing {

// A prepared sheet for the print: a screen with `text` on row 1 and a
// character of the given class and race (a Human Armsman by default) with
// plain middling values.
struct SampleSheet {
    explicit SampleSheet(const std::string& text, int classIndex = 1, int raceIndex = 1) {
        putText(screen, 1, 1, text);
        sheet.classIndex = static_cast<std::int16_t>(classIndex);
        sheet.raceIndex = static_cast<std::int16_t>(raceIndex);
        // Values a finished character could have.
        for (int i = 1; i <= characteristicCount; ++i) {
            sheet.roll[i] = 50;
            sheet.score[i] = 10;
        }
        sheet.bodyHeight = 180.0f;
        sheet.bodyMass = 80.0f;
        sheet.shockResistance = 10.0f;
        sheet.careerSum = 70.0f;
        sheet.otherRoll = 20.0f;
        // As the sheet's stages store them.
        const PhysicalFactors f = computePhysicalFactors(sheet, rules.race(sheet.raceIndex));
        sheet.shown = {
            ShownNumber::of(sheet.bodyHeight, 1),
            ShownNumber::of(sheet.bodyMass, 1),
            ShownNumber::of(f.carryingCapacity, 1),
            ShownNumber::of(f.liftCapacity, 1),
            ShownNumber::of(f.damageFactor, 0),
            ShownNumber::of(sheet.shockResistance, 0),
            ShownNumber::of(f.staminaFactor, 0),
            ShownNumber::of(f.windFactor, 0),
            ShownNumber::of(careerSkillPoints(sheet.careerSum), 0),
            ShownNumber::of(otherSkillPoints(sheet.careerSum, sheet.otherRoll), 0),
        };
    }

    PreparedSheet prepared(int timesPrepared = 1) const {
        return {screen, sheet, rules, rules.className(sheet.classIndex), timesPrepared};
    }

    Screen screen;
    CharacterSheet sheet;
    RuleTables rules;
};

}  // namespace kalvix::testing
