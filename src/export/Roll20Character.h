#pragma once

#include "json/JsonWriter.h"
#include "rules/RuleTables.h"
#include "sheetfile/FinishedCharacter.h"

namespace kalvix {

// The character as the character file of the widely used Roll20 browser
// extension, schema_version 2 (docs/exports.md,
// docs/roll20-character.schema.json): name, bio (the sheet as HTML), gmnotes
// (the share code and how to check it), every value as an attribute
// {name, current, max, id}, no abilities.
void writeRoll20Character(JsonWriter& json, const FinishedCharacter& character,
                          const RuleTables& rules);

}  // namespace kalvix
