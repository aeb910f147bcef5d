#pragma once

#include <ostream>

#include "app/Application.h"
#include "app/Options.h"

namespace kalvix {

// --compare: the characters of the command line's SOURCEs side by side on
// `out`, in colour when `out` is a terminal that has it. Returns the exit
// status: 0, or that of the first SOURCE refused, with its line on `err`.
int runCompare(const CommandLine& line, const Host& host, std::ostream& out, std::ostream& err);

// --roster: the characters of the SOURCEs as one PDF file at --output,
// which appears only whole. Returns the exit status as runCompare does.
int runRoster(const CommandLine& line, std::ostream& err);

}  // namespace kalvix
