#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "console/Terminal.h"

namespace kalvix {

// There is no terminal to run on: the process has no controlling terminal,
// or the terminal database does not know its type.
class NoTerminal : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// What the terminal shows once the program has given it back.
enum class LeaveScreen {
    Cleared,  // a clean terminal
    Kept,     // the last screen the program showed
};

// The real terminal: the controlling terminal (/dev/tty, so that standard
// input and output stay free), driven through ncursesw.
//
// Only one may exist at a time: it takes over the process's terminal and its
// SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT and SIGWINCH handling.
// The signal handlers only record the signal; the next wait for a key acts
// on it. A stop signal ends the wait with TerminalClosed (status 128 plus the
// signal number), a hang-up or a terminal that no longer reads with
// TerminalClosed (status 129). A window below 80x24 shows a notice instead of
// the screen until it is large enough again; keys typed meanwhile are dropped.
class CursesTerminal : public Terminal {
  public:
    // Takes over the terminal; throws NoTerminal, having drawn nothing.
    CursesTerminal();
    // Gives the terminal back as a clean terminal unless close() did already.
    ~CursesTerminal() override;
    CursesTerminal(const CursesTerminal&) = delete;
    CursesTerminal& operator=(const CursesTerminal&) = delete;

    void present(const Screen& screen) override;
    std::string waitKey() override;
    std::string pollKey() override;
    bool keyWaiting() override;
    void beep() override;
    // Ends the run (TerminalClosed) when a stop signal has come.
    void checkStop() override;

    // Restores the terminal's modes, signal handling and screen; keys typed
    // but not read are discarded so that they do not reach the shell.
    void close(LeaveScreen leave);

  private:
    class Session;
    std::unique_ptr<Session> session_;
};

}  // namespace kalvix
