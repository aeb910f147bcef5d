#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "files/Environment.h"
#include "files/LocalDateTime.h"
#include "record/GameSession.h"

namespace kalvix {

// Plays one game as set up: sets up the terminal, plays, and restores the
// terminal before it returns the game's exit status.
using PlayGame = std::function<int(const GameSetup&)>;

// What the program around the game takes from the system it runs on.
struct Host {
    PlayGame play;
    // Whether there is a controlling terminal to play on.
    std::function<bool()> hasTerminal;
    Environment environment;
    std::function<LocalDateTime()> now;
    // A start state for independent dice (below Dice::modulus), from the
    // system's random source.
    std::function<std::uint32_t()> randomState;
    // A batch's seed when none is given, from the same source.
    std::function<std::uint64_t()> randomSeed;
    // Whether standard error is a terminal, where a batch shows its progress,
    // and whether standard output is one (where the characters streaming in
    // are progress enough, and a line drawn over would break them up).
    std::function<bool()> errorIsTerminal;
    std::function<bool()> outputIsTerminal;
};

// The host of a real run: the given game, the process's environment, the
// local time and the system's random source.
Host systemHost(PlayGame play, std::function<bool()> hasTerminal);

// The program around the game: reads the command line and answers --help,
// --version and a bad command line, print file or replay file without
// playing; otherwise plays (or, for a replay without a terminal, replays
// without drawing), then, the terminal restored, writes the sheet for
// "--print-to -", names the kept sheets and reports a sheet that could not be
// written. Returns the exit status: that of the game, or printFailedStatus
// when the game ended normally but a sheet was lost.
int runApplication(const std::vector<std::string>& arguments, const Host& host, std::ostream& out,
                   std::ostream& err);

}  // namespace kalvix
