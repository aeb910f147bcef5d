#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "console/ScreenRender.h"
#include "e2e/RecordedRun.h"

namespace kalvix {
namespace {

using testing::blank;
using testing::expectRows;
using testing::Keys;
using testing::RecordedRun;

// 12:00:00.24 with no bonus points spent: a "0.9 - 1.1 G" planet that marks
// no score, so RETURN in the adjustment leads straight to the race screen,
// where the Human (1) is eligible.
constexpr long plainStart = 4320024;

Keys toRaceScreen(char classLetter) {
    Keys script;
    script.type(std::string(1, classLetter) + " \r");
    return script;
}
Keys toClosingPrompts() {
    return toRaceScreen('a').type("1m");
}
Keys toPreparedSheet() {
    return toClosingPrompts().type("p");
}

void expectFresh(const CharacterSheet& sheet) {
    for (int i = 0; i <= characteristicCount; ++i) {
        EXPECT_EQ(sheet.roll[i], 0) << i;
        EXPECT_EQ(sheet.bonus[i], 0) << i;
        EXPECT_EQ(sheet.score[i], 0) << i;
    }
    EXPECT_EQ(sheet.bonusPool, 0.0f);
    EXPECT_EQ(sheet.raceIndex, 0);
    EXPECT_EQ(sheet.gravityText, "");
    EXPECT_EQ(sheet.climateRaces, "");
    EXPECT_EQ(sheet.massFactor, 1.0f);
    EXPECT_EQ(sheet.staminaBonus, 0.0f);
    EXPECT_EQ(sheet.bodyMass, 0.0f);
    EXPECT_EQ(sheet.careerSum, 0.0f);
    EXPECT_EQ(sheet.otherRoll, 0.0f);
}

bool sameScreen(const Screen& a, const Screen& b) {
    return a.cells == b.cells && a.cursorRow == b.cursorRow && a.cursorColumn == b.cursorColumn;
}

struct Restart {
    const char* name;
    Keys script;  // up to and including the key that restarts
};

void PrintTo(const Restart& restart, std::ostream* out) {
    *out << restart.name;
}

class FullRestartTest : public ::testing::TestWithParam<Restart> {};

// After the restart a space is ignored at the class menu, F chooses the
// Astronaut, SPACE keeps the set, ESCAPE in the adjustment restarts once
// more and ESCAPE at the menu ends the run.
TEST_P(FullRestartTest, BringsBackTheTitleScreenAndTheClassMenuWithNothingKept) {
    Keys script = GetParam().script;
    script.type(" f ").key(keys::escape, 2);
    const RecordedRun run(plainStart, script);

    EXPECT_EQ(run.result.ending, Ending::ScreenCleared);
    EXPECT_EQ(run.result.exitStatus, 0);
    EXPECT_EQ(run.keysLeft, 0u);
    EXPECT_TRUE(blank(run.screen()));

    const std::vector<CharacterSheet> chosen = run.sheetsAt(StageId::Characteristics);
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0].classIndex, 1);
    // A new sheet with only the class chosen anew.
    EXPECT_EQ(chosen[1].classIndex, 6);
    CharacterSheet rest = chosen[1];
    rest.classIndex = 0;
    expectFresh(rest);
    expectFresh(run.sheetsAt(StageId::ClassChoice).at(1));

    // The title screen and class menu as at start-up, waiting for a class:
    // the space struck there changes nothing and is not taken for one.
    const int menu = run.shownWith(16, 11, "Select one of the following PC Classes", 1);
    ASSERT_GT(menu, 0);
    EXPECT_TRUE(sameScreen(run.shown()[menu], run.shown().front()));
    EXPECT_TRUE(sameScreen(run.shown()[menu + 1], run.shown().front()));
    const Screen& keep = run.shown()[menu + 2];
    EXPECT_EQ(renderRow(keep, 20).substr(0, 18), "Class:  Astronaut ");
    EXPECT_EQ(renderRow(keep, 21).substr(0, 18), "Bonus:  40 points ");
}

INSTANTIATE_TEST_SUITE_P(
    From, FullRestartTest,
    ::testing::Values(Restart{"AdjustmentEscape", Keys().type("a ").type("+++").key(keys::escape)},
                      Restart{"RaceScreenBackspace", toRaceScreen('a').key(keys::backspace)},
                      Restart{"ClosingPromptsBackspace", toClosingPrompts().key(keys::backspace)},
                      Restart{"PreparedSheetBackspace", toPreparedSheet().key(keys::backspace)}),
    [](const auto& info) { return std::string(info.param.name); });

