// The signal handlers of the real terminal and everything they touch: the
// flags they set, the pipe that wakes the wait, and what the fault handler
// sends to give the terminal back. Nothing here may be touched by a handler
// unless it is a std::sig_atomic_t or is filled before the handler can run.
#include "terminal/TerminalSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include "console/Terminal.h"
#include "terminal/SignalEnd.h"

namespace kalvix {

namespace {

constexpr int signalStatusBase = 128;

// Set by the handler, taken by the owner's loop.
volatile std::sig_atomic_t endSignal = 0;
volatile std::sig_atomic_t resizePending = 0;
volatile std::sig_atomic_t suspendPending = 0;
volatile std::sig_atomic_t resumePending = 0;
// The write end of the wake pipe; -1 while no TerminalSignals is installed.
volatile std::sig_atomic_t wakeWriteFd = -1;
// Set before the handler writes to the wake pipe: the pipe is read only when
// something may be in it.
volatile std::sig_atomic_t wakeBytes = 0;
// 1 while a TerminalSignals is installed.
volatile std::sig_atomic_t signalsOwned = 0;
// What each caught signal's disposition was before the program first caught
// it, filled before the handler can run.
std::array<struct sigaction, NSIG> dispositionBefore{};

// Puts back the disposition from before the program caught `signal`.
void putBack(int signal) {
    sigaction(signal, &dispositionBefore[signal], nullptr);
}

void recordSignal(int signal) {
    const int savedErrno = errno;
    if (signalsOwned == 0) {
        // Left standing after the end on a signal that had its default: put
        // the default back, and the signal raised again takes its course as
        // soon as this returns (it is blocked until then).
        putBack(signal);
        raise(signal);
        errno = savedErrno;
        return;
    }
    switch (signal) {
        case SIGWINCH:
            resizePending = 1;
            break;
        case SIGTSTP:
            suspendPending = 1;
            break;
        case SIGCONT:
            resumePending = 1;
            break;
        default:
            if (endSignal == 0) {
                endSignal = signal;
            }
    }
    const char byte = 0;
    wakeBytes = 1;
    if (wakeWriteFd >= 0 && write(wakeWriteFd, &byte, 1) < 0) {
        // The pipe is full: the wait is woken already.
    }
    errno = savedErrno;
}

// Every signal that may be caught and whose default ends the process, with
// Ctrl-C, Ctrl-\ and a hang-up among them. SIGXFSZ is not among them: the
// program ignores it, so that a write past the size limit fails instead.
std::vector<int> endSignals() {
    std::vector<int> signals = {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGUSR1,
                                SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGIO,
                                SIGSYS,  SIGPIPE, SIGXCPU,   SIGPWR,  SIGSTKFLT};
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) {
        signals.push_back(signal);
    }
    return signals;
}

bool takeFlag(volatile std::sig_atomic_t& flag) {
    if (flag == 0) {
        return false;
    }
    flag = 0;
    return true;
}

// ---- faults ----------------------------------------------------------------

constexpr std::array<int, 6> faultSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP};
// CAN first: it ends whatever sequence the terminal was cut off in.
constexpr char cancelByte = 0x18;

// Filled before emergencyFd is set; emergencyLength is 0 while the bytes change.
volatile std::sig_atomic_t emergencyFd = -1;
termios emergencyModes{};
std::array<char, 256> emergencyBytes{};
volatile std::sig_atomic_t emergencyLength = 0;
std::array<struct sigaction, NSIG> faultPrevious{};
// 1 while a FaultRestore is installed.
volatile std::sig_atomic_t faultOwned = 0;

void restoreInEmergency(int signal, siginfo_t* info, void*) {
    const int savedErrno = errno;
    if (faultOwned == 0) {
        // Left standing after the end on a signal that had its default: the
        // default comes back, a fault happens again under it on return and a
        // signal sent is raised again.
        sigaction(signal, &faultPrevious[signal], nullptr);
        if (info != nullptr && info->si_code <= 0) {
            raise(signal);
        }
        errno = savedErrno;
        return;
    }
    const int fd = emergencyFd;
    if (fd >= 0) {
        emergencyFd = -1;
        tcsetattr(fd, TCSANOW, &emergencyModes);
        // The terminal is non-blocking: a frozen one cannot hold this.
        if (write(fd, emergencyBytes.data(), static_cast<std::size_t>(emergencyLength)) < 0) {
        }
    }
    if (info != nullptr && info->si_code <= 0) {
        // Sent by kill or raise (abort() among them): ends the program by
        // it, without a core file of a program that did not fail.
        endBySignal(signal);
    } else {
        // A real fault happens again on return, now with the handler the
        // program had before.
        sigaction(signal, &faultPrevious[signal], nullptr);
    }
    errno = savedErrno;
}

}  // namespace

