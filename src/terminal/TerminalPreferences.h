#pragma once

namespace kalvix {

// What the player's environment asks of the real terminal.

// The escape delay in milliseconds for the value of ESCDELAY (null when it
// is unset): the time a lone ESC waits for the rest of a sequence before it
// counts as the ESC key. 25 unless ESCDELAY holds a whole number of 0 or
// more, which is taken up to 10 s.
int escapeDelayMs(const char* escDelay);

// The value of NO_COLOR (null when it is unset) asks for no colour: set and
// not empty, by the common convention.
bool colourRefused(const char* noColor);

}  // namespace kalvix
