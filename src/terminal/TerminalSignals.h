#pragma once

#include <termios.h>

#include <array>
#include <csignal>
#include <string_view>
#include <utility>
#include <vector>

namespace kalvix {

// What the terminal's signals asked for since they were last taken.
struct PendingSignals {
    bool suspend = false;  // SIGTSTP: stop, giving the terminal back meanwhile
    bool resume = false;   // SIGCONT: continued after a stop the program did not make
    bool resize = false;   // SIGWINCH: the window has a new size
};

// The process's signals while the program owns the terminal. A handler only
// records what came and writes a byte to a pipe, so that a wait in poll()
// that began just before the signal still wakes; the owner acts on it in its
// own loop, where every call is allowed.
//
// Caught: every signal whose default ends the process and that may be caught
// (Ctrl-C, Ctrl-\, a hang-up, SIGTERM among them), and SIGTSTP, SIGCONT and
// SIGWINCH. A signal the program was started with ignored stays ignored
// (nohup, a shell without job control). Only one may exist at a time.
class TerminalSignals {
  public:
    // Installs the handlers; throws std::runtime_error when it cannot.
    TerminalSignals();
    // Puts back at once the handlers that were there before and the signals
    // that were ignored. A signal that had its default keeps the handler,
    // which puts the default back when the signal comes and raises it again,
    // so that it acts as the default would.
    ~TerminalSignals();
    TerminalSignals(const TerminalSignals&) = delete;
    TerminalSignals& operator=(const TerminalSignals&) = delete;

    // Readable when a signal has come; for the owner's poll().
    int wakeFd() const { return wakePipe_[0]; }
    // What came since the last call (an ending signal stays pending: see
    // pendingEndSignal()).
    PendingSignals take();

    // Stops the process as SIGTSTP's own action would, until it is continued.
    // The SIGCONT that continues it is not reported by take().
    void stopHere();

  private:
    std::array<int, 2> wakePipe_{-1, -1};
    // The signals whose handler is the program's while this stands.
    std::vector<int> changed_;
};

// The first ending signal caught while a TerminalSignals was installed, or
// 0. Reads one flag, so it is cheap enough to ask between any two steps of
// the program, such as the keys of a replay that never waits on the terminal.
int pendingEndSignal();

// Throws TerminalClosed (exit status 128 plus the signal's number) when an
// ending signal is pending; returns otherwise. Every wait on the terminal
// asks this first.
void endOnPendingSignal();

// Gives the terminal back when the program itself faults (SIGSEGV, SIGBUS,
// SIGFPE, SIGILL, SIGABRT, SIGTRAP). That handler cannot return to the
// program, so it restores the terminal on the spot with calls that are safe
// in a signal handler, and then lets the signal take its course: a fault
// happens again under the handler that was there before (a sanitizer's
// report, or a core file); a fault signal sent by kill or raise (abort()
// among them) ends the process by that signal, without a core file.
class FaultRestore {
  public:
    // `fd` is the terminal, `modes` the modes to put back, `leaveBytes` the
    // sequences that give the terminal's screen back.
    FaultRestore(int fd, const termios& modes, std::string_view leaveBytes);
    ~FaultRestore();
    FaultRestore(const FaultRestore&) = delete;
    FaultRestore& operator=(const FaultRestore&) = delete;

    // What the terminal is sent, from now on, to give its screen back.
    void setLeaveBytes(std::string_view leaveBytes);
};

}  // namespace kalvix