TerminalSignals::TerminalSignals() {
    if (pipe2(wakePipe_.data(), O_NONBLOCK | O_CLOEXEC) != 0) {
        throw std::runtime_error(std::string("cannot set up signal handling: ") +
                                 std::strerror(errno));
    }
    endSignal = 0;
    resizePending = 0;
    suspendPending = 0;
    resumePending = 0;
    wakeBytes = 0;
    wakeWriteFd = wakePipe_[1];

    struct sigaction action {};
    action.sa_handler = recordSignal;
    sigemptyset(&action.sa_mask);
    // Restarting keeps curses' writes whole; the wait (poll) is woken anyway.
    action.sa_flags = SA_RESTART;

    std::vector<int> signals = endSignals();
    signals.insert(signals.end(), {SIGTSTP, SIGCONT, SIGWINCH});
    // Each handler is set with one call that also tells what was there; a
    // signal that comes meanwhile waits, blocked, until each is as it should
    // be, so that one that was ignored is not caught for a moment.
    sigset_t all;
    sigset_t mask;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &mask);
    for (int signal : signals) {
        // Installed before curses starts, so that curses keeps its own
        // handlers out of the way.
        struct sigaction previous {};
        sigaction(signal, &action, &previous);
        if ((previous.sa_flags & SA_SIGINFO) == 0 && previous.sa_handler == recordSignal) {
            // Still standing from an earlier owner, with what was before it.
        } else if (previous.sa_handler == SIG_IGN && signal != SIGWINCH && signal != SIGCONT) {
            sigaction(signal, &previous, nullptr);
            continue;
        } else {
            dispositionBefore[signal] = previous;
        }
        changed_.push_back(signal);
    }
    signalsOwned = 1;
    sigprocmask(SIG_SETMASK, &mask, nullptr);
}

TerminalSignals::~TerminalSignals() {
    signalsOwned = 0;
    // A handler of the process's own, or an ignored signal, comes back now.
    // A signal that had its default keeps the handler, which puts the default
    // back when the signal comes and lets it act as the default would: about
    // fifty system calls fewer at every end, for the same outcome.
    for (auto it = changed_.rbegin(); it != changed_.rend(); ++it) {
        if (dispositionBefore[*it].sa_handler != SIG_DFL ||
            (dispositionBefore[*it].sa_flags & SA_SIGINFO) != 0) {
            putBack(*it);
        }
    }
    wakeWriteFd = -1;
    ::close(wakePipe_[0]);
    ::close(wakePipe_[1]);
}

PendingSignals TerminalSignals::take() {
    if (wakeBytes != 0) {
        // Cleared first: a byte written after it is read now or sets it again.
        wakeBytes = 0;
        std::array<char, 64> drain{};
        while (read(wakePipe_[0], drain.data(), drain.size()) > 0) {
        }
    }
    PendingSignals pending;
    pending.suspend = takeFlag(suspendPending);
    pending.resume = takeFlag(resumePending);
    pending.resize = takeFlag(resizePending);
    return pending;
}

void TerminalSignals::stopHere() {
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    struct sigaction ours {};
    sigaction(SIGTSTP, &standard, &ours);
    // Stops here until continued.
    raise(SIGTSTP);
    sigaction(SIGTSTP, &ours, nullptr);
    resumePending = 0;
}

int pendingEndSignal() {
    return endSignal;
}

void endOnPendingSignal() {
    if (const int signal = pendingEndSignal(); signal != 0) {
        throw TerminalClosed(std::string("stopped by signal ") + strsignal(signal),
                             signalStatusBase + signal);
    }
}

FaultRestore::FaultRestore(int fd, const termios& modes, std::string_view leaveBytes) {
    setLeaveBytes(leaveBytes);
    emergencyModes = modes;
    emergencyFd = fd;
    struct sigaction action {};
    action.sa_sigaction = restoreInEmergency;
    sigemptyset(&action.sa_mask);
    // On the sanitizers' alternate stack where there is one.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    faultOwned = 1;
    for (int signal : faultSignals) {
        struct sigaction previous {};
        sigaction(signal, nullptr, &previous);
        if ((previous.sa_flags & SA_SIGINFO) != 0 && previous.sa_sigaction == restoreInEmergency) {
            // Still standing from an earlier one, with what was before it.
            continue;
        }
        faultPrevious[signal] = previous;
        sigaction(signal, &action, nullptr);
    }
}

FaultRestore::~FaultRestore() {
    faultOwned = 0;
    emergencyFd = -1;
    // As for the terminal's signals: only a handler that was there before (a
    // sanitizer's) comes back now; the defaults come back when their signal
    // does.
    for (auto it = faultSignals.rbegin(); it != faultSignals.rend(); ++it) {
        if (faultPrevious[*it].sa_handler != SIG_DFL ||
            (faultPrevious[*it].sa_flags & SA_SIGINFO) != 0) {
            sigaction(*it, &faultPrevious[*it], nullptr);
        }
    }
}

void FaultRestore::setLeaveBytes(std::string_view leaveBytes) {
    // A fault meanwhile sends nothing rather than half of it.
    emergencyLength = 0;
    const std::size_t length = std::min(leaveBytes.size() + 1, emergencyBytes.size());
    emergencyBytes[0] = cancelByte;
    std::copy_n(leaveBytes.begin(), length - 1, emergencyBytes.begin() + 1);
    emergencyLength = static_cast<std::sig_atomic_t>(length);
}

}  // namespace kalvix
