/*
 * Checks the skill point arithmetic: the career sum for a class index, the career and other points
 * computed from it, and the roll that the other points add. Expected sums are written out by hand
 * from known scores, so they don't depend on the rule tables. Each test builds its own scores or
 * scripted dice and shares just the constant tables.
 */
#include <gtest/gtest.h>

#include "console/picture/UsingFormat.h"
#include "sheet/SheetFixture.h"
#include "sheet/SkillPoints.h"

namespace kalvix {
namespace {

using testing::d6Draw;
using testing::ScriptedDice;

const RuleTables rules;

// Distinct scores so that a wrong weight or characteristic changes the sum:
// Phy 1, Str 2, Con 3, Agi 4, Dex 5, Emp 6, Int 7, Psi 8, Intu 9, Bra 10,
// Lead 11, GTA 12, MechA 13, ElecA 14.
Scores countingScores() {
    Scores score{};
    for (int i = 1; i <= characteristicCount; ++i) {
        score[i] = static_cast<std::int16_t>(i);
    }
    return score;
}

TEST(CareerSumTest, EachClassAddsItsOwnScores) {
    const Scores score = countingScores();
    struct Case {
        int classIndex;
        float sum;
    };
    for (const Case& c : {
             Case{1, 2 + 3 + 4 + 5 + 7 + 10 + 11},
             Case{3, 3 * 7 + 2 * 9 + 5 + 14},
             Case{4, 3 * 7 + 2 * 9 + 5 + 14},
             Case{5, 3 * 7 + 2 * 9 + 5 + 14},
             Case{6, 2 * 7 + 3 + 5 + 4 + 11 + 10 + 12},
             // The regular Tech's; a MediTech may take another.
             Case{2, 7 + 5 + 9 + 11 + 12 + 13 + 14},
             Case{0, 0},
             Case{7, 0},
         }) {
        EXPECT_EQ(careerSumFor(rules, c.classIndex, score), c.sum) << "class " << c.classIndex;
    }
    EXPECT_EQ(techSum(rules, score), 7 + 5 + 9 + 11 + 12 + 13 + 14);
    // Intelligence counts twice here and Leadership not at all, so these scores give 67 against
    // the regular Tech's 71.
    EXPECT_EQ(mediTechSum(rules, score), 2 * 7 + 5 + 9 + 12 + 13 + 14);
}

TEST(CareerSumTest, ScientistCountsTheLargestAptitudeOnce) {
    Scores score{};
    score[intelligence] = 10;
    score[intuition] = 10;
    score[dexterity] = 10;
    struct Case {
        std::int16_t gta, mech, elec, largest;
    };
    // The ties catch a sum that adds every equal maximum: 12/15/15 must give 60 + 15 = 75, not 90.
    for (const Case& c : {Case{12, 15, 15, 15}, Case{16, 15, 15, 16}, Case{12, 13, 17, 17},
                          Case{12, 18, 11, 18}, Case{9, 9, 9, 9}}) {
        score[gta] = c.gta;
        score[mechA] = c.mech;
        score[elecA] = c.elec;
        EXPECT_EQ(careerSumFor(rules, 3, score), 60 + c.largest)
            << c.gta << "/" << c.mech << "/" << c.elec;
    }
}

TEST(CareerSumTest, MediTechTakesItsSumOnlyWhenGreater) {
    Scores score = countingScores();
    // The two sums differ by Intelligence minus Leadership, here 15 - 9 = 6 in the MediTech's
    // favour.
    score[intelligence] = 15;
    score[leadership] = 9;
    EXPECT_EQ(mediTechCareerSum(rules, score), techSum(rules, score) + 6);

    // At 15 the sums tie, and at 18 the MediTech's is 3 lower; both must give the regular sum.
    for (std::int16_t lead : {15, 18}) {
        score[leadership] = lead;
        EXPECT_EQ(mediTechCareerSum(rules, score), techSum(rules, score)) << "Leadership " << lead;
    }
}

TEST(SkillPointsTest, HalvesRoundUpOnTheSheet) {
    struct Case {
        float careerSum, otherRoll;
        std::string career, other;
    };
    // 61 and 133 leave a half above an even number: 30.5 must show as 31 and 66.5 as 67, where
    // rounding half to even would give 30 and 66.
    for (const Case& c :
         {Case{61, 20, " 31", " 51"}, Case{133, 36, " 67", "103"}, Case{60, 6, " 30", " 36"}}) {
        const FormatItem career{careerSkillPoints(c.careerSum)};
        const FormatItem other{otherSkillPoints(c.careerSum, c.otherRoll)};
        EXPECT_EQ(UsingFormat::render("###", {&career, 1}), c.career) << c.careerSum;
        EXPECT_EQ(UsingFormat::render("###", {&other, 1}), c.other) << c.careerSum;
    }
    EXPECT_EQ(careerSkillPoints(61), 30.5f);
    EXPECT_EQ(otherSkillPoints(61, 20), 50.5f);
}

TEST(OtherRollTest, BestOfThreeRollsOfSixDiceEachAfterAReseed) {
    struct Case {
        int first, second, third;  // face of all six dice of each roll
        float best;
    };
    // The best roll is in turn the second, the third and a tie, so keeping just the first or the
    // last roll fails.
    for (const Case& c :
         {Case{4, 6, 1, 36}, Case{2, 1, 3, 18}, Case{5, 5, 5, 30}, Case{1, 1, 1, 6}}) {
        ScriptedDice dice;
        dice.queue(6, d6Draw(c.first));
        dice.queue(6, d6Draw(c.second));
        dice.queue(6, d6Draw(c.third));
        EXPECT_EQ(rollOtherRoll(dice), c.best);
        EXPECT_EQ(dice.log(), "rddddddrddddddrdddddd");
    }
    // Faces of one roll are added, not just the last one kept.
    ScriptedDice dice;
    dice.queue({d6Draw(1), d6Draw(2), d6Draw(3), d6Draw(4), d6Draw(5), d6Draw(6)});
    dice.queue(12, d6Draw(1));
    EXPECT_EQ(rollOtherRoll(dice), 21);
}

}  // namespace
}  // namespace kalvix
