#include <gtest/gtest.h>

#include "console/ScreenRender.h"
#include "console/picture/UsingFormat.h"
#include "sheet/PhysicalFactors.h"
#include "sheet/SheetFixture.h"

namespace kalvix {
namespace {

std::string shown(std::string_view picture, float value) {
    const FormatItem item{value};
    return UsingFormat::render(picture, {&item, 1});
}

TEST(PhysicalFactorsTest, ValuesAsTheSheetShowsThem) {
    struct Case {
        const char* what;
        std::int16_t physique, strength, constitution;
        float bodyMass, staminaBonus, carry, damage, stamina;
        const char *cc, *lc, *df, *sr, *sf, *wf;
    };
    for (const Case& c : {
             Case{"human 10/10/10, 77 kg", 10, 10, 10, 77.0f, 0, 0.05f, 2.5f, 3.0f, " 38.5",
                  " 77.0", "27", "10", " 60", "180"},
             // 57.75 and 173.25: the wind factor is not three times the shown 58.
             Case{"Q 21, stamina 2.75", 10, 10, 11, 77.0f, 0, 0.05f, 2.5f, 2.75f, " 39.8", " 79.6",
                  "28", "11", " 58", "173"},
             Case{"damage exactly 25.0", 10, 10, 10, 70.0f, 0, 0.05f, 2.5f, 3.0f, " 35.0", " 70.0",
                  "26", "10", " 60", "180"},
             Case{"constitution 5", 10, 10, 5, 77.0f, 0, 0.05f, 2.5f, 3.0f, " 32.1", " 64.2", "26",
                  " 8", " 45", "135"},
             Case{"stamina bonus 2", 10, 10, 10, 77.0f, 2, 0.05f, 2.5f, 3.0f, " 38.5", " 77.0",
                  "27", "10", " 62", "186"},
             // The mass of 77 kg on a 0.9 planet: CC lies just below 34.65.
             Case{"mass just below a half", 10, 10, 10, 69.29999542f, 0, 0.05f, 2.5f, 3.0f, " 34.6",
                  " 69.3", "25", "10", " 60", "180"},
         }) {
        CharacterSheet sheet;
        sheet.score[physique] = c.physique;
        sheet.score[strength] = c.strength;
        sheet.score[constitution] = c.constitution;
        sheet.bodyMass = c.bodyMass;
        sheet.staminaBonus = c.staminaBonus;
        RaceRecord race;
        race.carryFactor = c.carry;
        race.damageFactor = c.damage;
        race.staminaFactor = c.stamina;

        const PhysicalFactors f = computePhysicalFactors(sheet, race);
        EXPECT_EQ(shown("###.#", f.carryingCapacity), c.cc) << c.what;
        EXPECT_EQ(shown("###.#", f.liftCapacity), c.lc) << c.what;
        EXPECT_EQ(shown("##", f.damageFactor), c.df) << c.what;
        EXPECT_EQ(shown("##", f.shockResistance), c.sr) << c.what;
        EXPECT_EQ(shown("###", f.staminaFactor), c.sf) << c.what;
        EXPECT_EQ(shown("###", f.windFactor), c.wf) << c.what;
    }
}

class PhysicalFactorLinesTest : public testing::SheetTest {};

TEST_F(PhysicalFactorLinesTest, SixLinesAtColumn31EachEndingTheLine) {
    sheet.raceIndex = 1;
    sheet.score[physique] = 10;
    sheet.score[strength] = 10;
    sheet.score[constitution] = 6;
    sheet.bodyMass = 77.0f;
    showPhysicalFactors(context);

    EXPECT_EQ(sheet.shockResistance, 8.0f);
    const char* expected[] = {
        "Carrying Capacity (CC):  33.4 kilograms",
        "    Lift Capacity (LC):  66.7 kilograms",
        "    Damage Factor (DF):  26",
        " Shock Resistance (SR):   8",
        "   Stamina Factor (SF):  48",
        "      Wind Factor (WF): 144",
    };
    for (int row = 10; row <= 15; ++row) {
        EXPECT_EQ(renderRow(console.screen(), row),
                  testing::paddedRow(std::string(30, ' ') + expected[row - 10]))
            << "row " << row;
    }
    EXPECT_EQ(console.cursorRow(), 16);
    EXPECT_EQ(console.cursorColumn(), 1);
}

}  // namespace
}  // namespace kalvix
