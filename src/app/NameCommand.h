#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "record/RunRecord.h"

namespace kalvix {

// --name SHEET NAME: gives the kept JSON sheet SHEET (or the one beside the
// text sheet SHEET) the name NAME, or takes its name away when NAME is
// empty. The name is checked as every name is (characterNameProblem), the
// sheet by its replay, which must arrive at the file's rows and values; the
// file is then written anew from that replay with the name, and replaces
// the old one at once, whole or not at all. The text sheet, the screen, is
// left as it is. Says on `err` what became of it; returns the exit status.
int nameSheet(const std::string& sheet, const std::string& name, std::ostream& err);

// The JSON sheet of a checked character (its own record) with the name
// `name` (checked; empty for none), as --name and the page's name field
// write it: anew from the replay of the record.
std::string namedSheetJson(const RunRecord& character, std::string_view name);

}  // namespace kalvix
