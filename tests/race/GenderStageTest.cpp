/*
 * Drives chooseGender with scripted keys on the fixture's console and compares the sheet, the
 * screen rows and the cursor afterwards. The stage reads the race from the sheet, so a test first
 * runs chooseRace or sets raceIndex itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "race/GenderStage.h"
#include "race/RaceStage.h"
#include "race/RaceStageFixture.h"

namespace kalvix {
namespace {

using GenderStageTest = RaceStageFixture;

TEST_F(GenderStageTest, OnlyTheGenderLettersAnswer) {
    struct Case {
        std::string key;
        Gender gender;
        std::string raceLine;
    };
    for (const Case& c : {Case{"M", Gender::Male, "Race:  Saurian    Gender:  Male"},
                          Case{"m", Gender::Male, "Race:  Saurian    Gender:  Male"},
                          Case{"F", Gender::Female, "Race:  Saurian    Gender:  Female"},
                          Case{"f", Gender::Female, "Race:  Saurian    Gender:  Female"}}) {
        SCOPED_TRACE(c.key);
        console.clearScreen();
        // Saurian needs 14 in strength and constitution; the fixture's 10 would keep key 9 from
        // choosing it.
        setScores({{strength, 14}, {constitution, 14}});
        drawSummary();
        terminal.type("9");
        ASSERT_EQ(chooseRace(context), Outcome::Continue);

        // Starting from the opposite gender proves that the key sets the value.
        sheet.gender = c.gender == Gender::Male ? Gender::Female : Gender::Male;
        terminal.shown.clear();
        for (const std::string& ignored :
             {keys::escape, keys::backspace, std::string("9"), std::string("x"), keys::up,
              keys::enter, std::string("n")}) {
            terminal.pushKey(ignored);
        }
        terminal.pushKey(c.key);
        ASSERT_EQ(chooseGender(context), Outcome::Continue);

        EXPECT_EQ(sheet.gender, c.gender);
        EXPECT_EQ(terminal.keysLeft(), 0u);
        EXPECT_EQ(terminal.beeps(), 0);
        // Nothing changes while ignored keys arrive.
        ASSERT_EQ(terminal.shown.size(), 8u);
        for (const Screen& shown : terminal.shown) {
            EXPECT_EQ(shown.cells, terminal.shown.front().cells);
        }

        EXPECT_EQ(row(5), paddedRow("Physique        -  10         " + c.raceLine));
        EXPECT_EQ(console.cursorRow(), 5);
        // The race line starts at column 31 and is followed by ten blanks. For the male Saurian it
        // is 31 characters long, so the cursor ends at 72.
        EXPECT_EQ(console.cursorColumn(), 31 + static_cast<int>(c.raceLine.size()) + 10);
        EXPECT_EQ(row(6),
                  paddedRow("Strength        -  14         Character gender:  [M]ale [F]emale"));
        for (int column = 31; column <= 64; ++column) {
            const Attribute attr = console.screen().at(6, column).attr;
            // Only the word "gender" blinks: the prompt starts at column 31 and "Character " takes
            // ten columns.
            const bool gender = column >= 41 && column <= 46;
            EXPECT_EQ(attr.blinking(), gender) << "column " << column;
            EXPECT_EQ(attr.foreground(), 7) << "column " << column;
        }
        EXPECT_EQ(console.foreground(), 7);
    }
}

// Ten trailing spaces blank what a longer race line left on the row.
TEST_F(GenderStageTest, RaceLineBlanksItsTail) {
    sheet.raceIndex = 3;
    console.moveCursor(5, 31);
    // The 49 marks fill columns 31 to 79. The line takes 36 and its blanks 10, so three marks
    // survive.
    console.printText(std::string(49, 'x'));
    terminal.type("f");
    ASSERT_EQ(chooseGender(context), Outcome::Continue);
    EXPECT_EQ(rowFrom(5, 31), "Race:  Transhuman    Gender:  Female          xxx");
}

}  // namespace
}  // namespace kalvix
