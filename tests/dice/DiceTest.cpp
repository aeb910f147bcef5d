/*
 * Pins the 24-bit dice generator to exact states and results, and checks the clocks that reseed
 * it. The fixture puts a settable clock under the dice, so a test sets a time, reseeds and
 * compares bits. Tests that need a certain draw run the generator backwards instead: they compute
 * the state that steps to it, store that and roll once. Since a roll moves the state on, it has to
 * be set again before the next roll is compared with the same draw.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "dice/Dice.h"
#include "dice/SteppingClock.h"

namespace kalvix {
namespace {

// The inverse of the multiplier modulo 2^24, by Newton's iteration (each step doubles the
// number of correct low bits; an odd number is its own inverse modulo 8).
constexpr std::uint32_t multiplierInverse() {
    std::uint32_t x = Dice::multiplier;
    // Correct low bits go from 3 to 6, 12, 24 and 48, so four rounds cover the 24 that are kept.
    // Unsigned overflow does no harm, as it drops only multiples of 2^32, which 2^24 divides.
    for (int k = 0; k < 4; ++k) {
        x *= 2 - Dice::multiplier * x;
    }
    return x & (Dice::modulus - 1);
}
static_assert(((multiplierInverse() * Dice::multiplier) & (Dice::modulus - 1)) == 1);

// The state whose next step lands on k.
constexpr std::uint32_t stateBefore(std::uint32_t k) {
    // For k below the increment the subtraction wraps around, and the mask still leaves the right
    // residue.
    return ((k - Dice::increment) * multiplierInverse()) & (Dice::modulus - 1);
}

constexpr float drawOf(std::uint32_t k) {
    return static_cast<float>(k) / 16777216.0f;
}

class DiceTest : public ::testing::Test {
  protected:
    // Must stay above the dice, which are built from it; members are initialised in order of
    // declaration.
    FixedClock clock;
    Dice dice{clock};

    // Makes the next draw return k / 2^24.
    void landNextOn(std::uint32_t k) { dice.setState(stateBefore(k)); }
};

TEST_F(DiceTest, WorkedExampleAtNoon) {
    clock.set({12, 0, 0, 50});
    EXPECT_EQ(Dice::clockSeconds(clock.now()), 43200.5f);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(static_cast<double>(43200.5f)), 0x40E5181000000000u);

    dice.reseedFromClock();
    // The top halves of the double's bits, 40E5 and 1810, give 58F5 when xored; the low byte 00
    // comes from the initial state 050000.
    ASSERT_EQ(dice.state(), 0x58F500u);
    EXPECT_EQ(dice.draw(), 0.79980105f);
    EXPECT_EQ(dice.state(), 0xCCBFC3u);

    dice.setState(0x58F500);
    // The draw 0.7998 gives 79.98, floored to 79, plus 1; for twenty sides 15.996 gives 15 plus 1.
    EXPECT_EQ(dice.d100(), 80);
    dice.setState(0x58F500);
    EXPECT_EQ(dice.d20(), 16);
}

TEST_F(DiceTest, FirstDrawWithoutReseedContinuesFromTheInitialState) {
    EXPECT_EQ(dice.state(), 0x050000u);
    EXPECT_EQ(dice.draw(), 0.7055475f);
    EXPECT_EQ(dice.state(), 11837123u);
}

TEST_F(DiceTest, WholeNumberFormsAtTheEnds) {
    struct Case {
        std::uint32_t k;
        int d100, d20, d6, d2;
    };
    const Case cases[] = {
        {0, 1, 1, 1, 1},
        {0xFFFFFF, 100, 20, 6, 2},
        {0x7FFFFF, 50, 10, 3, 1},
        {0x800000, 51, 11, 4, 2},
        // k x 100 / 2^24 is just below 13; a float product would round it up to 13.0.
        {0x2147AE, 13, 3, 1, 1},
    };
    for (const Case& c : cases) {
        landNextOn(c.k);
        EXPECT_EQ(dice.d100(), c.d100) << std::hex << c.k;
        landNextOn(c.k);
        EXPECT_EQ(dice.d20(), c.d20) << std::hex << c.k;
        landNextOn(c.k);
        EXPECT_EQ(dice.d6(), c.d6) << std::hex << c.k;
        landNextOn(c.k);
        EXPECT_EQ(dice.d2(), c.d2) << std::hex << c.k;
    }
}

// The generator has full period, so 2^24 steps visit every state once: each die form is
// checked against floor(k x sides / 2^24) + 1 in whole numbers for every possible draw.
TEST_F(DiceTest, WholeNumberFormsFloorTheExactProductForEveryState) {
    struct Form {
        const char* name;
        std::int16_t (Dice::*roll)();
        std::uint64_t sides;
    };
    const Form forms[] = {{"d100", &Dice::d100, 100},
                          {"d20", &Dice::d20, 20},
                          {"d6", &Dice::d6, 6},
                          {"d2", &Dice::d2, 2}};
    for (const Form& form : forms) {
        dice.setState(0);
        long wrong = 0;
        for (std::uint32_t n = 0; n < Dice::modulus; ++n) {
            const int got = (dice.*form.roll)();
            // The state after the roll is the k just drawn, so it must be read after the call.
            // State 0x800000 with 20 sides gives 10 + 1 = 11.
            const auto expected = static_cast<int>((dice.state() * form.sides) >> 24) + 1;
            // Counting the misses gives one failure for each form instead of up to 16 million.
            wrong += got != expected;
        }
        EXPECT_EQ(wrong, 0) << form.name;
        EXPECT_EQ(dice.state(), 0u) << form.name << ": period is not 2^24";
    }
}

TEST_F(DiceTest, ChanceTestsSwitchAtTheStoredConstant) {
    struct Case {
        float p;
        // The smallest k for which k / 2^24 is no longer below p as stored. 0.65 x 2^24 is
        // 10905190.4, but 0.65f is exactly 10905190 / 2^24, so that k already fails.
        std::uint32_t firstFailing;
    };
    const Case cases[] = {
        {0.3f, 5033165}, {0.333f, 5586813}, {0.5f, 8388608}, {0.65f, 10905190}, {0.75f, 12582912},
    };
    for (const Case& c : cases) {
        landNextOn(c.firstFailing - 1);
        EXPECT_TRUE(dice.chanceBelow(c.p)) << c.p;
        landNextOn(c.firstFailing);
        EXPECT_FALSE(dice.chanceBelow(c.p)) << c.p;
    }
}

TEST_F(DiceTest, ExactlyOneHalfIsNeitherBelowNorAboveOneHalf) {
    landNextOn(0x800000);
    EXPECT_EQ(dice.draw(), 0.5f);
    landNextOn(0x800000);
    EXPECT_FALSE(dice.chanceBelow(0.5f));
    landNextOn(0x800000);
    EXPECT_FALSE(dice.draw() > 0.5f);
    // The very next draw: floats from 0.5 to 1 lie 2^-24 apart, so it is distinct from one half.
    landNextOn(0x800001);
    EXPECT_TRUE(dice.draw() > 0.5f);
}

TEST_F(DiceTest, ReseedOverwritesOnlyBits8To23) {
    struct Case {
        TimeOfDay time;
        // The low bytes FF, EF and 56 differ from case to case, to show that each survives the
        // reseed.
        std::uint32_t before;
        std::uint32_t after;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, 0xFFFFFF, 0x0000FF},    // midnight: 0.0 has no bits set
        {{0, 0, 1, 0}, 0xABCDEF, 0x3FF0EF},    // 1.0 = 3FF0000000000000
        {{12, 0, 0, 50}, 0x123456, 0x58F556},  // 43200.5 = 40E5181000000000
    };
    for (const Case& c : cases) {
        clock.set(c.time);
        dice.setState(c.before);
        dice.reseedFromClock();
        EXPECT_EQ(dice.state(), c.after) << std::hex << c.before;
    }
}

TEST_F(DiceTest, SameReadingSetsTheSameBitsButLaterDrawsDiffer) {
    clock.set({9, 15, 30, 33});
    dice.reseedFromClock();
    const std::uint32_t first = dice.state();
    const float firstDraw = dice.draw();
    // The draws in between change the low byte, which the second reseed keeps. In a full-period
    // generator that byte repeats only after 256 steps, so two cannot bring it back.
    dice.draw();
    dice.reseedFromClock();
    const std::uint32_t second = dice.state();
    EXPECT_EQ(first & 0xFFFF00, second & 0xFFFF00);
    EXPECT_NE(first & 0xFF, second & 0xFF);
    EXPECT_NE(dice.draw(), firstDraw);
}

TEST(DiceClockSecondsTest, QuotientIsRoundedOnceToSinglePrecision) {
    struct Case {
        TimeOfDay time;
        float seconds;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, 0.0f},
        {{0, 0, 0, 1}, 0.01f},
        // Adding 0.18f to 1.0f in single precision would give a different number.
        {{0, 0, 1, 18}, 1.18f},
        {{12, 34, 56, 78}, 45296.78f},
        {{23, 59, 59, 99}, 86399.99f},
    };
    for (const Case& c : cases) {
        // Compared exactly, without tolerance: 12:34:56.78 is 4529678 hundredths, and the result
        // must be the float nearest to 45296.78.
        EXPECT_EQ(Dice::clockSeconds(c.time), c.seconds) << c.seconds;
    }
}

// Starts and steps outside a day wrap like the time of day does.
TEST(SteppingClockTest, ReadingsStepAndWrapAtMidnight) {
    // In hundredths of a second: 8640000.
    constexpr long day = 24L * 60 * 60 * 100;
    struct Case {
        long start;
        long step;
        TimeOfDay first;
        TimeOfDay second;
    };
    const Case cases[] = {
        {12 * 360000L + 34 * 6000 + 56 * 100 + 78, 7, {12, 34, 56, 78}, {12, 34, 56, 85}},
        {day - 1, 1, {23, 59, 59, 99}, {0, 0, 0, 0}},
        {day - 3, 5, {23, 59, 59, 97}, {0, 0, 0, 2}},
        {-1, 2, {23, 59, 59, 99}, {0, 0, 0, 1}},
        {0, -3, {0, 0, 0, 0}, {23, 59, 59, 97}},
        {2 * day + 100, day + 6000, {0, 0, 1, 0}, {0, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        // A new clock for each case, because a reading moves it on even though it is const; the
        // two expectations below depend on their order.
        const SteppingClock clock(c.start, c.step);
        EXPECT_EQ(clock.now(), c.first) << c.start << " + " << c.step;
        EXPECT_EQ(clock.now(), c.second) << c.start << " + " << c.step;
    }
}

}  // namespace
}  // namespace kalvix
