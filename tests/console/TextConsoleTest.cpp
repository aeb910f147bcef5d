#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "console/ScreenRender.h"
#include "console/ScriptedTerminal.h"
#include "console/TextConsole.h"

namespace kalvix {
namespace {

class TextConsoleTest : public ::testing::Test {
  protected:
    ScriptedTerminal terminal;
    TextConsole console{terminal};
    void SetUp() override { console.setTextMode(); }
};

TEST_F(TextConsoleTest, PrintNumberUsesSignPlaceAndTrailingSpace) {
    struct Case {
        long number;
        int firstColumn;
        std::string text;
    };
    for (const Case& c :
         {Case{5, 8, " 5 "}, Case{40, 8, " 40 "}, Case{0, 8, " 0 "}, Case{-3, 8, "-3 "}}) {
        console.clearScreen();
        console.moveCursor(21, c.firstColumn);
        console.printNumber(c.number);
        EXPECT_EQ(renderRow(console.screen(), 21).substr(c.firstColumn - 1, c.text.size()), c.text);
        EXPECT_EQ(console.cursorColumn(), c.firstColumn + static_cast<int>(c.text.size()));
    }
}

TEST_F(TextConsoleTest, TextWrapsAtColumnEighty) {
    console.moveCursor(23, 1);
    console.printText(std::string(80, 'x'));
    EXPECT_EQ(console.cursorRow(), 24);
    EXPECT_EQ(console.cursorColumn(), 1);
    console.moveCursor(23, 75);
    console.printText("abcdefghij");
    EXPECT_EQ(renderRow(console.screen(), 23).substr(74), "abcdef");
    EXPECT_EQ(renderRow(console.screen(), 24).substr(0, 4), "ghij");
}

// A text that ends in the last column moves the cursor to the next row; one
// that ends a column short stays in its row.
TEST_F(TextConsoleTest, CursorAfterATextThatEndsAtOrBeforeTheLastColumn) {
    struct Case {
        int row;
        int column;
        std::size_t length;
        int cursorRow;
        int cursorColumn;
    };
    const Case cases[] = {
        {5, 70, 10, 5, 80},  {5, 71, 10, 6, 1},   {5, 1, 0, 5, 1},
        {23, 1, 79, 23, 80}, {24, 1, 79, 24, 80}, {24, 76, 5, 25, 1},
    };
    for (const Case& c : cases) {
        console.clearScreen();
        console.moveCursor(c.row, c.column);
        console.printText(std::string(c.length, 'x'));
        EXPECT_EQ(console.cursorRow(), c.cursorRow) << c.row << "," << c.column << " +" << c.length;
        EXPECT_EQ(console.cursorColumn(), c.cursorColumn)
            << c.row << "," << c.column << " +" << c.length;
        EXPECT_EQ(renderRow(console.screen(), c.row).substr(static_cast<std::size_t>(c.column - 1)),
                  std::string(c.length, 'x') +
                      std::string(static_cast<std::size_t>(81 - c.column) - c.length, ' '));
    }
}

// Every length a row holds, from a column that varies with it: each
// character in its cell in the current colours, the cells around untouched.
TEST_F(TextConsoleTest, TextsOfEveryLengthLandInTheirCellsOnly) {
    std::string text;
    for (int i = 0; i < Screen::columns; ++i) {
        text += static_cast<char>('0' + i % 64);
    }
    for (std::size_t length = 1; length < Screen::columns; ++length) {
        const int column = 1 + static_cast<int>(length % 3);
        console.setColors(7, 0);
        console.clearScreen();
        console.moveCursor(10, column);
        console.setColors(14, 1);
        console.printText(std::string_view(text).substr(0, length));
        const std::size_t end = std::min<std::size_t>(column - 1 + length, Screen::columns);
        for (int c = 1; c <= Screen::columns; ++c) {
            const Cell& cell = console.screen().at(10, c);
            const bool inText = c >= column && static_cast<std::size_t>(c) <= end;
            const Cell expected =
                inText ? Cell{static_cast<unsigned char>(text[c - column]), Attribute::of(14, 1)}
                       : Cell{' ', Attribute::of(7, 0)};
            ASSERT_EQ(cell, expected) << "length " << length << ", column " << c;
        }
    }
}

TEST_F(TextConsoleTest, BlankingCountsStopShortOfTheLastCell) {
    console.moveCursor(19, 1);
    console.printSpaces(479);
    console.moveCursor(23, 1);
    console.printSpaces(159);
    EXPECT_EQ(console.forbiddenWrites(), 0);
    EXPECT_EQ(console.scrollAttempts(), 0);
    EXPECT_EQ(console.cursorRow(), 24);
    EXPECT_EQ(console.cursorColumn(), 80);
}

TEST_F(TextConsoleTest, WritingTheLastCellOrRow25IsCounted) {
    console.moveCursor(24, 80);
    console.printText("x");
    EXPECT_EQ(console.forbiddenWrites(), 1);
    console.moveCursor(25, 1);
    console.printText("y");
    EXPECT_EQ(console.forbiddenWrites(), 2);
    console.moveCursor(25, 1);
    console.newLine();
    EXPECT_EQ(console.scrollAttempts(), 1);
}

TEST_F(TextConsoleTest, SetColorsKeepsOmittedValues) {
    console.setColors(0, 7);
    console.setColors(1);
    console.moveCursor(5, 26);
    console.printText("12");
    const Attribute attr = console.screen().at(5, 26).attr;
    EXPECT_EQ(attr.foreground(), 1);
    EXPECT_EQ(attr.background(), 7);
    EXPECT_FALSE(attr.blinking());

    console.setColors(23);
    console.printText("M");
    const Attribute blink = console.screen().at(5, 28).attr;
    EXPECT_EQ(blink.foreground(), 7);
    EXPECT_TRUE(blink.blinking());
    EXPECT_EQ(blink.background(), 7);
}

TEST_F(TextConsoleTest, ClearScreenFillsWithCurrentBackgroundAndHomesCursor) {
    console.setColors(7, 1);
    console.moveCursor(10, 10);
    console.clearScreen();
    EXPECT_EQ(console.screen().at(25, 80).attr.background(), 1);
    EXPECT_EQ(console.cursorRow(), 1);
    EXPECT_EQ(console.cursorColumn(), 1);
}

TEST_F(TextConsoleTest, MoveCursorWithoutRowKeepsTheRow) {
    console.moveCursor(12, 5);
    console.moveCursor(40);
    EXPECT_EQ(console.cursorRow(), 12);
    EXPECT_EQ(console.cursorColumn(), 40);
}

TEST_F(TextConsoleTest, ReadKeySplitsExtendedKeysPollKeyKeepsThemWhole) {
    terminal.pushKey(keys::down);
    terminal.pushKey(keys::up);
    terminal.type("a");
    EXPECT_EQ(console.readKey(Prompt::ClassMenu), std::string(1, '\0'));
    EXPECT_EQ(console.readKey(Prompt::ClassMenu), "P");
    EXPECT_EQ(console.pollKey(Prompt::ClassMenu), keys::up);
    EXPECT_EQ(console.pollKey(Prompt::ClassMenu), "a");
    EXPECT_EQ(console.pollKey(Prompt::ClassMenu), "");
}

TEST_F(TextConsoleTest, EveryWaitPresentsTheScreenFirst) {
    terminal.type("xy");
    console.printText("hello");
    console.readKey(Prompt::ClassMenu);
    EXPECT_EQ(terminal.presents(), 1);
    EXPECT_EQ(renderRow(terminal.lastPresented(), 1).substr(0, 5), "hello");
    console.waitKey(Prompt::ClassMenu);
    EXPECT_EQ(terminal.presents(), 2);
}

TEST_F(TextConsoleTest, ScreensNotKeptAreStillCounted) {
    terminal.type("xy");
    console.printText("hello");
    console.readKey(Prompt::ClassMenu);
    terminal.keepPresentedScreens(false);
    console.printText(" world");
    console.waitKey(Prompt::ClassMenu);
    EXPECT_EQ(terminal.presents(), 2);
    EXPECT_EQ(renderRow(terminal.lastPresented(), 1).substr(0, 11), "hello      ");
}

TEST_F(TextConsoleTest, AWaitWithAKeyWaitingShowsNothingUntilAWaitWaits) {
    terminal.type("x");
    terminal.typeAhead({"a", keys::down, "b"});
    console.printText("1");
    EXPECT_EQ(console.readKey(Prompt::ClassMenu), "x");
    EXPECT_EQ(terminal.presents(), 1);
    for (const char* text : {"2", "3", "4"}) {
        console.printText(text);
        console.waitKey(Prompt::ClassMenu);
        EXPECT_EQ(terminal.presents(), 1) << text;
    }
    console.printText("5");
    EXPECT_THROW(console.waitKey(Prompt::ClassMenu), TerminalClosed);
    EXPECT_EQ(terminal.presents(), 2);
    EXPECT_EQ(terminal.lastPresented().cells, console.screen().cells);
    EXPECT_EQ(renderRow(terminal.lastPresented(), 1).substr(0, 5), "12345");
}

// Before each wait the terminal hears the prompt, then gets the screen; the
// second half of an extended key is no wait and tells nothing.
TEST_F(TextConsoleTest, EveryWaitTellsItsPromptBeforeTheScreen) {
    class OrderTerminal : public ScriptedTerminal {
      public:
        void promptWaits(Prompt prompt) override {
            calls += std::string(promptName(prompt)) + " ";
            ScriptedTerminal::promptWaits(prompt);
        }
        void present(const Screen& screen) override {
            calls += "present ";
            ScriptedTerminal::present(screen);
        }
        std::string calls;
    } ordered;
    TextConsole own(ordered);
    ordered.pushKey(keys::down);
    ordered.type("ab");
    own.readKey(Prompt::ClosingPrompts);
    own.readKey(Prompt::ClosingPrompts);
    own.waitKey(Prompt::Gender);
    own.pollKey(Prompt::TechQuestion);
    EXPECT_EQ(ordered.calls, "closing-prompts present gender present tech-question present ");
    EXPECT_EQ(ordered.prompts(),
              (std::vector<Prompt>{Prompt::ClosingPrompts, Prompt::Gender, Prompt::TechQuestion}));
    EXPECT_EQ(ordered.waitsWithoutPrompt(), 0);
    // A wait the console did not announce is counted.
    ordered.type("c");
    ordered.waitKey();
    EXPECT_EQ(ordered.waitsWithoutPrompt(), 1);
}

TEST(PromptTest, NamesAreDistinctAndReadBack) {
    std::set<std::string_view> names;
    for (const Prompt prompt : allPrompts) {
        EXPECT_EQ(promptFromName(promptName(prompt)), prompt);
        names.insert(promptName(prompt));
    }
    EXPECT_EQ(names.size(), allPrompts.size());
    EXPECT_EQ(promptFromName("class menu"), std::nullopt);
}

TEST_F(TextConsoleTest, RunningOutOfKeysEndsVisibly) {
    EXPECT_THROW(console.readKey(Prompt::ClassMenu), TerminalClosed);
}

}  // namespace
}  // namespace kalvix
