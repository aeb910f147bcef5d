#pragma once

#include "record/GameSession.h"

namespace kalvix {

// Runs the program on the controlling terminal with the system clock as the
// setup asks, gives the terminal back as the run's ending asks and returns
// the exit status. Without a terminal it says so on standard error and
// returns a non-zero status, having drawn nothing.
int runOnTerminal(const GameSetup& setup);

// Whether the process has a controlling terminal it can open.
bool hasControllingTerminal();

}  // namespace kalvix
