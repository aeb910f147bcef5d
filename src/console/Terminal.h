#pragma once

#include <stdexcept>
#include <string>

#include "console/Screen.h"

namespace kalvix {

// Thrown by a Terminal when no more keys can ever arrive: the real terminal
// was lost or the process was told to stop, or a test script ran out of keys.
// The driver turns it into the end of the run with the given exit status.
class TerminalClosed : public std::runtime_error {
  public:
    TerminalClosed(const std::string& why, int exitStatus)
        : std::runtime_error(why), exitStatus_(exitStatus) {}
    int exitStatus() const { return exitStatus_; }

  private:
    int exitStatus_;
};

// Where the screen model meets the outside world. A key text is one
// character, or a zero character followed by the PC scan code of an extended
// key (cursor up is "\0H", i.e. zero then 72).
class Terminal {
  public:
    virtual ~Terminal() = default;

    // Shows the screen; the console calls it before every wait for a key.
    virtual void present(const Screen& screen) = 0;
    // Blocks until a key arrives and returns its whole key text; never empty.
    virtual std::string waitKey() = 0;
    // Returns at once: the next key text, or an empty text when none waits.
    virtual std::string pollKey() = 0;
    virtual void beep() = 0;
};

}  // namespace kalvix
