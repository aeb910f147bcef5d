#include <gtest/gtest.h>

#include <string>

#include "driver/CharacterSheet.h"
#include "race/RaceEligibility.h"
#include "rules/RuleTables.h"

namespace kalvix {
namespace {

constexpr int human = 1;
constexpr int transhuman = 3;
constexpr int pithecine = 4;
constexpr int canine = 5;

class RaceEligibilityTest : public ::testing::Test {
  protected:
    RuleTables rules;
    CharacterSheet sheet;
    void SetUp() override {
        sheet.gravityRaces = "123456789";
        sheet.climateRaces = "123456789";
    }
};

// The Transhuman has a minimum on every characteristic, so each one is tried.
TEST_F(RaceEligibilityTest, EveryScoreMustReachTheMinimum) {
    for (int i = 1; i <= characteristicCount; ++i) {
        sheet.score[i] = rules.raceMinimum(transhuman, i);
    }
    EXPECT_TRUE(isRaceEligible(rules, sheet, transhuman));
    for (int i = 1; i <= characteristicCount; ++i) {
        SCOPED_TRACE(rules.characteristicName(i));
        --sheet.score[i];
        EXPECT_FALSE(isRaceEligible(rules, sheet, transhuman));
        ++sheet.score[i];
    }
}

TEST_F(RaceEligibilityTest, MaximumsDoNotExclude) {
    sheet.score.fill(19);
    EXPECT_TRUE(isRaceEligible(rules, sheet, pithecine));
    sheet.score.fill(1);
    EXPECT_TRUE(isRaceEligible(rules, sheet, human));
    EXPECT_FALSE(isRaceEligible(rules, sheet, pithecine));
}

TEST_F(RaceEligibilityTest, BothPlanetListsMustAdmitTheRace) {
    struct Case {
        std::string gravityRaces;
        std::string climateRaces;
        bool eligible;
    };
    sheet.score.fill(15);
    for (const Case& c :
         {Case{"123456789", "123456789", true}, Case{"1234569", "123456789", true},
          Case{"12346789", "123456789", false}, Case{"123456789", "12346789", false},
          Case{"67", "12345", false}, Case{"", "", false}}) {
        SCOPED_TRACE(c.gravityRaces + " / " + c.climateRaces);
        sheet.gravityRaces = c.gravityRaces;
        sheet.climateRaces = c.climateRaces;
        EXPECT_EQ(isRaceEligible(rules, sheet, canine), c.eligible);
    }
}

}  // namespace
}  // namespace kalvix
