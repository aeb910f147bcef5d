#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "driver/Driver.h"

namespace kalvix {

// The key for one input byte: most bytes pick a key from the small alphabet
// the prompts accept (so that runs get deep into the program), the rest
// become arbitrary characters or unknown extended keys.
std::string keyForByte(std::uint8_t byte);

struct CheckedRun {
    RunResult result;
    int keysRead = 0;
    // Broken invariants, each with the number of keys read when it was seen.
    std::vector<std::string> violations;
};

// Runs the whole program over a scripted terminal fed with the keys of
// `bytes`, on a clock that starts at `clockStart` hundredths after midnight,
// and checks at every wait for a key (and at the end):
// - row 25 and the last cell of row 24 were never written, nothing scrolled;
// - bonusPool and every bonus are never negative;
// - from the birth-planet stage on, every score lies in 1..19;
// - the run ends only by running out of keys or with exit status 0.
CheckedRun runChecked(std::span<const std::uint8_t> bytes, long clockStart);

}  // namespace kalvix
