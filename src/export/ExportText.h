#pragma once

#include <string>
#include <string_view>

#include "rules/RuleTables.h"
#include "sheetfile/FinishedCharacter.h"

namespace kalvix {

// What the formats share in how they write a character down.

// The character's name, or for one without a name what it is: "Armsman,
// Human Female".
std::string shownCharacterName(const FinishedCharacter& character, const RuleTables& rules);

// "Armsman, Human Female".
std::string characterKind(const FinishedCharacter& character, const RuleTables& rules);

// A text as HTML shows it: &, <, >, " and ' written as references, so that
// nothing a name holds becomes markup.
void appendHtmlText(std::string& out, std::string_view text);

// The key a characteristic goes by in a tabletop's attributes: its name in
// lower case without what is no letter or digit ("gta", "mecha").
std::string characteristicKey(std::string_view name);

// The command a game master checks a character with.
std::string replayCommand(const FinishedCharacter& character);

}  // namespace kalvix
