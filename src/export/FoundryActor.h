#pragma once

#include <string>

#include "json/JsonWriter.h"
#include "rules/RuleTables.h"
#include "sheetfile/FinishedCharacter.h"

namespace kalvix {

// The character as an actor document of Foundry Virtual Tabletop's game
// system "Simple Worldbuilding" (docs/exports.md, docs/foundry-actor.schema.json):
// its id, name and type "character"; every value in system.attributes, in
// groups (system.groups), as {value, label, dtype, group}; the sheet's rows
// with its share code in system.biography; the code and id in flags.kalvix.
void writeFoundryActor(JsonWriter& json, const FinishedCharacter& character,
                       const RuleTables& rules);

// The sheet, its name and the words that say how to check it, as HTML.
std::string characterBiography(const FinishedCharacter& character, const RuleTables& rules);

}  // namespace kalvix