// 12:00:00.16, Scientist:Research. The first set lands on a "1.5 - 1.8 G"
// planet with a Type 13 climate, which allows only the Feline and the Ursoid:
// Agility 15 is below the Feline's 16 and Strength 12 below the Ursoid's 16.
// ESCAPE passes the summary, BACKSPACE is the "any key" after the message.
// The second set: rolls 77 53 53 85 1 25 53 91 51 89 24 47 98 93 (total 840);
// the Research key characteristics Intelligence, Intuition and GTA show their
// next thresholds, Psionics (91) none.
TEST(NewCharacteristicsTest, NoRaceFitsThenAnyKeyRollsAgainForTheSameClass) {
    Keys script;
    script.type("c \r").key(keys::escape).key(keys::backspace);
    // The second set is kept; its planet waits too, and BACKSPACE passes it.
    script.type(" \r").key(keys::backspace).key(keys::escape);
    const RecordedRun run(4320016, script);
    EXPECT_EQ(testing::promptSequence(run.prompts),
              (std::vector<Prompt>{Prompt::ClassMenu, Prompt::KeepSet, Prompt::Adjustment,
                                   Prompt::PlanetSummary, Prompt::NoRaceFits, Prompt::KeepSet,
                                   Prompt::Adjustment, Prompt::PlanetSummary, Prompt::RaceChoice}));
    EXPECT_EQ(run.waitsWithoutPrompt, 0);

    const int oops = run.shownWith(7, 31, "Oops!  I'm sorry, but these characteristics");
    ASSERT_NE(oops, -1);
    expectRows(run.shown()[oops + 1],
               {
                   "Starvellion Character Generator - Personal Characteristics (2.1)",
                   "",
                   "Characteristic    Roll  Scor     Next  Bonus",
                   "",
                   "Physique        -  77    15",
                   "Strength        -  53    13",
                   "Constitution    -  53    13",
                   "Agility         -  85    15",
                   "Dexterity       -   1     1",
                   "Empathy         -  25     8",
                   "Intelligence    -  53    12     ( 66)   +0",
                   "Psionics        -  91    15",
                   "Intuition       -  51    10     ( 61)   +0",
                   "Bravery         -  89    17",
                   "Leadership      -  24    10",
                   "GTA             -  47    11     ( 51)   +0",
                   "MechA           -  98    19",
                   "ElecA           -  93    18",
                   "",
                   "Class:  Scientist:Research",
                   "Bonus:  35 points",
                   "",
                   "          --- Press BACKSPACE to re-roll, or SPACE to keep ---",
                   "",
                   "",
               },
               "characteristics after the message");

    const std::vector<CharacterSheet> planets = run.sheetsAt(StageId::BirthPlanet);
    ASSERT_EQ(planets.size(), 2u);
    EXPECT_NE(planets[1].roll, planets[0].roll);
    EXPECT_EQ(planets[1].classIndex, 3);
    EXPECT_EQ(planets[1].bonusPool, 35.0f);
    EXPECT_EQ(planets[1].bonus, decltype(planets[1].bonus){});
    // The first planet's mass factor and stamina bonus are gone.
    EXPECT_EQ(run.sheetsAt(StageId::Race).at(0).massFactor, 1.15f);
    EXPECT_EQ(run.sheetsAt(StageId::Race).at(0).staminaBonus, 1.0f);
    EXPECT_EQ(planets[1].massFactor, 1.0f);
    EXPECT_EQ(planets[1].staminaBonus, 0.0f);
    EXPECT_EQ(run.sheetsAt(StageId::ClassChoice).size(), 1u);

    // The second set fits a race; ESCAPE at its race screen ends the run there.
    EXPECT_EQ(run.result.ending, Ending::ScreenKept);
    EXPECT_EQ(run.keysLeft, 0u);
    EXPECT_EQ(renderRow(run.screen(), 5).substr(30, 27), "Choose an available race...");
}

struct End {
    const char* name;
    Keys script;
    Ending ending;
};

void PrintTo(const End& end, std::ostream* out) {
    *out << end.name;
}

class EndTest : public ::testing::TestWithParam<End> {};

