#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "characteristics/CharacteristicLines.h"
#include "characteristics/CharacteristicsFixture.h"
#include "characteristics/CharacteristicsStage.h"
#include "characteristics/RollAdjustment.h"
#include "console/Colours.h"
#include "console/ScreenRender.h"
#include "console/picture/UsingFormat.h"

namespace kalvix {
namespace {

constexpr int tech = techClass;

// Tech's key characteristics and their rows: Dexterity 9, Psionics 12, GTA 16,
// MechA 17, ElecA 18.
const std::vector<int> standardSet = {50, 73, 12, 88, 64, 30, 91, 96, 45, 100, 1, 70, 55, 96};

// Fourteen rolls with the given total and Psionics roll.
std::vector<int> setWithTotal(int total, int psionicsRoll) {
    std::vector<int> set(14, (total - psionicsRoll) / 13);
    for (int i = 0; i < (total - psionicsRoll) % 13; ++i) {
        ++set[i < 7 ? i : i + 1];
    }
    set[7] = psionicsRoll;
    return set;
}

std::vector<std::int16_t> rollsOf(const CharacterSheet& sheet) {
    return {sheet.roll.begin() + 1, sheet.roll.end()};
}

std::vector<std::int16_t> asRolls(const std::vector<int>& set) {
    return {set.begin(), set.end()};
}

// An adjusted roll as the three-column roll field shows it.
std::string rollField(int roll) {
    const std::string digits = std::to_string(roll);
    return std::string(3 - digits.size(), ' ') + digits;
}

std::vector<std::string> repeated(const std::string& key, int times) {
    return std::vector<std::string>(times, key);
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class CharacteristicsTest : public CharacteristicsFixture {
  protected:
    void SetUp() override {
        CharacteristicsFixture::SetUp();
        sheet.classIndex = tech;
    }

    // The stage's outcome, or nothing when it was still waiting for a key
    // when the script ran out.
    std::optional<Outcome> run() {
        try {
            return runCharacteristics(context);
        } catch (const TerminalClosed&) {
            return std::nullopt;
        }
    }

    std::vector<int> highlightedRows() const {
        std::vector<int> rows;
        for (int r = 5; r <= 18; ++r) {
            if (attr(r, 1).background() == 7) {
                rows.push_back(r);
            }
        }
        return rows;
    }
};

TEST_F(CharacteristicsTest, ScreenAtTheKeepPromptFollowsTheLayout) {
    queueD100(standardSet);
    EXPECT_EQ(run(), std::nullopt);

    const std::vector<std::string> expected = {
        "Starvellion Character Generator - Personal Characteristics (2.1)",
        "",
        "Characteristic    Roll  Scor     Next  Bonus",
        "",
        "Physique        -  50    13",
        "Strength        -  73    14",
        "Constitution    -  12     7",
        "Agility         -  88    15",
        "Dexterity       -  64    13     ( 66)   +0",
        "Empathy         -  30     9",
        "Intelligence    -  91    17",
        "Psionics        -  96    16     (105)   +0",
        "Intuition       -  45     9",
        "Bravery         - 100    19",
        "Leadership      -   1     1",
        "GTA             -  70    13     ( 71)   +0",
        "MechA           -  55    12     ( 61)   +0",
        "ElecA           -  96    19             +0",
        "",
        "Class:  Tech",
        "Bonus:  35 points",
        "",
        "          --- Press BACKSPACE to re-roll, or SPACE to keep ---",
        "",
    };
    for (int r = 1; r <= 24; ++r) {
        EXPECT_EQ(row(r), paddedRow(expected[r - 1])) << "row " << r;
        for (int c = 1; c <= 80; ++c) {
            const bool score = r >= 5 && r <= 18 && (c == 26 || c == 27);
            ASSERT_EQ(attr(r, c), Attribute::of(score ? 1 : 7, 0)) << "row " << r << " col " << c;
        }
    }
    EXPECT_EQ(console.cursorRow(), 23);
    EXPECT_EQ(console.cursorColumn(), 1);
    EXPECT_EQ(sheet.bonusPool, 35.0f);
}

TEST_F(CharacteristicsTest, AdjustmentShowsTheHelpAndTheBarOverTheFirstKeyCharacteristic) {
    queueD100(standardSet);
    keys({" "});
    EXPECT_EQ(run(), std::nullopt);

    EXPECT_EQ(row(23), std::string("Use \x19 and \x18 with + / - to modify rolls; BACKSPACE "
                                   "re-rolls anytime; strike      "));
    EXPECT_EQ(row(24), paddedRow("RETURN when done to continue"));
    EXPECT_EQ(row(9), paddedRow("Dexterity       -  64    13     ( 66)   +0"));
    for (int c = 1; c <= 42; ++c) {
        const Attribute expected = c <= 21   ? Attribute::of(0, 7)
                                   : c <= 25 ? Attribute::of(7, 0)
                                   : c <= 27 ? Attribute::of(1, 7)
                                             : Attribute::of(7, 0);
        EXPECT_EQ(attr(9, c), expected) << "col " << c;
    }
    EXPECT_EQ(highlightedRows(), std::vector<int>{9});
    // Parked at the start of the bar while waiting.
    EXPECT_EQ(console.cursorRow(), 9);
    EXPECT_EQ(console.cursorColumn(), 1);
}

TEST_F(CharacteristicsTest, ASetBelowAnAverageOf55IsRolledAgainUnseen) {
    struct Case {
        int firstTotal;
        bool rolledAgain;
    };
    for (const Case& c : {Case{769, true}, Case{770, false}}) {
        SCOPED_TRACE(c.firstTotal);
        terminal.pushKey(keys::escape);
        const std::vector<int> first = setWithTotal(c.firstTotal, 40);
        const std::vector<int> second = setWithTotal(900, 60);
        const std::size_t logged = dice.log().size();
        queueD100(first);
        if (c.rolledAgain) {
            queueD100(second);
        }
        EXPECT_EQ(run(), std::nullopt);
        EXPECT_EQ(rollsOf(sheet), asRolls(c.rolledAgain ? second : first));
        EXPECT_EQ(dice.drawsLeft(), 0u);
        // A reseed before every draw.
        std::string expectedLog;
        for (int d = 0; d < (c.rolledAgain ? 28 : 14); ++d) {
            expectedLog += "rd";
        }
        EXPECT_EQ(dice.log().substr(logged), expectedLog);
    }
}

TEST_F(CharacteristicsTest, PsionicsColumnsNeedABareRollOf96) {
    struct Case {
        int firstPsionics;
        bool reroll;
        int shownPsionics;
        std::string columns;
    };
    for (const Case& c : {Case{95, false, 95, "          "}, Case{96, false, 96, "(105)   +0"},
                          Case{96, true, 95, "          "}}) {
        SCOPED_TRACE(c.firstPsionics);
        console.setTextMode();
        queueD100(setWithTotal(900, c.firstPsionics));
        if (c.reroll) {
            terminal.pushKey(keys::backspace);
            queueD100(setWithTotal(900, c.shownPsionics));
        }
        EXPECT_EQ(run(), std::nullopt);
        EXPECT_EQ(row(12).substr(32, 12), c.columns + "  ");
        EXPECT_EQ(row(12).substr(18, 3), rollField(c.shownPsionics));
    }
}

TEST_F(CharacteristicsTest, BarMovesOverTheKeyCharacteristicsAndWraps) {
    struct Case {
        int psionicsRoll;
        std::vector<std::string> moves;
        int barRow;
    };
    const std::string& up = keys::up;
    const std::string& down = keys::down;
    const std::vector<Case> cases = {
        {96, {down}, 12},          {96, {down, up}, 9},
        {95, {down}, 16},          {95, {down, up}, 9},
        {95, {up, up, up, up}, 9}, {96, {up}, 18},
        {96, {up, down}, 9},       {96, {"x", keys::left, keys::f(1)}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.psionicsRoll << " " << c.moves.size());
        console.setTextMode();
        queueD100(setWithTotal(900, c.psionicsRoll));
        keys(std::vector<std::string>{" "} + c.moves);
        EXPECT_EQ(run(), std::nullopt);
        EXPECT_EQ(highlightedRows(), std::vector<int>{c.barRow});
        EXPECT_EQ(console.cursorRow(), c.barRow);
    }
}

// Only what a key changes is drawn again; at every wait, each key line must
// still show the "Next" its score needs and the bonus its roll holds, in the
// normal colours, over a long stream of moves and points given and taken.
TEST_F(CharacteristicsTest, EveryKeyLineShowsItsNextAndBonusAtEveryWait) {
    const std::vector<std::string> alphabet = {keys::up, keys::down, "+", "+", "-", "!"};
    std::vector<std::string> stream = {" "};
    std::uint32_t state = 12345;
    for (int n = 0; n < 600; ++n) {
        state = state * 1103515245u + 12345u;
        stream.push_back(alphabet[(state >> 16) % alphabet.size()]);
    }
    queueD100(standardSet);
    keys(stream);
    EXPECT_EQ(run(), std::nullopt);
    const std::vector<int> keyLines = {dexterity, psionics, gta, mechA, elecA};
    ASSERT_GT(terminal.shown.size(), 500u);
    for (std::size_t s = 1; s < terminal.shown.size(); ++s) {
        const Screen& screen = terminal.shown[s];
        for (const int i : keyLines) {
            const int r = characteristicRow(i);
            const std::string text = renderRow(screen, r);
            const int adjusted = std::stoi(text.substr(18, 3));
            const int score = std::stoi(text.substr(25, 2));
            const std::string next =
                score >= scoreColumns
                    ? std::string(5, ' ')
                    : UsingFormat::render("(###)",
                                          {{FormatItem{rules.scoreThreshold(i, score + 1)}}});
            const std::string bonus =
                UsingFormat::render("+##", {{FormatItem{adjusted - standardSet[i - 1]}}});
            ASSERT_EQ(text.substr(32, 5), next) << "screen " << s << ", row " << r;
            ASSERT_EQ(text.substr(39, 3), bonus) << "screen " << s << ", row " << r;
            for (const int column : {33, 37, 40, 42}) {
                ASSERT_EQ(screen.at(r, column).attr, Attribute::of(colour::normal, colour::black));
            }
        }
    }
}

TEST_F(CharacteristicsTest, PlusMinusAndBangMovePointsByTheirRules) {
    struct Case {
        std::string name;
        std::vector<std::string> keys;
        float pool;
        int dexterityBonus;
        int psionicsBonus;
        std::string poolLine;
    };
    const std::string& down = keys::down;
    const std::vector<Case> cases = {
        {"minus on entry", {"-"}, 35, 0, 0, "Bonus:  35 points"},
        {"plus", {"+"}, 34, 1, 0, "Bonus:  34 points "},
        {"plus on psionics", {down, "+"}, 34, 0, 2, "Bonus:  34 points "},
        {"plus then minus on psionics", {down, "+", "-"}, 35, 0, 0, "Bonus:  35 points "},
        {"minus on a zero bonus", {"+", down, "-"}, 34, 1, 0, "Bonus:  34 points "},
        {"plus on an empty pool", repeated("+", 36), 0, 35, 0, "Bonus:  0 points  "},
        {"bang twice", {"!", "!"}, 45, 0, 0, "Bonus:  45 points "},
        {"bang twice, all handed out", repeated("!", 2) + repeated("+", 46), 0, 45, 0,
         "Bonus:  0 points  "},
        {"minus refused at the class's points after bang",
         {"+", "!", "+", "+", "+", "+", "-"},
         35,
         5,
         0,
         "Bonus:  35 points "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        console.setTextMode();
        queueD100(standardSet);
        keys(std::vector<std::string>{" "} + c.keys + std::vector<std::string>{keys::enter});
        EXPECT_EQ(run(), Outcome::Continue);
        EXPECT_EQ(sheet.bonusPool, c.pool);
        EXPECT_EQ(sheet.bonus[dexterity], c.dexterityBonus);
        EXPECT_EQ(sheet.bonus[psionics], c.psionicsBonus);
        EXPECT_EQ(row(21), paddedRow(c.poolLine));
        EXPECT_EQ(row(9).substr(18, 3), rollField(64 + c.dexterityBonus));
        EXPECT_EQ(row(12).substr(18, 3), rollField(96 + c.psionicsBonus));
    }
}

TEST_F(CharacteristicsTest, BackspaceInTheAdjustmentRollsAFreshSetToTheKeepPrompt) {
    const std::vector<std::vector<std::string>> scripts = {
        {" ", "+", "+", keys::down, "+", keys::backspace},
        // A pool raised past 100 leaves no letters behind on the fresh pool line.
        std::vector<std::string>{" "} + repeated("!", 13) +
            std::vector<std::string>{keys::backspace},
    };
    for (const auto& script : scripts) {
        SCOPED_TRACE(script.size());
        console.setTextMode();
        sheet.massFactor = 1.1f;
        sheet.staminaBonus = 2.0f;
        const std::vector<int> second = setWithTotal(800, 50);
        queueD100(standardSet);
        queueD100(second);
        keys(script);
        EXPECT_EQ(run(), std::nullopt);
        EXPECT_EQ(rollsOf(sheet), asRolls(second));
        EXPECT_EQ(sheet.bonus, decltype(sheet.bonus){});
        EXPECT_EQ(sheet.bonusPool, 35.0f);
        EXPECT_EQ(sheet.massFactor, 1.0f);
        EXPECT_EQ(sheet.staminaBonus, 0.0f);
        EXPECT_EQ(row(21), paddedRow("Bonus:  35 points"));
        EXPECT_EQ(row(23),
                  paddedRow("          --- Press BACKSPACE to re-roll, or SPACE to keep ---"));
        EXPECT_EQ(row(24), paddedRow(""));
        EXPECT_EQ(row(12).substr(32, 12), std::string(12, ' '));
        EXPECT_TRUE(highlightedRows().empty());
    }
}

TEST_F(CharacteristicsTest, KeysThatEndTheStage) {
    struct Case {
        std::vector<std::string> keys;
        Outcome outcome;
    };
    const std::vector<Case> cases = {
        {{" ", keys::enter}, Outcome::Continue},
        {{" ", keys::escape}, Outcome::FullRestart},
        // At the keep prompt ESCAPE and a cursor key only bring the prompt back.
        {{keys::escape, keys::down, "x", " ", keys::enter}, Outcome::Continue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.size());
        queueD100(standardSet);
        keys(c.keys);
        EXPECT_EQ(run(), c.outcome);
        EXPECT_EQ(dice.drawsLeft(), 0u);
        EXPECT_EQ(terminal.keysLeft(), 0u);
    }
}

TEST_F(CharacteristicsTest, PlusIsRefusedWhenTheAdjustedRollWouldOverflow) {
    sheet.roll = {0, 50, 50, 50, 50, 64, 50, 50, 96, 50, 50, 50, 50, 50, 50};
    sheet.bonus[dexterity] = 32767 - 64;
    sheet.bonus[psionics] = 32766 - 96;
    sheet.bonusPool = 3.0f;
    keys({"+", keys::down, "+", keys::enter});
    EXPECT_EQ(adjustRolls(context), AdjustmentEnd::Done);
    EXPECT_EQ(sheet.bonus[dexterity], 32767 - 64);
    EXPECT_EQ(sheet.bonus[psionics], 32766 - 96);
    EXPECT_EQ(sheet.bonusPool, 3.0f);
}

}  // namespace
}  // namespace kalvix
