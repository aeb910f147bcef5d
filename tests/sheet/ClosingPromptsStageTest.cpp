#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "console/ScreenRender.h"
#include "sheet/ClosingPromptsStage.h"
#include "sheet/SheetFixture.h"

namespace kalvix {
namespace {

const std::string promptLine = "Strike [P] to prepare to PrintScreen";
const std::string keysLine = "  ESCAPE ends program, BACKSPACE restarts";
const std::string careerLine = "Career SP:  31 +5 SP / year service ";
const std::string otherLine = " Other SP:  51" + std::string(27, ' ');

class ClosingPromptsStageTest : public testing::SheetTest {
  protected:
    void SetUp() override {
        SheetTest::SetUp();
        sheet.careerSum = 61;
        sheet.otherRoll = 20;
        // The tech question leaves its last character in column 62.
        console.moveCursor(17, 62);
        console.printText("?");
    }

    static std::string rows17and18(const Screen& screen) {
        return renderRow(screen, 17).substr(30, 41) + "|" + renderRow(screen, 18).substr(30, 41);
    }
    static std::string promptsForm() { return promptLine + std::string(5, ' ') + "|" + keysLine; }
    static std::string preparedForm() { return careerLine + std::string(5, ' ') + "|" + otherLine; }
};

struct KeysCase {
    const char* name;
    std::vector<std::string> keys;
    Outcome outcome;
    std::size_t preparedCount;
    bool endsPrepared;
};

void PrintTo(const KeysCase& c, std::ostream* out) {
    *out << c.name;
}

class ClosingPromptsKeysTest : public ClosingPromptsStageTest,
                               public ::testing::WithParamInterface<KeysCase> {};

TEST_P(ClosingPromptsKeysTest, MoveBetweenTheTwoFormsAndEndTheStage) {
    const KeysCase& c = GetParam();
    for (const std::string& key : c.keys) {
        terminal.pushKey(key);
    }
    terminal.pushKey("P");  // must stay unread
    EXPECT_EQ(closingPrompts(context), c.outcome);
    EXPECT_EQ(terminal.keysLeft(), 1u);
    EXPECT_EQ(prepared.size(), c.preparedCount);
    EXPECT_EQ(rows17and18(console.screen()), c.endsPrepared ? preparedForm() : promptsForm());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ClosingPromptsKeysTest,
    ::testing::Values(
        KeysCase{"Escape", {keys::escape}, Outcome::EndScreenCleared, 0, false},
        KeysCase{"Backspace", {keys::backspace}, Outcome::FullRestart, 0, false},
        KeysCase{"PThenEscape", {"P", keys::escape}, Outcome::EndScreenCleared, 1, true},
        KeysCase{"LowerPThenBackspace", {"p", keys::backspace}, Outcome::FullRestart, 1, true},
        KeysCase{"PTwice", {"P", "P", keys::escape}, Outcome::EndScreenCleared, 1, false},
        KeysCase{"OtherKeyInPreparedForm",
                 {"P", "x", keys::escape},
                 Outcome::EndScreenCleared,
                 1,
                 false},
        KeysCase{"IgnoredKeysThenP",
                 {"x", keys::enter, keys::up, keys::space, "P", keys::escape},
                 Outcome::EndScreenCleared,
                 1,
                 true},
        // Zero ignored, then scan code 80, the letter P.
        KeysCase{"CursorDown", {keys::down, keys::escape}, Outcome::EndScreenCleared, 1, true},
        // Zero brings the prompts back, then P prepares again.
        KeysCase{
            "PThenCursorDown", {"P", keys::down, keys::backspace}, Outcome::FullRestart, 2, true}),
    [](const ::testing::TestParamInfo<KeysCase>& info) { return std::string(info.param.name); });

TEST_F(ClosingPromptsStageTest, PromptsBlinkOnlyOnTheLetter) {
    terminal.type("x");
    EXPECT_THROW(closingPrompts(context), TerminalClosed);
    const Screen& screen = terminal.lastPresented();
    EXPECT_EQ(rows17and18(screen), promptsForm());
    for (int column = 31; column <= 71; ++column) {
        const bool letter = column >= 38 && column <= 40;
        EXPECT_EQ(screen.at(17, column).attr.blinking(), letter) << "column " << column;
        EXPECT_EQ(screen.at(17, column).attr.foreground(), 7) << "column " << column;
        EXPECT_FALSE(screen.at(18, column).attr.blinking()) << "column " << column;
    }
}

TEST_F(ClosingPromptsStageTest, HookSeesThePreparedSheet) {
    sheet.careerSum = 133;
    sheet.otherRoll = 36;
    terminal.type("P");
    terminal.pushKey(keys::escape);
    EXPECT_EQ(closingPrompts(context), Outcome::EndScreenCleared);
    ASSERT_EQ(prepared.size(), 1u);
    const Screen& screen = prepared.front();
    EXPECT_EQ(rows17and18(screen),
              "Career SP:  67 +5 SP / year service      | Other SP: 103" + std::string(27, ' '));
    for (int column = 31; column <= 71; ++column) {
        EXPECT_FALSE(screen.at(17, column).attr.blinking()) << "column " << column;
    }
}

// The hook learns the class as the class line shows it and which
// preparation of this character it is.
TEST_F(ClosingPromptsStageTest, HookCountsThePreparationsOfOneCharacter) {
    const struct {
        int classIndex;
        bool mediTech;
        const char* className;
    } cases[] = {{1, false, "Armsman"}, {2, false, "Tech"}, {2, true, "Medi-Tech"}};
    for (const auto& c : cases) {
        SetUp();
        preparedClassNames.clear();
        timesPrepared.clear();
        sheet.classIndex = static_cast<std::int16_t>(c.classIndex);
        sheet.mediTech = c.mediTech;
        terminal.type("PxPP");
        terminal.pushKey(keys::escape);
        EXPECT_EQ(closingPrompts(context), Outcome::EndScreenCleared);
        EXPECT_EQ(timesPrepared, (std::vector<int>{1, 2}));
        EXPECT_EQ(preparedClassNames, (std::vector<std::string>{c.className, c.className}));
    }
}

TEST_F(ClosingPromptsStageTest, PreparesWithoutAHook) {
    const SheetPreparedHook none;
    StageContext bare{console, dice, rules, sheet, none};
    terminal.type("P");
    terminal.pushKey(keys::backspace);
    EXPECT_EQ(closingPrompts(bare), Outcome::FullRestart);
    EXPECT_EQ(rows17and18(console.screen()), preparedForm());
}

}  // namespace
}  // namespace kalvix
