/*
 * Plays key sequences to closingPrompts() and compares its outcome, the hook's records and rows 17
 * and 18 with the expected form, prompts or prepared sheet. The key sequences run in a loop inside
 * one test, so the fixture is set up again by hand for each of them. That makes two things
 * essential: records of the previous case must be cleared, and the key it left unread must be
 * taken off the terminal.
 */
#include <gtest/gtest.h>

#include "sheet/ClosingPromptsStage.h"
#include "sheet/SheetFixture.h"

namespace kalvix {
namespace {

const std::string promptLine = "Strike [P] to prepare to PrintScreen";
const std::string keysLine = "  ESCAPE ends program, BACKSPACE restarts";
const std::string careerLine = "Career SP:  31 +5 SP / year service ";
const std::string otherLine = " Other SP:  51" + std::string(27, ' ');

class ClosingPromptsTest : public testing::SheetTest {
  protected:
    // Runs once before a test and again from inside the loops, so it has to bring the fixture back
    // to the same starting point from any state.
    void SetUp() override {
        SheetTest::SetUp();
        // The preparations are counted per case, so screens recorded by the previous pass of a
        // loop must not remain.
        prepared.clear();
        sheet.careerSum = 61;
        sheet.otherRoll = 20;
        // The tech question leaves its last character in column 62.
        console.moveCursor(17, 62);
        console.printText("?");
    }

