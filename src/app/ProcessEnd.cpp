#include "app/ProcessEnd.h"

#include <sys/resource.h>

#include <csignal>

namespace kalvix {

namespace {

constexpr int signalStatusBase = 128;

}  // namespace

void ignoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

int endWithStatus(int status) {
    const int signal = status - signalStatusBase;
    if (signal <= 0 || signal >= NSIG) {
        return status;
    }
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) {
        return status;
    }
    // Everything is cleaned up already: a core file would only show that.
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
    // A signal whose default is to be ignored (none of those the run ends on).
    return status;
}

}  // namespace kalvix
