#pragma once

#include <functional>

#include "console/Screen.h"

namespace kalvix {

// Runs the program on the controlling terminal with dice seeded from the
// system clock, gives the terminal back as the run's ending asks and returns
// the exit status. Without a terminal it says so on standard error and
// returns a non-zero status, having drawn nothing.
int runOnTerminal(const std::function<void(const Screen&)>& sheetPrepared = {});

}  // namespace kalvix
