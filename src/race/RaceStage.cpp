#include "race/RaceStage.h"

#include <array>
#include <string>
#include <string_view>

#include "driver/PromptChoices.h"
#include "console/Colours.h"
#include "console/picture/UsingFormat.h"
#include "driver/ScoreLine.h"
#include "keys/KeyCodes.h"
#include "race/RaceEligibility.h"

namespace kalvix {

namespace {

constexpr std::string_view title = "Starvellion Character Generator - Character Race (2.3)";
// Pads the title to the 77 columns of the summary title it replaces.
constexpr int titlePadding = 23;

constexpr int rightColumn = raceScreenRightColumn;
constexpr int firstRaceRow = 1 + raceRowOffset;
constexpr int lastRaceRow = raceCount + raceRowOffset;

// Columns 33..79 and 31..79: the last column is never written.
constexpr int raceListWidth = 47;
constexpr int rightAreaWidth = 49;

constexpr std::string_view maximumNote = "  \\ \\+#";
constexpr std::string_view braveryNote = "  Bra+#";

constexpr std::array<std::string_view, 3> noRaceMessage = {
    "Oops!  I'm sorry, but these characteristics",
    "will not fit any race.  You will have to roll",
    "again.  Strike any key to restart...",
};

using RaceFlags = std::array<bool, raceCount + 1>;

void drawFrame(StageContext& context) {
    TextConsole& console = context.console;
    const CharacterSheet& sheet = context.sheet;
    console.setColors(colour::normal);
    console.moveCursor(1, 1);
    console.printText(title);
    console.printSpaces(titlePadding);

    console.moveCursor(3, rightColumn);
    console.printText("Class:  ");
    console.printText(context.rules.className(sheet.classIndex), true);

    // Each planet line starts where the one before ended, so a text that wraps
    // past column 80 pushes the following lines down.
    console.moveCursor(20, 1);
    console.printText("Planetary Gravity Field:  ");
    console.printText(sheet.gravityText, true);
    console.printText("Planetary Atmosphere:  ");
    console.printText(sheet.atmosphereText, true);
    console.printText("Planetary Climate:  ");
    console.printText(sheet.climateText);

    console.moveCursor(5, rightColumn);
    console.printText("Choose an available race...", true);
}

// The notes name every score the race would lower, then the Ursoid's Bravery
// shortfall; 13 minus a Bravery of 1..3 overflows the one-digit field.
void drawNotes(StageContext& context, int race) {
    const CharacterSheet& sheet = context.sheet;
    const RuleTables& rules = context.rules;
    for (int i = 1; i <= characteristicCount; ++i) {
        const int maximum = rules.raceMaximum(race, i);
        if (sheet.score[i] > maximum) {
            UsingFormat::print(context.console, maximumNote,
                               {rules.characteristicName(i), maximum - sheet.score[i]});
        }
    }
    if (race == ursoidRace && sheet.score[bravery] < ursoidBravery) {
        UsingFormat::print(context.console, braveryNote, {ursoidBravery - sheet.score[bravery]});
    }
}

RaceFlags drawRaceLines(StageContext& context) {
    TextConsole& console = context.console;
    RaceFlags available{};
    for (int race = 1; race <= raceCount; ++race) {
        const bool eligible = isRaceEligible(context.rules, context.sheet, race);
        console.setColors(eligible ? colour::eligible : colour::normal);
        console.moveCursor(race + raceRowOffset, raceListColumn);
        console.printText(std::to_string(race) + ".) ");
        console.printText(context.rules.raceName(race));
        if (eligible) {
            available[race] = true;
            drawNotes(context, race);
        }
    }
    console.setColors(colour::normal);
    return available;
}

bool anyAvailable(const RaceFlags& available) {
    for (bool flag : available) {
        if (flag) {
            return true;
        }
    }
    return false;
}

Outcome noRaceFits(StageContext& context) {
    TextConsole& console = context.console;
    for (int row = firstRaceRow; row <= lastRaceRow; ++row) {
        console.moveCursor(row, raceListColumn);
        console.printSpaces(raceListWidth);
    }
    for (std::size_t line = 0; line < noRaceMessage.size(); ++line) {
        console.moveCursor(firstRaceRow + static_cast<int>(line), rightColumn);
        console.printText(noRaceMessage[line], line + 1 == noRaceMessage.size());
    }
    // Any key at all, ESCAPE and BACKSPACE included, sends the player back.
    console.waitKey(Prompt::NoRaceFits);
    return Outcome::NewCharacteristics;
}

void applyRace(StageContext& context, int race) {
    TextConsole& console = context.console;
    CharacterSheet& sheet = context.sheet;
    const RuleTables& rules = context.rules;
    sheet.raceIndex = static_cast<std::int16_t>(race);

    for (int row = 5; row <= lastRaceRow; ++row) {
        console.moveCursor(row, rightColumn);
        console.printSpaces(rightAreaWidth);
    }
    for (int i = 1; i <= characteristicCount; ++i) {
        const std::int16_t maximum = rules.raceMaximum(race, i);
        if (sheet.score[i] > maximum) {
            sheet.score[i] = maximum;
            printScoreLine(console, rules, sheet, i);
        }
    }
    console.moveCursor(5, rightColumn);
    console.printText("Race:  ");
    console.printText(rules.raceName(race), true);
}

}  // namespace

Outcome chooseRace(StageContext& context) {
    drawFrame(context);
    const RaceFlags available = drawRaceLines(context);
    if (!anyAvailable(available)) {
        return noRaceFits(context);
    }
    TextConsole& console = context.console;
    if (console.wantsPromptData()) {
        console.offerPromptData(raceChoiceData(context.rules, context.sheet));
    }
    for (;;) {
        // One character per read: an extended key's zero is ignored here and
        // its scan-code character is tested like a typed one.
        const char key = console.readKey(Prompt::RaceChoice).front();
        if (key == keycode::escape) {
            return Outcome::EndScreenKept;
        }
        if (key == keycode::backspace) {
            return Outcome::FullRestart;
        }
        if (key >= '1' && key <= '9') {
            const int race = key - '0';
            if (available[race]) {
                applyRace(context, race);
                return Outcome::Continue;
            }
            console.beep();
        }
    }
}

}  // namespace kalvix
