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

void recordSignal(int signal) {
    const int savedErrno = errno;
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

void restoreInEmergency(int signal, siginfo_t* info, void*) {
    const int savedErrno = errno;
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
    wakeWriteFd = wakePipe_[1];

    struct sigaction action {};
    action.sa_handler = recordSignal;
    sigemptyset(&action.sa_mask);
    // Restarting keeps curses' writes whole; the wait (poll) is woken anyway.
    action.sa_flags = SA_RESTART;

    std::vector<int> signals = endSignals();
    signals.insert(signals.end(), {SIGTSTP, SIGCONT, SIGWINCH});
    for (int signal : signals) {
        struct sigaction previous {};
        sigaction(signal, nullptr, &previous);
        if (previous.sa_handler == SIG_IGN && signal != SIGWINCH && signal != SIGCONT) {
            continue;
        }
        // Installed before curses starts, so that curses keeps its own
        // handlers out of the way.
        sigaction(signal, &action, nullptr);
        previous_.emplace_back(signal, previous);
    }
}

TerminalSignals::~TerminalSignals() {
    for (auto it = previous_.rbegin(); it != previous_.rend(); ++it) {
        sigaction(it->first, &it->second, nullptr);
    }
    wakeWriteFd = -1;
    ::close(wakePipe_[0]);
    ::close(wakePipe_[1]);
}

PendingSignals TerminalSignals::take() {
    std::array<char, 64> drain{};
    while (read(wakePipe_[0], drain.data(), drain.size()) > 0) {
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
    for (int signal : faultSignals) {
        sigaction(signal, &action, &faultPrevious[signal]);
    }
}

FaultRestore::~FaultRestore() {
    for (auto it = faultSignals.rbegin(); it != faultSignals.rend(); ++it) {
        sigaction(*it, &faultPrevious[*it], nullptr);
    }
    emergencyFd = -1;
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
