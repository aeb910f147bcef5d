/*
 * Turns the stopping signals into two process-wide atomics, which a StopSignals object resets and
 * arms on construction and lets its owner poll. They live at namespace scope because a C signal
 * handler receives nothing but the signal number.
 */
#include "app/StopSignals.h"

#include <array>
#include <csignal>

namespace kalvix {

namespace {

constexpr std::array<int, 3> stopping = {SIGINT, SIGTERM, SIGHUP};

std::atomic<bool> raisedFlag{false};
std::atomic<int> raisedBy{0};
std::array<void (*)(int), stopping.size()> previous{};

extern "C" void raiseStop(int signal) {
    // A later signal overwrites this number, so signal() names the latest one.
    raisedBy.store(signal, std::memory_order_relaxed);
    raisedFlag.store(true, std::memory_order_relaxed);
}

static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "the handler may only touch lock-free atomics");

}  // namespace

StopSignals::StopSignals() {
    raisedFlag = false;
    raisedBy = 0;
    for (std::size_t i = 0; i < stopping.size(); ++i) {
        previous[i] = std::signal(stopping[i], raiseStop);
        // std::signal reports the old handler only by replacing it, so an ignored signal is caught
        // for a moment and then set back.
        if (previous[i] == SIG_IGN) {
            std::signal(stopping[i], SIG_IGN);
        }
    }
}

StopSignals::~StopSignals() {
    for (std::size_t i = 0; i < stopping.size(); ++i) {
        // SIG_ERR marks a signal whose handler was not installed, so nothing is restored.
        if (previous[i] != SIG_ERR) {
            std::signal(stopping[i], previous[i]);
        }
    }
}

const std::atomic<bool>& StopSignals::raised() const {
    return raisedFlag;
}

int StopSignals::signal() const {
    return raisedBy.load(std::memory_order_relaxed);
}

}  // namespace kalvix
