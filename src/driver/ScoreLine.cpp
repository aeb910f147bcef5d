/*
 * Draws one row of the score list from a fixed picture.
 */
#include "driver/ScoreLine.h"

#include <cstdint>
#include <string_view>

#include "console/picture/ParsedPicture.h"
#include "console/picture/UsingFormat.h"

namespace kalvix {

namespace {

// Name in 15 columns, " -  ", the score in 2, then blanks to column 47.
constexpr std::string_view scoreLine = "\\             \\ -  ##                          ";

}  // namespace

// Keep i within 1 to 14: it indexes sheet.score unchecked, and entry 0 is unused.
void printScoreLine(TextConsole& console, const RuleTables& rules, const CharacterSheet& sheet,
                    int i) {
    console.moveCursor(scoreLineRow(i), 1);
    static const ParsedPicture scorePicture(scoreLine);
    // Items go in field order, the name first; a score of 7 is right aligned as " 7".
    UsingFormat::print(console, scorePicture,
                       {rules.characteristicName(i), static_cast<std::int32_t>(sheet.score[i])});
}

}  // namespace kalvix
