/*
 * Clamps the scores and then redraws the screen as a score list, with an arrow beside each score
 * the planet changed. The old screen is overwritten with padded text and runs of spaces, so the
 * column positions and widths here depend on one another. Only a sheet with a mark stops for a
 * key; otherwise the function returns as soon as the list is drawn.
 */
#include "birthplanet/PlanetSummary.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "console/Colours.h"
#include "driver/ScoreLine.h"

namespace kalvix {

namespace {

constexpr std::int16_t lowestScore = 1;
constexpr std::int16_t highestScore = 19;

// The first four characteristics are the only ones the planet can change.
constexpr int markedCharacteristics = 4;
constexpr int markColumn = 24;

constexpr int promptRow = 21;
constexpr int promptColumn = 12;

// Trailing spaces run to column 47 (row 3) and 77 (row 1), blanking what the
// characteristics screen left there.
void printHeadings(TextConsole& console) {
    console.moveCursor(3, 1);
    console.printText("Attributes                                     ", true);
    console.moveCursor(1, 1);
    console.printText(
        "Starvellion Character Generator                                              ");
}

bool anyMark(const CharacterSheet& sheet) {
    // Index 0 is skipped because characteristics count from 1.
    return std::any_of(sheet.planetModified.begin() + 1, sheet.planetModified.end(),
                       [](bool marked) { return marked; });
}

void waitForAnyKey(TextConsole& console) {
    console.moveCursor(promptRow, promptColumn);
    console.printText("Strike any key to continue character generation...");
    console.waitKey(Prompt::PlanetSummary);
    console.moveCursor(promptRow, promptColumn);
    // The prompt is exactly 50 characters long; a longer text needs a larger count here.
    console.printSpaces(50);
    for (int i = 1; i <= markedCharacteristics; ++i) {
        console.moveCursor(scoreLineRow(i), markColumn);
        // Covers columns 24 to 78, enough for the 46 characters of the long mark text; rows
        // without a mark are blanked as well.
        console.printSpaces(55);
    }
}

}  // namespace

void applyScoreLimits(CharacterSheet& sheet) {
    for (int i = 1; i <= characteristicCount; ++i) {
        // A score of 21 becomes 19 and one of -1 becomes 1.
        sheet.score[i] = std::min(sheet.score[i], highestScore);
        sheet.score[i] = std::max(sheet.score[i], lowestScore);
    }
}

void showPlanetSummary(TextConsole& console, const RuleTables& rules, const CharacterSheet& sheet) {
    console.setColors(colour::normal);
    printHeadings(console);

    std::string_view markText = "<-- Score(s) modified by Planet of Birth (2.2)";
    for (int i = 1; i <= characteristicCount; ++i) {
        printScoreLine(console, rules, sheet, i);
        if (i <= markedCharacteristics && sheet.planetModified[i]) {
            console.moveCursor(markColumn);
            console.printText(markText);
            // The explanation stands beside the first marked score only: with 1 and 3 marked, row
            // 1 gets the full text and row 3 the bare arrow.
            markText = "<--";
        }
    }

    // Rows 19 to 23 and row 24 up to column 79: the last cell would scroll.
    console.moveCursor(19, 1);
    // Five rows of 80 cells and 79 of the sixth make 479.
    console.printSpaces(479);

    // Must follow the blanking above, which would otherwise wipe the prompt on row 21.
    if (anyMark(sheet)) {
        waitForAnyKey(console);
    }
}

}  // namespace kalvix
