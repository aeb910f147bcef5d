#pragma once

#include <ostream>

#include "app/Application.h"
#include "app/Options.h"

namespace kalvix {

// Status of a batch whose race filter could not be met.
inline constexpr int filterNotMetStatus = 1;

// Makes the batch of --generate as the command line asks, with its seed from
// the host's random source when none is given, and writes it to `out` (or to
// the file of --output, which appears only when the batch is whole), with
// its progress on `err` when that is a terminal. Returns the exit status:
// 0; filterNotMetStatus or printFailedStatus with one line on `err`; 128 + n
// when signal n stopped it, every line written whole.
int runGenerate(const CommandLine& line, const Host& host, std::ostream& out, std::ostream& err);

}  // namespace kalvix
