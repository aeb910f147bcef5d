#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "rules/RuleTables.h"

namespace kalvix {
namespace {

const RuleTables tables;

TEST(RuleTablesTest, EveryThresholdRowStartsAtOneAndRisesStrictly) {
    for (int i = 1; i <= characteristicCount; ++i) {
        EXPECT_EQ(tables.scoreThreshold(i, 1), 1) << i;
        for (int j = 2; j <= scoreColumns; ++j) {
            EXPECT_LT(tables.scoreThreshold(i, j - 1), tables.scoreThreshold(i, j))
                << i << " column " << j;
        }
    }
}

TEST(RuleTablesTest, ClassKeyListsAreAscendingAndHoldPsionicsWithAnother) {
    for (int c = 1; c <= classCount; ++c) {
        const auto keys = tables.classKeyCharacteristics(c);
        ASSERT_GE(keys.size(), 2u) << tables.className(c);
        EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end(), std::greater_equal<>{}), keys.end())
            << tables.className(c);
        EXPECT_NE(keys.front(), psionics) << tables.className(c);
        EXPECT_NE(std::find(keys.begin(), keys.end(), psionics), keys.end()) << tables.className(c);
        EXPECT_GE(keys.front(), 1);
        EXPECT_LE(keys.back(), characteristicCount);
    }
}

TEST(RuleTablesTest, ClassNamesAndPoints) {
    EXPECT_EQ(tables.className(1), "Armsman");
    EXPECT_EQ(tables.classPoints(1), 40);
    EXPECT_EQ(tables.className(5), "Scientist:Engineering");
    EXPECT_EQ(tables.classPoints(5), 35);
    EXPECT_EQ(tables.className(6), "Astronaut");
    EXPECT_EQ(tables.classPoints(6), 40);
}

TEST(RuleTablesTest, IntelligenceAndIntuitionShareTheirFirstThreeLettersOnly) {
    EXPECT_EQ(tables.characteristicName(intelligence), "Intelligence");
    EXPECT_EQ(tables.characteristicName(intuition), "Intuition");
    EXPECT_EQ(tables.characteristicName(physique), "Physique");
    EXPECT_EQ(tables.characteristicName(elecA), "ElecA");
    // Only Intelligence is ever capped below 20, so a race note can never mean Intuition.
    for (int r = 1; r <= raceCount; ++r) {
        EXPECT_EQ(tables.raceMaximum(r, intuition), 20) << tables.raceName(r);
    }
    EXPECT_LT(tables.raceMaximum(7, intelligence), 20);
}

TEST(RuleTablesTest, RaceLimits) {
    for (int r : {1, 2, 8}) {  // Human, Humanoid, Avian: never restrict
        for (int i = 1; i <= characteristicCount; ++i) {
            EXPECT_EQ(tables.raceMinimum(r, i), 0) << tables.raceName(r) << " " << i;
            EXPECT_EQ(tables.raceMaximum(r, i), 20) << tables.raceName(r) << " " << i;
        }
    }
    for (int i = 1; i <= characteristicCount; ++i) {
        EXPECT_GT(tables.raceMinimum(3, i), 0) << "Transhuman " << i;
        EXPECT_EQ(tables.raceMaximum(6, i), 20) << "Feline " << i;
    }
    EXPECT_EQ(tables.raceMinimum(7, strength), 16);
    EXPECT_EQ(tables.raceMaximum(9, empathy), 12);
    EXPECT_EQ(tables.raceMaximum(4, elecA), 15);
}

TEST(RuleTablesTest, EachRaceHoldsTheBodyRowsOfItsSet) {
    struct Sample {
        int s;
        int j;
        int height;
        int mass;
    };
    const std::vector<Sample> setA = {
        {male, 10, 177, 77}, {female, 10, 166, 54}, {male, 19, 200, 105}, {female, 1, 148, 38}};
    const std::vector<Sample> setB = {
        {male, 1, 160, 70}, {female, 19, 186, 86}, {male, 14, 187, 105}};
    const std::vector<Sample> setC = {
        {male, 19, 220, 210}, {female, 19, 197, 118}, {male, 2, 180, 100}};
    const std::vector<Sample> setD = {
        {male, 12, 188, 117}, {female, 12, 178, 80}, {female, 19, 198, 118}};
    const std::vector<Sample>* bodySetOfRace[raceCount + 1] = {nullptr, &setA, &setA, &setA, &setB,
                                                               &setA,   &setB, &setC, &setA, &setD};
    for (int r = 1; r <= raceCount; ++r) {
        for (const Sample& x : *bodySetOfRace[r]) {
            EXPECT_EQ(tables.raceHeight(r, x.s, x.j), x.height)
                << tables.raceName(r) << " s=" << x.s << " j=" << x.j;
            EXPECT_EQ(tables.raceMass(r, x.s, x.j), x.mass)
                << tables.raceName(r) << " s=" << x.s << " j=" << x.j;
        }
    }
}

