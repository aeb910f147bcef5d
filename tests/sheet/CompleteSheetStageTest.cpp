#include <gtest/gtest.h>

#include "console/ScreenRender.h"
#include "sheet/ClosingPromptsStage.h"
#include "sheet/CompleteSheetStage.h"
#include "sheet/SheetFixture.h"

namespace kalvix {
namespace {

using testing::d6Draw;
using testing::paddedRow;

// A male Human Tech born on a 1.5 - 1.8 G planet, with the screen that the
// summary, race and gender stages leave behind.
class CompleteSheetStageTest : public testing::SheetTest {
  protected:
    void SetUp() override {
        SheetTest::SetUp();
        sheet.classIndex = techClass;
        sheet.score = {0, 10, 10, 10, 12, 14, 9, 15, 5, 11, 13, 9, 12, 16, 14};
        sheet.raceIndex = 1;
        sheet.gender = Gender::Male;
        sheet.massFactor = 1.15f;
        sheet.staminaBonus = 1.0f;
        drawEarlierStages();
    }

    void drawEarlierStages() {
        console.moveCursor(1, 1);
        console.printText("Starvellion Character Generator - Character Race (2.3)" +
                          std::string(23, ' '));
        console.moveCursor(3, 1);
        console.printText("Attributes" + std::string(37, ' '), true);
        const char* lines[] = {
            "Physique        -  10", "Strength        -  10", "Constitution    -  10",
            "Agility         -  12", "Dexterity       -  14", "Empathy         -   9",
            "Intelligence    -  15", "Psionics        -   5", "Intuition       -  11",
            "Bravery         -  13", "Leadership      -   9", "GTA             -  12",
            "MechA           -  16", "ElecA           -  14",
        };
        for (int i = 0; i < 14; ++i) {
            console.moveCursor(i + 5, 1);
            console.printText(std::string(lines[i]) + std::string(26, ' '));
        }
        console.moveCursor(3, 31);
        console.printText("Class:  Tech", true);
        console.moveCursor(20, 1);
        console.printText("Planetary Gravity Field:  1.5 - 1.8 G", true);
        console.printText(
            "Planetary Atmosphere:  standard pressure, 500 - 1000 mm IPP, 60 - 400 mm IPP oxygen",
            true);
        console.printText("Planetary Climate:  Type 1: Standard Terran Planet");
        console.moveCursor(5, 31);
        console.printText("Race:  Human    Gender:  Male" + std::string(10, ' '));
        console.moveCursor(6, 31);
        console.printText("Character ");
        console.setColors(23);
        console.printText("gender");
        console.setColors(7);
        console.printText(":  [M]ale [F]emale", true);
    }
};

TEST_F(CompleteSheetStageTest, PreparedMediTechSheetRowByRow) {
    dice.queue({0.546875f, 0.234375f});
    dice.queue(6, d6Draw(4));
    dice.queue({d6Draw(6), d6Draw(6), d6Draw(6), d6Draw(6), d6Draw(5), d6Draw(5)});
    dice.queue(6, d6Draw(3));
    terminal.type("MP");
    terminal.pushKey(keys::escape);

    ASSERT_EQ(completeSheet(context), Outcome::Continue);
    EXPECT_EQ(dice.log(), "rddrddddddrddddddrdddddd");
    EXPECT_EQ(sheet.careerSum, 97.0f);
    EXPECT_EQ(sheet.otherRoll, 34.0f);
    EXPECT_EQ(sheet.shockResistance, 10.0f);
    ASSERT_EQ(closingPrompts(context), Outcome::EndScreenCleared);
    ASSERT_EQ(prepared.size(), 1u);

    const std::string expected[24] = {
        "Starvellion Character Generator - Complete (2.0-2.21 & 4.0)",
        "",
        "Attributes                    Class:  Medi-Tech",
        "",
        "Physique        -  10         Race:  Human    Gender:  Male",
        "Strength        -  10         Body height 177.6 centimeters",
        "Constitution    -  10         Body mass  88.5 kilograms",
        "Agility         -  12         (Body mass is 115% of normal)",
        "Dexterity       -  14",
        "Empathy         -   9         Carrying Capacity (CC):  44.3 kilograms",
        "Intelligence    -  15             Lift Capacity (LC):  88.5 kilograms",
        "Psionics        -   5             Damage Factor (DF):  30",
        "Intuition       -  11          Shock Resistance (SR):  10",
        "Bravery         -  13            Stamina Factor (SF):  61",
        "Leadership      -   9               Wind Factor (WF): 183",
        "GTA             -  12",
        "MechA           -  16         Career SP:  49 +5 SP / year service",
        "ElecA           -  14          Other SP:  83",
        "",
        "Planetary Gravity Field:  1.5 - 1.8 G",
        "Planetary Atmosphere:  standard pressure, 500 - 1000 mm IPP, 60 - 400 mm IPP oxy",
        "gen",
        "Planetary Climate:  Type 1: Standard Terran Planet",
        "",
    };
    const Screen& screen = prepared.front();
    for (int row = 1; row <= 24; ++row) {
        EXPECT_EQ(renderRow(screen, row), paddedRow(expected[row - 1])) << "row " << row;
        for (int column = 1; column <= 80; ++column) {
            ASSERT_EQ(screen.at(row, column).attr, Attribute::of(7, 0))
                << "row " << row << " column " << column;
        }
    }
}

TEST_F(CompleteSheetStageTest, OtherClassesAskNothingAndSumAtOnce) {
    struct Case {
        std::int16_t classIndex;
        float careerSum;
    };
    for (const Case& c :
         {Case{1, 10 + 10 + 12 + 14 + 15 + 13 + 9}, Case{4, 3 * 15 + 2 * 11 + 14 + 16},
          Case{6, 2 * 15 + 10 + 14 + 12 + 9 + 13 + 12}}) {
        SetUp();
        sheet.classIndex = c.classIndex;
        dice.queue({0.5f, 0.5f});
        dice.queue(18, d6Draw(2));
        terminal.pushKey("M");  // must stay unread
        ASSERT_EQ(completeSheet(context), Outcome::Continue);
        EXPECT_EQ(sheet.careerSum, c.careerSum) << "class " << c.classIndex;
        EXPECT_EQ(sheet.otherRoll, 12.0f);
        EXPECT_EQ(text(3, 31, 17), "Class:  Tech     ");
        EXPECT_EQ(text(17, 31, 32), std::string(32, ' '));
        terminal.waitKey();
    }
}

}  // namespace
}  // namespace kalvix
