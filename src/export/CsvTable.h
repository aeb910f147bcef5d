#pragma once

#include <string>
#include <string_view>

#include "driver/CharacterSheet.h"
#include "rules/RuleTables.h"
#include "sheetfile/FinishedCharacter.h"

namespace kalvix {

// The table of characters (RFC 4180) that a batch writes as CSV and that
// the export of kept characters writes too: a header row, then a row a
// character, each ending in CR LF.

// The header row. With `identified`, three more columns end it: the
// character's name, its share code and its id.
void appendCsvHeader(std::string& out, const RuleTables& rules, bool identified);

// A character's row, from the class as its sheet shows it and its values.
void appendCsvRow(std::string& out, std::string_view className, const CharacterSheet& sheet,
                  const RuleTables& rules);
// The same with the three columns of an identified table.
void appendCsvRow(std::string& out, const FinishedCharacter& character, const RuleTables& rules);

// A CSV field: as it is, or quoted with its quotes doubled when it holds a
// comma, a quote or a line end.
void appendCsvField(std::string& out, std::string_view text);

}  // namespace kalvix