TEST_P(EndTest, EndsWithStatusZero) {
    const End& end = GetParam();
    const RecordedRun run(plainStart, end.script);
    EXPECT_EQ(run.result.ending, end.ending);
    EXPECT_EQ(run.result.exitStatus, 0);
    EXPECT_EQ(run.keysLeft, 0u);
    if (end.ending == Ending::ScreenCleared) {
        EXPECT_TRUE(blank(run.screen()));
    } else {
        // The race screen stands as it was while it waited for the choice.
        ASSERT_FALSE(run.shown().empty());
        EXPECT_TRUE(sameScreen(run.screen(), run.shown().back()));
        EXPECT_EQ(renderRow(run.screen(), 5).substr(30, 27), "Choose an available race...");
        EXPECT_EQ(renderRow(run.screen(), 7).substr(32, 9), "1.) Human");
    }
}

INSTANTIATE_TEST_SUITE_P(
    At, EndTest,
    ::testing::Values(
        End{"ClassMenu", Keys().key(keys::escape), Ending::ScreenCleared},
        End{"RaceScreen", toRaceScreen('a').key(keys::escape), Ending::ScreenKept},
        End{"ClosingPrompts", toClosingPrompts().key(keys::escape), Ending::ScreenCleared},
        End{"PreparedSheet", toPreparedSheet().key(keys::escape), Ending::ScreenCleared}),
    [](const auto& info) { return std::string(info.param.name); });

// Rows 5 to 18, the characteristic lines.
std::vector<std::string> characteristicRows(const Screen& screen) {
    std::vector<std::string> rows;
    for (int r = 5; r <= 18; ++r) {
        rows.push_back(renderRow(screen, r));
    }
    return rows;
}

TEST(SameScreenRollTest, BackspaceRollsAnewAtTheKeepPromptAndInTheAdjustment) {
    Keys script;
    script.type("a").key(keys::escape).key(keys::backspace);  // keep prompt
    script.type(" +++").key(keys::backspace);                 // adjustment
    script.type(" ").key(keys::escape, 2);
    const RecordedRun run(plainStart, script);
    EXPECT_EQ(run.result.ending, Ending::ScreenCleared);
    EXPECT_EQ(run.keysLeft, 0u);
    // Neither roll passes through the driver: the stage began only once.
    EXPECT_EQ(run.sheetsAt(StageId::Characteristics).size(), 1u);

    const std::vector<Screen>& shown = run.shown();
    ASSERT_GE(shown.size(), 10u);
    // [1] first set, [2] after ESCAPE, [3] second set, [4] adjustment entered,
    // [5]..[7] after each "+", [8] third set.
    EXPECT_TRUE(sameScreen(shown[2], shown[1])) << "ESCAPE only prints the prompt again";
    EXPECT_NE(characteristicRows(shown[3]), characteristicRows(shown[1]));
    EXPECT_EQ(renderRow(shown[7], 21).substr(0, 18), "Bonus:  37 points ");
    EXPECT_EQ(renderRow(shown[7], 5).substr(39, 3), " +3");

    const Screen& third = shown[8];
    EXPECT_NE(characteristicRows(third), characteristicRows(shown[3]));
    expectRows(third,
               {"Starvellion Character Generator - Personal Characteristics (2.1)", "",
                "Characteristic    Roll  Scor     Next  Bonus"},
               "third set");
    EXPECT_EQ(renderRow(third, 20).substr(0, 16), "Class:  Armsman ");
    EXPECT_EQ(renderRow(third, 21).substr(0, 18), "Bonus:  40 points ");
    EXPECT_EQ(renderRow(third, 23), "          --- Press BACKSPACE to re-roll, or SPACE to keep ---" +
                                     std::string(18, ' '));
    EXPECT_EQ(renderRow(third, 24), std::string(80, ' '));
    // Every bonus back to 0 and the highlight gone.
    for (int r = 5; r <= 18; ++r) {
        const std::string bonus = renderRow(third, r).substr(39, 3);
        EXPECT_TRUE(bonus == " +0" || bonus == "   ") << "row " << r << ": " << bonus;
        EXPECT_EQ(third.at(r, 1).attr, Attribute::of(7, 0)) << "row " << r;
    }
    EXPECT_EQ(renderRow(third, 5).substr(39, 3), " +0");
}

