#pragma once

#include <ostream>

#include "app/Options.h"

namespace kalvix {

// --export FORMAT SOURCE...: the characters of the SOURCEs (loadCharacters),
// each checked by its replay, in the format as one file, to `out` or to the
// file of --output, which appears only once it is whole. Nothing is written
// when a SOURCE cannot be used: one line on `err` says which and why.
// Returns the exit status.
int runExport(const CommandLine& line, std::ostream& out, std::ostream& err);

}  // namespace kalvix
