#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "console/ScreenRender.h"
#include "sheet/SheetFixture.h"
#include "sheet/SkillPoints.h"
#include "sheet/TechnicianChoice.h"

namespace kalvix {
namespace {

class TechnicianChoiceTest : public testing::SheetTest {
  protected:
    void SetUp() override {
        SheetTest::SetUp();
        sheet = CharacterSheet{};
        sheet.classIndex = techClass;
        sheet.score = {0, 10, 10, 10, 12, 14, 9, 15, 5, 11, 13, 9, 12, 16, 14};
        console.moveCursor(3, 31);
        console.printText("Class:  Tech", true);
    }
    static constexpr float tech = 15 + 14 + 11 + 9 + 12 + 16 + 14;
    static constexpr float mediTech = tech + 15 - 9;
};

struct BranchCase {
    const char* name;
    std::vector<std::string> keys;
    bool mediTech;
};

void PrintTo(const BranchCase& c, std::ostream* out) {
    *out << c.name;
}

class TechnicianChoiceKeysTest : public TechnicianChoiceTest,
                                 public ::testing::WithParamInterface<BranchCase> {};

TEST_P(TechnicianChoiceKeysTest, ChooseTheBranch) {
    const BranchCase& c = GetParam();
    for (const std::string& key : c.keys) {
        terminal.pushKey(key);
    }
    terminal.pushKey("M");  // must stay unread
    askTechnicianBranch(context);
    EXPECT_EQ(sheet.careerSum, c.mediTech ? mediTech : tech);
    EXPECT_EQ(text(3, 31, 17), c.mediTech ? "Class:  Medi-Tech" : "Class:  Tech     ");
    // The class name handed on with the prepared sheet is the one the line shows.
    EXPECT_EQ(shownClassName(sheet, rules), c.mediTech ? "Medi-Tech" : "Tech");
    EXPECT_EQ(terminal.keysLeft(), 1u);
    // The question is erased but for its last column.
    EXPECT_EQ(text(17, 31, 32), std::string(31, ' ') + "?");
    EXPECT_EQ(console.foreground(), 7);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TechnicianChoiceKeysTest,
    ::testing::Values(BranchCase{"T", {"T"}, false}, BranchCase{"t", {"t"}, false},
                      BranchCase{"M", {"M"}, true}, BranchCase{"m", {"m"}, true},
                      // Zero, then scan code 77: the letter M.
                      BranchCase{"CursorRight", {keys::right}, true},
                      BranchCase{"IgnoredKeysFirst",
                                 {keys::escape, keys::backspace, "x", keys::space, keys::enter,
                                  keys::left, keys::up, "T"},
                                 false}),
    [](const ::testing::TestParamInfo<BranchCase>& info) { return std::string(info.param.name); });

TEST_F(TechnicianChoiceTest, QuestionWithBlinkingLettersWhileWaiting) {
    terminal.type("x");
    EXPECT_THROW(askTechnicianBranch(context), TerminalClosed);

    const Screen& screen = terminal.lastPresented();
    EXPECT_EQ(renderRow(screen, 17).substr(30, 33), "[T]ech (regular) or [M]ediTech ? ");
    for (int column = 31; column <= 62; ++column) {
        const bool letter = column == 32 || column == 52;
        EXPECT_EQ(screen.at(17, column).attr.blinking(), letter) << "column " << column;
        EXPECT_EQ(screen.at(17, column).attr.foreground(), 7) << "column " << column;
        EXPECT_EQ(screen.at(17, column).attr.background(), 0) << "column " << column;
    }
    EXPECT_EQ(renderRow(screen, 3).substr(30, 17), "Class:  Tech     ");
}

}  // namespace
}  // namespace kalvix
