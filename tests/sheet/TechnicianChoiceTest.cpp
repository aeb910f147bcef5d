#include <gtest/gtest.h>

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

TEST_F(TechnicianChoiceTest, KeysChooseTheBranch) {
    struct Case {
        const char* what;
        std::vector<std::string> keys;
        float careerSum;
        const char* classLine;
    };
    for (const Case& c : {
             Case{"T", {"T"}, tech, "Class:  Tech     "},
             Case{"t", {"t"}, tech, "Class:  Tech     "},
             Case{"M", {"M"}, mediTech, "Class:  Medi-Tech"},
             Case{"m", {"m"}, mediTech, "Class:  Medi-Tech"},
             // Zero, then scan code 77: the letter M.
             Case{"cursor right", {keys::right}, mediTech, "Class:  Medi-Tech"},
             Case{"ignored keys first",
                  {keys::escape, keys::backspace, "x", keys::space, keys::enter, keys::left,
                   keys::up, "T"},
                  tech,
                  "Class:  Tech     "},
         }) {
        SetUp();
        for (const std::string& key : c.keys) {
            terminal.pushKey(key);
        }
        terminal.pushKey("M");  // must stay unread
        askTechnicianBranch(context);
        EXPECT_EQ(sheet.careerSum, c.careerSum) << c.what;
        EXPECT_EQ(text(3, 31, 17), c.classLine) << c.what;
        // The class name handed on with the sheet is the one the line shows.
        EXPECT_EQ("Class:  " + std::string(shownClassName(sheet, rules)),
                  std::string(c.classLine).erase(std::string(c.classLine).find_last_not_of(' ') + 1))
            << c.what;
        EXPECT_EQ(terminal.keysLeft(), 1u) << c.what;
        // The question is erased but for its last column.
        EXPECT_EQ(text(17, 31, 32), std::string(31, ' ') + "?") << c.what;
        EXPECT_EQ(console.foreground(), 7) << c.what;
        terminal.waitKey();
    }
}

TEST_F(TechnicianChoiceTest, QuestionWithBlinkingLettersWhileWaiting) {
    terminal.type("x");
    EXPECT_THROW(askTechnicianBranch(context), TerminalClosed);

    const Screen& screen = terminal.lastPresented();
    EXPECT_EQ(screen.rowText(17).substr(30, 33), "[T]ech (regular) or [M]ediTech ? ");
    for (int column = 31; column <= 62; ++column) {
        const bool letter = column == 32 || column == 52;
        EXPECT_EQ(screen.at(17, column).attr.blinking(), letter) << "column " << column;
        EXPECT_EQ(screen.at(17, column).attr.foreground(), 7) << "column " << column;
        EXPECT_EQ(screen.at(17, column).attr.background(), 0) << "column " << column;
    }
    EXPECT_EQ(screen.rowText(3).substr(30, 17), "Class:  Tech     ");
}

}  // namespace
}  // namespace kalvix
