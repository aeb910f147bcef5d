#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "console/Screen.h"

namespace kalvix {

// Called with the screen each time the finished sheet stands prepared.
using SheetPreparedHook = std::function<void(const Screen&)>;

// Plays one game: sets up the terminal, runs the program with the hook, and
// restores the terminal before it returns the game's exit status.
using PlayGame = std::function<int(const SheetPreparedHook&)>;

// The program around the game: reads the command line and answers --help,
// --version and a bad command line or print file without playing; otherwise
// plays, then (the terminal restored) writes the sheet for "--print-to -" and
// reports a sheet that could not be written. Returns the exit status: that
// of the game, or printFailedStatus when the game ended normally but a sheet
// was lost.
int runApplication(const std::vector<std::string>& arguments, const PlayGame& play,
                   std::ostream& out, std::ostream& err);

}  // namespace kalvix
