#pragma once

#include <atomic>

namespace kalvix {

// While one lives, SIGINT, SIGTERM and SIGHUP only raise a flag, so that a
// long piece of work can stop where it stands whole (a batch ends after its
// last whole line) and the program then end by the signal. The handlers it
// replaced come back when it is destroyed; signals the program was started
// with ignored stay ignored. One at a time.
class StopSignals {
  public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    const std::atomic<bool>& raised() const;
    // The signal that raised it; 0 for none.
    int signal() const;
};

}  // namespace kalvix
