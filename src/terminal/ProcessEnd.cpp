#include "terminal/ProcessEnd.h"

#include <csignal>

#include "terminal/SignalEnd.h"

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
    endBySignal(signal);
    // A signal whose default is to be ignored (none of those the run ends on).
    return status;
}

}  // namespace kalvix