    // Joins columns 31 to 71 of both rows with a bar, so one comparison covers the two lines and a
    // failure prints them together.
    static std::string rows17and18(const Screen& screen) {
        return screen.rowText(17).substr(30, 41) + "|" + screen.rowText(18).substr(30, 41);
    }
    static std::string promptsForm() { return promptLine + std::string(5, ' ') + "|" + keysLine; }
    static std::string preparedForm() { return careerLine + std::string(5, ' ') + "|" + otherLine; }
};

TEST_F(ClosingPromptsTest, KeysMoveBetweenTheTwoFormsAndEndTheStage) {
    struct Case {
        // Names the case in failure messages, since the loop gives the cases no test names of
        // their own.
        const char* what;
        std::vector<std::string> keys;
        Outcome outcome;
        std::size_t preparedCount;
        bool endsPrepared;
    };
    for (const Case& c : {
             Case{"escape", {keys::escape}, Outcome::EndScreenCleared, 0, false},
             Case{"backspace", {keys::backspace}, Outcome::FullRestart, 0, false},
             Case{"P, escape", {"P", keys::escape}, Outcome::EndScreenCleared, 1, true},
             Case{"p, backspace", {"p", keys::backspace}, Outcome::FullRestart, 1, true},
             Case{"P twice", {"P", "P", keys::escape}, Outcome::EndScreenCleared, 1, false},
             Case{"other key in prepared form",
                  {"P", "x", keys::escape},
                  Outcome::EndScreenCleared,
                  1,
                  false},
             Case{"ignored keys, then P",
                  {"x", keys::enter, keys::up, keys::space, "P", keys::escape},
                  Outcome::EndScreenCleared,
                  1,
                  true},
             // Zero ignored, then scan code 80, the letter P.
             Case{"cursor down", {keys::down, keys::escape}, Outcome::EndScreenCleared, 1, true},
             // Zero brings the prompts back, then P prepares again.
             Case{"P, cursor down",
                  {"P", keys::down, keys::backspace},
                  Outcome::FullRestart,
                  2,
                  true},
         }) {
        SetUp();
        for (const std::string& key : c.keys) {
            terminal.pushKey(key);
        }
        terminal.pushKey("P");  // must stay unread
        EXPECT_EQ(closingPrompts(context), c.outcome) << c.what;
        // Exactly the extra P is left. A count of 0 would mean that the stage read past its ending
        // key, and 2 or more that it stopped too early.
        EXPECT_EQ(terminal.keysLeft(), 1u) << c.what;
        EXPECT_EQ(prepared.size(), c.preparedCount) << c.what;
        EXPECT_EQ(rows17and18(console.screen()), c.endsPrepared ? preparedForm() : promptsForm())
            << c.what;
        // Takes the unread P away. Otherwise it would be the first key of the next case and would
        // prepare the sheet before that case's own keys.
        terminal.waitKey();
    }
}

// The stage has no ending key here: x is ignored and the next wait throws TerminalClosed, which
// leaves the prompts as the last presented screen.
TEST_F(ClosingPromptsTest, PromptsBlinkOnlyOnTheLetter) {
    terminal.type("x");
    EXPECT_THROW(closingPrompts(context), TerminalClosed);
    const Screen& screen = terminal.lastPresented();
    EXPECT_EQ(rows17and18(screen), promptsForm());
    for (int column = 31; column <= 71; ++column) {
        const bool letter = column >= 38 && column <= 40;
        EXPECT_EQ(screen.at(17, column).attr.blinking(), letter) << "column " << column;
        EXPECT_EQ(screen.at(17, column).attr.foreground(), 7) << "column " << column;
        // Row 18 is tested along the same columns, because a blink attribute that was not reset
        // after [P] would carry over to it.
        EXPECT_FALSE(screen.at(18, column).attr.blinking()) << "column " << column;
    }
}

TEST_F(ClosingPromptsTest, HookSeesThePreparedSheet) {
    sheet.careerSum = 133;
    sheet.otherRoll = 36;
    terminal.type("P");
    terminal.pushKey(keys::escape);
    EXPECT_EQ(closingPrompts(context), Outcome::EndScreenCleared);
    ASSERT_EQ(prepared.size(), 1u);
    const Screen& screen = prepared.front();
    // 133 / 2 = 66.5 is shown as 67, and the roll of 36 raises it to 103.
    EXPECT_EQ(rows17and18(screen),
              "Career SP:  67 +5 SP / year service      | Other SP: 103" + std::string(27, ' '));
    for (int column = 31; column <= 71; ++column) {
        EXPECT_FALSE(screen.at(17, column).attr.blinking()) << "column " << column;
    }
}

// The hook learns the class as the class line shows it and which
// preparation of this character it is.
TEST_F(ClosingPromptsTest, HookCountsThePreparationsOfOneCharacter) {
    // Class 2 appears twice because the mediTech flag alone decides between Tech and Medi-Tech.
    const struct {
        int classIndex;
        bool mediTech;
        const char* className;
    } cases[] = {{1, false, "Armsman"}, {2, false, "Tech"}, {2, true, "Medi-Tech"}};
    for (const auto& c : cases) {
        SetUp();
        // Both lists must start empty, because the comparison below is with the whole list of this
        // case's two preparations.
        preparedClassNames.clear();
        timesPrepared.clear();
        sheet.classIndex = static_cast<std::int16_t>(c.classIndex);
        sheet.mediTech = c.mediTech;
        terminal.type("PxPP");
        terminal.pushKey(keys::escape);
        EXPECT_EQ(closingPrompts(context), Outcome::EndScreenCleared);
        // The keys P, x, P, P alternate between preparing and returning, so the hook is called for
        // the first and third. The count starts again at 1 for each case.
        EXPECT_EQ(timesPrepared, (std::vector<int>{1, 2}));
        EXPECT_EQ(preparedClassNames, (std::vector<std::string>{c.className, c.className}));
    }
}

TEST_F(ClosingPromptsTest, PreparesWithoutAHook) {
    // A default-constructed hook holds nothing to call, and P must nevertheless draw the skill
    // point lines.
    const SheetPreparedHook none;
    StageContext bare{console, dice, rules, sheet, none};
    terminal.type("P");
    terminal.pushKey(keys::backspace);
    EXPECT_EQ(closingPrompts(bare), Outcome::FullRestart);
    EXPECT_EQ(rows17and18(console.screen()), preparedForm());
}

}  // namespace
}  // namespace kalvix
