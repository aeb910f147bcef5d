#include "characteristics/CharacteristicRolls.h"

#include <string>
#include <string_view>

#include "characteristics/CharacteristicLines.h"
#include "console/Colours.h"
#include "keys/KeyCodes.h"

namespace kalvix {

namespace {

constexpr std::string_view title =
    "Starvellion Character Generator - Personal Characteristics (2.1)";
constexpr std::string_view columnHeads = "Characteristic    Roll  Scor     Next  Bonus";
constexpr std::string_view keepPrompt =
    "          --- Press BACKSPACE to re-roll, or SPACE to keep ---";

// A set is kept only when its average roll reaches 55.
constexpr float minimumAverage = 55.0f;

// Row 12 from column 33: the "Next" and "Bonus" columns of Psionics.
constexpr int psionicsColumnsRow = 12;
constexpr int psionicsColumnsStart = 33;
constexpr int psionicsColumnsWidth = 12;

constexpr int classRow = 20;
constexpr int promptWidth = 79;

// The pool line is blanked up to this column after "points", since a pool
// raised by "!" past the class's points leaves a longer line behind.
constexpr int poolLineEnd = 79;

}  // namespace

bool isAdjustable(const CharacterSheet& sheet, int i) {
    return i != psionics || sheet.roll[psionics] >= psionicsShownFrom;
}

void drawCharacteristicsHeadings(StageContext& context) {
    TextConsole& console = context.console;
    console.clearScreen();
    console.moveCursor(1, 1);
    console.printText(title, true);
    console.moveCursor(3, 1);
    console.printText(columnHeads, true);
}

void rollCharacteristicSet(StageContext& context) {
    CharacterSheet& sheet = context.sheet;
    for (;;) {
        float total = 0.0f;
        for (int i = 1; i <= characteristicCount; ++i) {
            context.dice.reseedFromClock();
            sheet.roll[i] = context.dice.d100();
            total += sheet.roll[i];
        }
        if (static_cast<float>(total / 14.0) >= minimumAverage) {
            return;
        }
    }
}

void startNewRoll(StageContext& context) {
    TextConsole& console = context.console;
    CharacterSheet& sheet = context.sheet;
    const int c = sheet.classIndex;

    console.setColors(colour::normal, colour::black);
    sheet.bonus.fill(0);
    // The planet is rolled afresh for the new set.
    sheet.resetBirthPlanet();

    console.moveCursor(psionicsColumnsRow, psionicsColumnsStart);
    console.printSpaces(psionicsColumnsWidth);

    rollCharacteristicSet(context);

    for (int i = 1; i <= characteristicCount; ++i) {
        drawCharacteristicLine(context, i);
    }
    for (const int k : context.rules.classKeyCharacteristics(c)) {
        if (isAdjustable(sheet, k)) {
            drawNextAndBonus(context, k);
        }
    }

    console.moveCursor(classRow, 1);
    console.printText("Class:  ");
    console.printText(context.rules.className(c), true);
    console.printText("Bonus: ");
    console.printNumber(context.rules.classPoints(c));
    console.printText("points");
    console.printSpaces(poolLineEnd - console.cursorColumn() + 1);
    console.newLine();
    sheet.bonusPool = context.rules.classPoints(c);
    sheet.bonusPointsAdded = 0;
    console.newLine();
}

KeepChoice askToKeep(StageContext& context) {
    TextConsole& console = context.console;
    for (;;) {
        console.printText(keepPrompt);
        console.moveCursor(1);
        const std::string key = console.readKey(Prompt::KeepSet);
        console.printSpaces(promptWidth);
        console.moveCursor(1);
        if (key.front() == keycode::backspace) {
            return KeepChoice::Reroll;
        }
        if (key.front() == keycode::space) {
            return KeepChoice::Keep;
        }
    }
}

}  // namespace kalvix
