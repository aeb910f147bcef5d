/*
 * Tests isRaceEligible, which admits a race when every score reaches the race's minimum and both
 * planet lists contain its digit. The fixture opens both lists to all nine races, so the score
 * tests depend on scores alone. Minimums are checked twice, once against the rule table itself and
 * once against figures written out here for each race.
 */
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "driver/CharacterSheet.h"
#include "race/RaceEligibility.h"
#include "rules/RuleTables.h"

namespace kalvix {
namespace {

// These numbers are also the digits in the planet lists: Canine is admitted by a list that
// contains '5'.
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
        // One score at a time drops a point below its minimum and is restored afterwards, so each
        // refusal has exactly one cause.
        --sheet.score[i];
        EXPECT_FALSE(isRaceEligible(rules, sheet, transhuman));
        ++sheet.score[i];
    }
}

TEST_F(RaceEligibilityTest, MaximumsDoNotExclude) {
    sheet.score.fill(19);
    EXPECT_TRUE(isRaceEligible(rules, sheet, pithecine));
    // With 1 everywhere Human still passes, having no minimums, while Pithecine fails for want of
    // 15 in strength and constitution.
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
    // 15 everywhere clears Canine's highest minimum, 13 in bravery, so the lists alone decide
    // below. "1234569" still has the 5, while "67" lacks it although the climate list has it.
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

// The weakest character each race accepts, from the rulebook: these scores and
// 1 in every other characteristic.
struct RaceMinimums {
    const char* race;
    int r;
    std::map<int, int> minimums;
};

// A wrong minimum in the rule table shows up against these figures; EveryScoreMustReachTheMinimum
// would miss it, because it takes its scores from that table.
const RaceMinimums raceMinimums[] = {
    {"Human", 1, {}},
    {"Humanoid", 2, {}},
    {"Transhuman",
     3,
     {{physique, 10},
      {strength, 15},
      {constitution, 15},
      {agility, 14},
      {dexterity, 16},
      {empathy, 10},
      {intelligence, 15},
      {psionics, 10},
      {intuition, 10},
      {bravery, 13},
      {leadership, 15},
      {gta, 10},
      {mechA, 10},
      {elecA, 10}}},
    {"Pithecine", 4, {{strength, 15}, {constitution, 15}}},
    {"Canine", 5, {{strength, 10}, {constitution, 10}, {agility, 12}, {bravery, 13}}},
    {"Feline",
     6,
     {{strength, 11}, {constitution, 11}, {agility, 16}, {dexterity, 13}, {intelligence, 11}}},
    {"Ursoid", 7, {{strength, 16}, {constitution, 15}}},
    {"Avian", 8, {}},
    {"Saurian", 9, {{strength, 14}, {constitution, 14}}},
};

// GoogleTest finds this through the argument's namespace and shows the race name in failures
// instead of a dump of bytes.
void PrintTo(const RaceMinimums& race, std::ostream* out) {
    *out << race.race;
}

class RaceMinimumsTest : public RaceEligibilityTest,
                         public ::testing::WithParamInterface<RaceMinimums> {
  protected:
    void SetUp() override {
        // The override replaces the base SetUp, so the planet lists stay empty, and every race is
        // refused, unless it is called here. The fill must precede the minimums or it would erase
        // them.
        RaceEligibilityTest::SetUp();
        sheet.score.fill(1);
        for (const auto& [i, minimum] : GetParam().minimums) {
            sheet.score[i] = static_cast<std::int16_t>(minimum);
        }
    }
};

TEST_P(RaceMinimumsTest, TheWeakestCharacterFitsAndOnePointLessInAnyMinimumDoesNot) {
    const RaceMinimums& race = GetParam();
    EXPECT_TRUE(isRaceEligible(rules, sheet, race.r));
    // Races without minimums, such as Avian, skip this loop and are only checked for acceptance.
    for (const auto& [i, minimum] : race.minimums) {
        SCOPED_TRACE(rules.characteristicName(i));
        --sheet.score[i];
        EXPECT_FALSE(isRaceEligible(rules, sheet, race.r));
        ++sheet.score[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Races, RaceMinimumsTest, ::testing::ValuesIn(raceMinimums),
                         [](const ::testing::TestParamInfo<RaceMinimums>& info) {
                             // Becomes part of the test name, so each race must be unique and use
                             // only letters, digits or underscores.
                             return std::string(info.param.race);
                         });

}  // namespace
}  // namespace kalvix
