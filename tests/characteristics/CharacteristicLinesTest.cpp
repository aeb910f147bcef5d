#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "characteristics/CharacteristicLines.h"
#include "characteristics/CharacteristicsFixture.h"
#include "console/Colours.h"

namespace kalvix {
namespace {

class CharacteristicLinesTest : public CharacteristicsFixture {
  protected:
    // The score drawCharacteristicLine looks up for this adjusted roll, made
    // as the adjustment makes it: a roll of at most 100 and bonus points.
    int scoreAt(int i, int adjusted) {
        sheet.roll[i] = static_cast<std::int16_t>(std::min(adjusted, 100));
        sheet.bonus[i] = static_cast<std::int16_t>(adjusted - sheet.roll[i]);
        drawCharacteristicLine(context, i);
        return sheet.score[i];
    }
};

TEST_F(CharacteristicLinesTest, ScoresAtTheEdgeRolls) {
    struct Case {
        int adjustedRoll;
        std::vector<int> characteristics;
        int score;
    };
    const std::vector<int> all = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    const std::vector<int> firstSeven = {1, 2, 3, 4, 5, 6, 7};
    const std::vector<int> psionicsAndIntuition = {psionics, intuition};
    const std::vector<int> lastFive = {10, 11, 12, 13, 14};
    const Case cases[] = {
        {1, all, 1},
        {100, firstSeven, 18},
        {100, psionicsAndIntuition, 16},
        {100, lastFive, 19},
        {104, firstSeven, 18},
        {105, firstSeven, 19},
        {105, psionicsAndIntuition, 17},
        {114, psionicsAndIntuition, 18},
        {115, psionicsAndIntuition, 19},
        {130, all, 19},
    };
    for (const Case& c : cases) {
        for (int i : c.characteristics) {
            EXPECT_EQ(scoreAt(i, c.adjustedRoll), c.score)
                << rules.characteristicName(i) << " at " << c.adjustedRoll;
        }
    }
}

// How many of the adjusted rolls 1 to 115 earn each score 1..19: up to 100
// these are the chances in a hundred of a bare d100, worked out from the
// rulebook's thresholds; any one threshold moved changes two of them.
using Widths = std::array<int, scoreColumns>;

struct WidthCase {
    std::vector<int> characteristics;
    Widths widths;
};

// clang-format off
const WidthCase widthCases[] = {
    {{physique, strength, constitution},
     {1, 2, 2, 2, 2, 2, 2, 2, 5, 5, 10, 10, 15, 15, 10, 5, 5, 9, 11}},
    {{agility, dexterity},
     {1, 2, 2, 2, 2, 2, 2, 2, 5, 7, 13, 14, 11, 15, 10, 5, 3, 6, 11}},
    {{empathy, intelligence},
     {1, 2, 2, 4, 2, 4, 4, 6, 5, 5, 15, 15, 10, 5, 5, 5, 5, 9, 11}},
    {{psionics, intuition},
     {5, 5, 5, 5, 5, 5, 5, 5, 10, 10, 15, 5, 5, 5, 5, 9, 5, 5, 1}},
    {{bravery, leadership},
     {1, 2, 3, 2, 2, 2, 3, 3, 3, 3, 6, 10, 14, 16, 10, 5, 5, 5, 20}},
    {{gta, mechA, elecA},
     {1, 2, 3, 3, 2, 4, 5, 5, 10, 5, 10, 10, 10, 5, 5, 5, 5, 5, 20}},
};
// clang-format on

TEST_F(CharacteristicLinesTest, EveryScoreSpansTheRollsOfTheRulebook) {
    for (const WidthCase& c : widthCases) {
        for (int i : c.characteristics) {
            Widths counted{};
            for (int adjusted = 1; adjusted <= 115; ++adjusted) {
                ++counted[scoreAt(i, adjusted) - 1];
            }
            EXPECT_EQ(counted, c.widths) << rules.characteristicName(i);
        }
    }
}

// Below the first threshold no column is reached and the score stays what it
// was; the built-in tables never get there, since every roll is at least 1.
TEST_F(CharacteristicLinesTest, ARollBelowEveryThresholdKeepsTheScore) {
    sheet.score[bravery] = 7;
    EXPECT_EQ(scoreAt(bravery, 0), 7);
    EXPECT_EQ(console.screen().at(characteristicRow(bravery), 27).ch, '7');
}

// The adjustment draws again only what a bonus point changes; step by step
// over every characteristic and bonuses up to rolls past the field's three
// places, the screen must be the one the whole line drawn again gives.
TEST_F(CharacteristicLinesTest, ABonusPointDrawnInPartLeavesTheCellsOfTheWholeLine) {
    testing::StageParts whole;
    const auto drawn = [](testing::StageParts& parts, int i, LineDraw draw) {
        parts.console.setColors(colour::highlightForeground, colour::highlightBackground);
        const bool withNext = drawCharacteristicLine(parts.context, i, draw);
        parts.console.setColors(colour::normal, colour::black);
        drawNextAndBonus(parts.context, i, withNext);
    };
    for (int i = 1; i <= characteristicCount; ++i) {
        for (const std::int16_t roll : {1, 48, 97}) {
            sheet.roll[i] = roll;
            sheet.bonus[i] = 0;
            whole.sheet = sheet;
            drawn(*this, i, LineDraw::Whole);
            drawn(whole, i, LineDraw::Whole);
            for (int bonus = 1; bonus <= 1010; ++bonus) {
                sheet.bonus[i] = static_cast<std::int16_t>(bonus);
                whole.sheet.bonus[i] = sheet.bonus[i];
                drawn(*this, i, LineDraw::BonusChanged);
                drawn(whole, i, LineDraw::Whole);
                ASSERT_EQ(console.screen().cells, whole.console.screen().cells)
                    << rules.characteristicName(i) << ", roll " << roll << " + " << bonus;
                ASSERT_EQ(sheet.score[i], whole.sheet.score[i]);
            }
        }
    }
}

}  // namespace
}  // namespace kalvix
