#pragma once

#include <sys/resource.h>

#include <csignal>

namespace kalvix {

// Ends the process by `signal`'s default action, without a core file: the
// terminal is restored already and nothing failed that a core could show.
// Only calls that are safe in a signal handler, so the fault handler uses it
// too. Returns only for a signal whose default action is to be ignored.
inline void endBySignal(int signal) {
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    sigaction(signal, &standard, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
}

}  // namespace kalvix
