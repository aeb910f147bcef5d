/*
 * Draws one characteristic's row in two parts, and the first part also updates the sheet: the
 * score is derived from roll plus bonus at the moment the line is drawn. The second part reads
 * that score for the next threshold, so it has to run after the first. A partial redraw touches
 * only cells that may have changed, relying on the rest of the row still being on screen.
 */
#include "characteristics/CharacteristicLines.h"

#include "console/Colours.h"
#include "console/picture/ParsedPicture.h"
#include "console/picture/UsingFormat.h"

namespace kalvix {

namespace {

// Matches the width of "(###)", so blanking covers a whole earlier entry.
constexpr int nextWidth = 5;

}  // namespace

bool drawCharacteristicLine(StageContext& context, int i, LineDraw draw) {
    TextConsole& console = context.console;
    CharacterSheet& sheet = context.sheet;
    const std::int16_t adjusted = adjustedRoll(sheet, i);

    if (draw == LineDraw::Whole) {
        console.moveCursor(characteristicRow(i), 1);
        // Static, so the picture is parsed on the first call and reused for every later line. The
        // 15-character name field and " - " put the number at column 19, which is rollColumn.
        static const ParsedPicture linePicture("\\             \\ - ###");
        UsingFormat::print(console, linePicture,
                           {context.rules.characteristicName(i), std::int32_t{adjusted}}, true);
    } else {
        // The line's last field, as the line lays it out.
        console.moveCursor(characteristicRow(i), rollColumn);
        static const ParsedPicture rollPicture("###");
        UsingFormat::print(console, rollPicture, {std::int32_t{adjusted}}, true);
    }

    // The highest column whose threshold the roll reaches, sought from the
    // top; when none is reached the score stays as it was.
    const std::int16_t before = sheet.score[i];
    const auto& thresholds = context.rules.scoreThresholdRow(i);
    // Searching downwards makes the first hit the best score: a roll that reaches the thresholds
    // of 11 and 12 but not 13 gives 12.
    for (int j = scoreColumns; j >= 1; --j) {
        if (adjusted >= thresholds[static_cast<std::size_t>(j)]) {
            sheet.score[i] = static_cast<std::int16_t>(j);
            break;
        }
    }

    const bool scoreDrawn = draw == LineDraw::Whole || sheet.score[i] != before;
    if (scoreDrawn) {
        console.moveCursor(characteristicRow(i), scoreColumn);
        console.setColors(colour::score);
        static const ParsedPicture scorePicture("##");
        UsingFormat::print(console, scorePicture, {std::int32_t{sheet.score[i]}}, true);
    }
    console.setColors(colour::normal);
    return scoreDrawn;
}

void drawNextAndBonus(StageContext& context, int i, bool withNext) {
    TextConsole& console = context.console;
    const CharacterSheet& sheet = context.sheet;

    if (withNext) {
        console.moveCursor(characteristicRow(i), nextColumn);
        // The top score has no next threshold to look up, so the field is blanked, which also
        // removes the entry of a lower score.
        if (sheet.score[i] >= scoreColumns) {
            console.printSpaces(nextWidth);
        } else {
            static const ParsedPicture nextPicture("(###)");
            UsingFormat::print(console, nextPicture,
                               {std::int32_t{context.rules.scoreThreshold(i, sheet.score[i] + 1)}});
        }
    }
    // Drawn even when the "Next" column is skipped, since a bonus point can change without moving
    // the score.
    console.moveCursor(characteristicRow(i), bonusColumn);
    static const ParsedPicture bonusPicture("+##");
    UsingFormat::print(console, bonusPicture, {std::int32_t{sheet.bonus[i]}}, true);
}

}  // namespace kalvix
