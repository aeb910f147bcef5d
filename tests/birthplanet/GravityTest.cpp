/*
 * Runs rollGravity over the d20 bands and compares the three scores it may change, the marks, the
 * mass factor, the stamina bonus, the text and the races. The d20 roll picks a band, a second
 * reseed follows, and then the band makes its own draws. The number of those draws depends on
 * their values, so each row queues exactly as many as its path uses.
 */
#include <gtest/gtest.h>

#include "birthplanet/Gravity.h"
#include "birthplanet/PlanetFixture.h"

namespace kalvix::testing {
namespace {

struct Scores {
    std::int16_t physique, strength, agility;
};

// For roll 18 with high, half, low, high, high: high is no stamina, so half picks Agility; low
// grants a second pick, and high, high picks Agility again. Agility goes from 11 to 13, and
// Strength is raised from 10 to the band's minimum of 11.
struct GravityCase {
    const char* what;
    int gravityRoll;
    // The band's own draws, after the gravity roll.
    std::vector<float> bandDraws;
    Scores before;
    // Additions come before minimums: on roll 1 a Physique of 5 becomes 8 and is raised to 12,
    // while 10 becomes 13 and stays. Values such as -1 or 21 are expected, as limits are not
    // applied here.
    Scores after;
    // One letter for each marked score, in the order P, S, A; a stamina bonus alone gives no
    // letter.
    std::string marks;
    // Compared exactly. The largest draw gives 0x1.199998p+0, one float step below 1.1f, so
    // arithmetic in another precision would show.
    float massFactor;
    // Set rather than summed: two stamina picks on roll 17 still give 1.
    float staminaBonus;
    std::string_view text;
    std::string_view races;
};

// Draws just either side of the stored 0.333 and the exact values where the
// mass factor shows whether it was computed from single-precision constants
// in double: a float sum or double constants give a neighbouring float.
const float belowThird = drawOf(5586812);
// 5586813 / 16777216 is about 0.333000004, which is the stored value itself, so this draw is not
// below it and misses the stamina pick.
const float atThird = drawOf(5586813);

// clang-format off
const GravityCase gravityCases[] = {
    {"roll 1 adds 3, then raises to 12", 1, {}, {5, 10, 10}, {12, 10, 10}, "P", 0.9f, 0, "under 0.2 G", "123569"},
    {"roll 1 above the minimum", 1, {}, {10, 10, 10}, {13, 10, 10}, "P", 0.9f, 0, "under 0.2 G", "123569"},
    {"roll 3 raises to 11", 3, {}, {5, 10, 10}, {11, 10, 10}, "P", 0.9f, 0, "0.25 - 0.4 G", "123569"},
    {"roll 4 may pass 19 until the limits", 4, {}, {19, 10, 10}, {21, 10, 10}, "P", 0.95f, 0, "0.5 - 0.8 G", "123456789"},
    {"roll 9 raises to 10", 9, {}, {5, 10, 10}, {10, 10, 10}, "P", 0.95f, 0, "0.5 - 0.8 G", "123456789"},
    {"roll 10, draws of exactly 0.5: mass 1.0 and Strength", 10, {half, half},
     {10, 10, 10}, {10, 11, 10}, "S", 1.0f, 0, "0.9 - 1.1 G", "123456789"},
    {"roll 10, heavier body computed in double", 10, {high, drawOf(8388660), low},
     {10, 10, 10}, {10, 11, 10}, "S", 0x1.133336p+0f, 0, "0.9 - 1.1 G", "123456789"},
    {"roll 16, largest draw and the stamina bonus, no mark", 16, {drawOf(8388609), drawOf(16777215), high},
     {10, 10, 10}, {10, 10, 10}, "", 0x1.199998p+0f, 1, "0.9 - 1.1 G", "123456789"},
    {"roll 17, two stamina picks set 1, minimum of 11", 17, {low, low, low},
     {1, 5, 12}, {-1, 11, 12}, "PS", 1.1f, 1, "1.2 - 1.4 G", "123456789"},
    {"roll 18, Strength pick, 0.5 gives no second pick", 18, {high, low, half},
     {10, 12, 12}, {8, 13, 12}, "PS", 1.1f, 0, "1.2 - 1.4 G", "123456789"},
    {"roll 18, two Agility picks, Strength to 11", 18, {high, half, low, high, high},
     {10, 10, 11}, {8, 11, 13}, "PSA", 1.1f, 0, "1.2 - 1.4 G", "123456789"},
    {"pick just below the stored 0.333", 17, {belowThird, high},
     {10, 11, 11}, {8, 11, 11}, "P", 1.1f, 1, "1.2 - 1.4 G", "123456789"},
    {"pick at the stored 0.333", 17, {atThird, low, high},
     {10, 11, 11}, {8, 12, 11}, "PS", 1.1f, 0, "1.2 - 1.4 G", "123456789"},
    {"roll 19, all three benefits, minimum of 12", 19, {low},
     {10, 9, 14}, {7, 12, 15}, "PSA", 1.15f, 1, "1.5 - 1.8 G", "12345679"},
    {"roll 19, 0.5 falls back to one pick", 19, {half, high, high},
     {10, 12, 11}, {7, 12, 12}, "PA", 1.15f, 0, "1.5 - 1.8 G", "12345679"},
    {"roll 20, Agility raised from 10 to 13", 20, {low},
     {12, 18, 9}, {8, 19, 13}, "PSA", 1.2f, 1, "1.9 - 2.5 G", "1234569"},
    {"roll 20, 0.5 gives no stamina", 20, {half},
     {10, 13, 13}, {6, 14, 14}, "PSA", 1.2f, 0, "1.9 - 2.5 G", "1234569"},
};
// clang-format on

TEST(GravityTest, BandsChangeScoresMarkAndDrawAfterTwoReseeds) {
    for (const GravityCase& c : gravityCases) {
        SCOPED_TRACE(c.what);
        PlanetFixture f;
        f.sheet.score[physique] = c.before.physique;
        f.sheet.score[strength] = c.before.strength;
        f.sheet.score[agility] = c.before.agility;
        f.dice.queue({d20(c.gravityRoll)});
        f.dice.queue(c.bandDraws);

        const GravityBand& band = rollGravity(f.dice, f.sheet);

        // The second "r" is there even for bands without draws, where the log is just "rdr". Three
        // band draws give "rdrddd".
        EXPECT_EQ(f.dice.log(), "rdr" + std::string(c.bandDraws.size(), 'd'));
        EXPECT_EQ(f.dice.drawsLeft(), 0u);
        EXPECT_EQ(f.sheet.score[physique], c.after.physique);
        EXPECT_EQ(f.sheet.score[strength], c.after.strength);
        EXPECT_EQ(f.sheet.score[agility], c.after.agility);
        // Never set by this test, so it still has the fixture's 10; gravity must leave
        // Constitution to the climate.
        EXPECT_EQ(f.sheet.score[constitution], 10);
        EXPECT_EQ(f.marks(), c.marks);
        EXPECT_EQ(f.sheet.massFactor, c.massFactor);
        EXPECT_EQ(f.sheet.staminaBonus, c.staminaBonus);
        EXPECT_EQ(f.sheet.gravityText, c.text);
        EXPECT_EQ(f.sheet.gravityRaces, c.races);
        // Tells the atmosphere roll which die to use: the d2 for gravity rolls 1 to 3, the d20
        // from 4 upwards.
        EXPECT_EQ(band.atmosphereByD2, c.gravityRoll <= 3);
    }
}

}  // namespace
}  // namespace kalvix::testing
