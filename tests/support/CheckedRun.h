#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "driver/Driver.h"

namespace kalvix {

// The keys for an input byte stream. Most bytes are one key from the alphabet
// the prompts accept (class letters, SPACE, RETURN, BACKSPACE, ESCAPE, the
// adjustment keys, race digits, the gender, Tech and print letters, cursor
// keys), so that runs get deep into the program; the top bytes take the next
// byte as any character or as the scan code of any extended key.
std::vector<std::string> keysForBytes(std::span<const std::uint8_t> bytes);

struct CheckedRun {
    RunResult result;
    int keysRead = 0;
    // The furthest part of the program the run reached.
    StageId deepest = StageId::ClassChoice;
    // Broken invariants, each with the number of keys read when it was seen.
    std::vector<std::string> violations;
};

// Runs the whole program over a scripted terminal fed with the keys of
// `bytes`, on a clock that starts at `clockStart` hundredths after midnight,
// and checks at every wait for a key (and at the end):
// - row 25 and the last cell of row 24 were never written, nothing scrolled;
// - bonusPool and every bonus are never negative;
// - from the birth-planet stage on, every score lies in 1..19;
// - every wait names its prompt, and the prompt belongs to the part of the
//   run that waits;
// - the run ends with exit status 0, or is waiting for a key when the keys
//   run out; it never spins polling for keys that do not come.
CheckedRun runChecked(std::span<const std::uint8_t> bytes, long clockStart);

}  // namespace kalvix