// Tech at 12:00:00.24: ESCAPE and BACKSPACE change nothing at the gender
// prompt or at the Tech question; M and then T answer them.
TEST(PromptsWithoutWayOutTest, GenderAndTechQuestionIgnoreEscapeAndBackspace) {
    Keys script = toRaceScreen('b').type("1");
    script.key(keys::escape).key(keys::backspace).type("m");
    script.key(keys::escape).key(keys::backspace).type("tp").key(keys::escape);
    const RecordedRun run(plainStart, script);
    EXPECT_EQ(run.result.ending, Ending::ScreenCleared);
    EXPECT_EQ(run.keysLeft, 0u);
    EXPECT_EQ(run.beeps, 0);

    const int gender = run.shownWith(6, 31, "Character gender");
    ASSERT_NE(gender, -1);
    EXPECT_TRUE(sameScreen(run.shown()[gender + 1], run.shown()[gender]));
    EXPECT_TRUE(sameScreen(run.shown()[gender + 2], run.shown()[gender]));
    const int tech = run.shownWith(17, 31, "[T]ech (regular) or [M]ediTech ?");
    ASSERT_EQ(tech, gender + 3);
    EXPECT_TRUE(sameScreen(run.shown()[tech + 1], run.shown()[tech]));
    EXPECT_TRUE(sameScreen(run.shown()[tech + 2], run.shown()[tech]));

    ASSERT_EQ(run.prepared.size(), 1u);
    EXPECT_EQ(renderRow(run.prepared[0], 3).substr(0, 43),
              "Attributes                    Class:  Tech ");
    EXPECT_EQ(renderRow(run.prepared[0], 5).substr(30, 29), "Race:  Human    Gender:  Male");
}

// Ten Down keys in one write, as a key repeat or a paste sends them: the
// adjustment shows nothing behind them, and then the very screen that ten
// Down keys struck one by one leave.
TEST(TypeAheadTest, ABurstOfKeysInTheAdjustmentShowsOnlyTheScreenAfterIt) {
    const long clockStart = 12 * 360000L;
    const RecordedRun oneByOne(clockStart, Keys().type("a x").key(keys::down, 10));
    const RecordedRun burst(clockStart, Keys().type("a x").ahead(keys::down, 10));
    const int adjustment = burst.shownWith(23, 1, "Use ");
    ASSERT_GE(adjustment, 0);
    EXPECT_EQ(burst.shown().size(), static_cast<std::size_t>(adjustment) + 2);
    EXPECT_EQ(oneByOne.shown().size(), static_cast<std::size_t>(adjustment) + 12);
    EXPECT_EQ(burst.shown().back().cells, burst.screen().cells);
    EXPECT_EQ(burst.shown().back().cells, oneByOne.shown().back().cells);
    EXPECT_NE(burst.shown().back().cells, burst.shown()[adjustment].cells);
}

// Runs of "+" typed ahead give their points before the line is drawn again,
// and whatever follows them is acted on after it: the screen at the next wait
// is the one the same keys struck one by one leave, every cell and colour and
// the cursor, and every wait is still told its prompt.
TEST(TypeAheadTest, PointsTypedAheadShowTheScreenTheSameKeysOneByOneLeave) {
    struct Burst {
        const char* name;
        std::vector<std::string> keys;
    };
    const auto times = [](const std::string& key, int n) {
        return std::vector<std::string>(n, key);
    };
    const auto join = [](std::vector<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (const auto& part : parts) {
            all.insert(all.end(), part.begin(), part.end());
        }
        return all;
    };
    const std::vector<Burst> bursts = {
        {"points over several scores", times("+", 12)},
        {"points past the empty pool", times("+", 60)},
        {"a move between points", join({times("+", 5), {keys::down}, times("+", 3)})},
        {"points taken back", join({times("+", 4), times("-", 2), {"+"}})},
        {"free points between points", join({{"+", "!"}, times("+", 7)})},
        {"the pool from three digits to one", join({times("!", 13), times("+", 101)})},
        {"the adjustment ended behind them", join({times("+", 9), {keys::enter}})},
    };
    const long clockStart = 12 * 360000L;
    for (const Burst& burst : bursts) {
        SCOPED_TRACE(burst.name);
        Keys oneByOne = Keys().type("a x");
        Keys typedAhead = Keys().type("a x");
        for (const std::string& key : burst.keys) {
            oneByOne.key(key);
            typedAhead.ahead(key);
        }
        const RecordedRun slow(clockStart, oneByOne);
        const RecordedRun fast(clockStart, typedAhead);
        const int adjustment = fast.shownWith(23, 1, "Use ");
        ASSERT_GE(adjustment, 0);
        ASSERT_EQ(fast.shown().size(), static_cast<std::size_t>(adjustment) + 2);
        ASSERT_EQ(slow.shown().size(), fast.shown().size() + burst.keys.size());
        EXPECT_TRUE(sameScreen(fast.shown().back(), slow.shown().back()));
        EXPECT_EQ(fast.prompts, slow.prompts);
        EXPECT_EQ(fast.waitsWithoutPrompt, 0);
        EXPECT_EQ(fast.beeps, slow.beeps);
    }
}

}  // namespace
}  // namespace kalvix
