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
    // Every sheet handed over to keep, the first prompts' wait not counted.
    std::vector<SheetMoment> handedOver;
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
    ASSERT_FALSE(moments.empty());
    EXPECT_EQ(moments.front(), SheetMoment::Reached);
    EXPECT_EQ(std::vector<SheetMoment>(moments.begin() + 1, moments.end()), c.handedOver);
    EXPECT_EQ(rows17and18(console.screen()), c.endsPrepared ? preparedForm() : promptsForm());
    // Whatever key ended it, the last sheet handed over is the sheet as P
    // shows it, and a sheet kept once is not kept again.
    ASSERT_FALSE(prepared.empty());
    EXPECT_EQ(rows17and18(prepared.back()), preparedForm());
}

constexpr SheetMoment withP = SheetMoment::Prepared;
constexpr SheetMoment left = SheetMoment::LeftWithoutP;

INSTANTIATE_TEST_SUITE_P(
    Keys, ClosingPromptsKeysTest,
    ::testing::Values(
        KeysCase{"Escape", {keys::escape}, Outcome::EndScreenCleared, {left}, false},
        KeysCase{"Backspace", {keys::backspace}, Outcome::FullRestart, {left}, false},
        KeysCase{"PThenEscape", {"P", keys::escape}, Outcome::EndScreenCleared, {withP}, true},
        KeysCase{"LowerPThenBackspace", {"p", keys::backspace}, Outcome::FullRestart, {withP}, true},
        KeysCase{"PTwice", {"P", "P", keys::escape}, Outcome::EndScreenCleared, {withP}, false},
        KeysCase{"OtherKeyInPreparedForm",
                 {"P", "x", keys::escape},
                 Outcome::EndScreenCleared,
                 {withP},
                 false},
        KeysCase{"IgnoredKeysThenP",
                 {"x", keys::enter, keys::up, keys::space, "P", keys::escape},
                 Outcome::EndScreenCleared,
                 {withP},
                 true},
        KeysCase{"IgnoredKeysThenEscape",
                 {"x", keys::enter, keys::space, keys::escape},
                 Outcome::EndScreenCleared,
                 {left},
                 false},
        // Zero ignored, then scan code 80, the letter P.
        KeysCase{"CursorDown", {keys::down, keys::escape}, Outcome::EndScreenCleared, {withP}, true},
        // Zero brings the prompts back, then P prepares again.
        KeysCase{"PThenCursorDown",
                 {"P", keys::down, keys::backspace},
                 Outcome::FullRestart,
                 {withP, withP},
                 true}),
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

// ESCAPE or BACKSPACE before any P hands over the very sheet P would have
// prepared, cell for cell and figure for figure, and leaves the screen and
// the cursor as they were.
TEST_F(ClosingPromptsStageTest, LeavingWithoutPHandsOverTheSheetAsPShowsIt) {
    terminal.type("P");
    terminal.pushKey(keys::escape);
    ASSERT_EQ(closingPrompts(context), Outcome::EndScreenCleared);
    ASSERT_EQ(prepared.size(), 1u);
    const Screen withP = prepared.front();
    const ShownFigures figuresWithP = preparedFigures.front();

    for (const std::string& key : {keys::escape, keys::backspace}) {
        SCOPED_TRACE(key == keys::escape ? "Escape" : "Backspace");
        SetUp();
        prepared.clear();
        preparedFigures.clear();
        sheet.shown = {};
        terminal.pushKey(key);
        closingPrompts(context);
        const Screen before = terminal.lastPresented();
        ASSERT_EQ(prepared.size(), 1u);
        EXPECT_EQ(prepared.front().cells, withP.cells);
        EXPECT_EQ(preparedFigures.front(), figuresWithP);
        EXPECT_EQ(console.screen().cells, before.cells);
        EXPECT_EQ(console.cursorRow(), before.cursorRow);
        EXPECT_EQ(console.cursorColumn(), before.cursorColumn);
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