// Every cell of every race's body rows, pinned by a second shape of the
// rulebook's numbers: the value at Physique 1 and the rise to each next score,
// where the rhythm of each row shows (set A's men grow 2 and 3 cm by turns,
// sets C and D rise every second score up to 11). A cell changed by one
// changes two rises, or the start, or the last rise.
struct BodyRow {
    int start;
    std::array<int, scoreColumns - 1> rises;
};
struct BodySet {
    BodyRow maleHeight, femaleHeight, maleMass, femaleMass;
};

// clang-format off
const BodySet setA = {
    {155, {2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3}},
    {148, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
    {55,  {2, 3, 3, 2, 2, 3, 3, 2, 2, 3, 2, 3, 2, 3, 3, 3, 4, 5}},
    {38,  {2, 2, 3, 2, 1, 2, 1, 2, 1, 2, 1, 2, 2, 1, 2, 2, 2, 2}},
};
const BodySet setB = {
    {160, {2, 2, 1, 2, 3, 2, 2, 2, 2, 2, 2, 3, 2, 3, 2, 3, 2, 3}},
    {150, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
    {70,  {3, 2, 1, 2, 2, 2, 2, 2, 3, 3, 4, 4, 5, 5, 5, 5, 5, 5}},
    {42,  {1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 4, 4}},
};
const BodySet setC = {
    {180, {0, 3, 0, 3, 0, 3, 0, 3, 0, 3, 3, 2, 3, 3, 3, 3, 3, 5}},
    {160, {0, 3, 0, 3, 0, 3, 0, 3, 0, 3, 3, 2, 3, 3, 3, 3, 3, 2}},
    {100, {0, 5, 0, 5, 0, 5, 0, 6, 0, 6, 6, 7, 6, 9, 10, 12, 13, 20}},
    {70,  {0, 3, 0, 3, 0, 3, 0, 3, 0, 3, 3, 2, 4, 4, 5, 5, 6, 4}},
};
const BodySet setD = {
    {170, {0, 3, 0, 3, 0, 3, 0, 3, 0, 3, 3, 3, 3, 3, 3, 3, 3, 3}},
    {160, {0, 3, 0, 3, 0, 3, 0, 3, 0, 3, 3, 3, 3, 3, 3, 3, 3, 2}},
    {85,  {0, 5, 0, 5, 0, 5, 0, 5, 0, 6, 6, 6, 6, 6, 7, 6, 8, 11}},
    {55,  {0, 4, 0, 4, 0, 4, 0, 4, 0, 4, 5, 5, 5, 5, 5, 6, 6, 6}},
};
// clang-format on

TEST(RuleTablesTest, EveryBodyCellOfEveryRaceFollowsItsSet) {
    const BodySet* setOfRace[raceCount + 1] = {nullptr, &setA, &setA, &setA, &setB,
                                               &setA,   &setB, &setC, &setA, &setD};
    const auto expectRow = [](const BodyRow& row, const auto& cell, const std::string& what) {
        int expected = row.start;
        for (int j = 1; j <= scoreColumns; ++j) {
            EXPECT_EQ(cell(j), expected) << what << " at Physique " << j;
            if (j < scoreColumns) {
                expected += row.rises[j - 1];
            }
        }
    };
    for (int r = 1; r <= raceCount; ++r) {
        const BodySet& set = *setOfRace[r];
        const std::string race(tables.raceName(r));
        const auto height = [&](int s) {
            return [&, s](int j) { return tables.raceHeight(r, s, j); };
        };
        const auto mass = [&](int s) { return [&, s](int j) { return tables.raceMass(r, s, j); }; };
        expectRow(set.maleHeight, height(male), race + " male height");
        expectRow(set.femaleHeight, height(female), race + " female height");
        expectRow(set.maleMass, mass(male), race + " male mass");
        expectRow(set.femaleMass, mass(female), race + " female mass");
    }
}

TEST(RuleTablesTest, RaceNamesAndFactors) {
    struct Case {
        int r;
        const char* name;
        float carry;
        float damage;
        float stamina;
    };
    const Case cases[] = {
        {1, "Human", 0.05f, 2.5f, 3.0f},     {2, "Humanoid", 0.05f, 2.5f, 2.75f},
        {3, "Transhuman", 0.1f, 3.0f, 3.5f}, {4, "Pithecine", 0.07f, 2.75f, 3.25f},
        {5, "Canine", 0.05f, 2.5f, 3.0f},    {6, "Feline", 0.06f, 2.5f, 2.75f},
        {7, "Ursoid", 0.1f, 3.25f, 3.25f},   {8, "Avian", 0.05f, 2.5f, 2.75f},
        {9, "Saurian", 0.08f, 3.0f, 3.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tables.raceName(c.r), c.name);
        EXPECT_EQ(tables.raceCarryFactor(c.r), c.carry) << c.name;
        EXPECT_EQ(tables.raceDamageFactor(c.r), c.damage) << c.name;
        EXPECT_EQ(tables.raceStaminaFactor(c.r), c.stamina) << c.name;
    }
    // The nearest single-precision values, not rounded some other way.
    EXPECT_EQ(static_cast<double>(tables.raceCarryFactor(1)), 0.0500000007450580596923828125);
    EXPECT_EQ(static_cast<double>(tables.raceCarryFactor(6)), 0.0599999986588954925537109375);
}

}  // namespace
}  // namespace kalvix
