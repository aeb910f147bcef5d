#pragma once

#include <chrono>

#include "keys/KeyDecoder.h"

namespace kalvix {

// The way in from the terminal: its bytes as they come, decoded into key
// texts by `keys()`. A started escape sequence ends once the escape delay has
// passed without a further byte (a lone ESC is then the ESC key). A terminal
// that reports end of input or an error three times in a row, without a byte
// in between, is gone.
class TerminalInput {
  public:
    using Clock = std::chrono::steady_clock;

    // `fd` is the terminal, non-blocking or not.
    TerminalInput(int fd, int escapeDelayMs) : fd_(fd), escapeDelayMs_(escapeDelayMs) {}

    // Reads once what the terminal has. Throws TerminalClosed (status 129,
    // as for a hang-up) when the terminal is gone.
    void read();
    // Reads what the terminal has if it has anything, without waiting.
    void readWaiting();
    // Ends a started escape sequence whose delay has passed.
    void settle();
    // How long a wait for input may last before settle() has work to do:
    // -1 (no limit) when no sequence is started.
    int waitLimitMs() const;
    // A key has come that nobody has taken: decoded, or bytes not yet read.
    bool keyWaiting() const;

    KeyDecoder& keys() { return decoder_; }

  private:
    int fd_;
    int escapeDelayMs_;
    KeyDecoder decoder_;
    Clock::time_point lastInput_{};
    int readFailures_ = 0;
};

}  // namespace kalvix
