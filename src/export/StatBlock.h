#pragma once

#include <string>

#include "rules/RuleTables.h"
#include "sheetfile/FinishedCharacter.h"

namespace kalvix {

// The character as one paragraph of plain text on one line, for pasting
// into any tabletop's import box or chat: its name (or what it is), every
// score by name, the body, the factors, the skill points, the planet of
// birth, and its share code with the command that checks it and its id.
// Ends in a line feed.
void appendStatBlock(std::string& out, const FinishedCharacter& character,
                     const RuleTables& rules);

}  // namespace kalvix
