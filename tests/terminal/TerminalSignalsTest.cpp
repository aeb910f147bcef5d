#include <gtest/gtest.h>
#include <poll.h>

#include <array>
#include <csignal>
#include <optional>

#include "console/Terminal.h"
#include "terminal/TerminalSignals.h"

namespace kalvix {
namespace {

bool woken(const TerminalSignals& signals) {
    std::array<pollfd, 1> fds{{{signals.wakeFd(), POLLIN, 0}}};
    return poll(fds.data(), fds.size(), 0) > 0;
}

TEST(TerminalSignalsTest, AnEndingSignalStaysPendingAndEndsEveryWait) {
    TerminalSignals signals;
    EXPECT_EQ(pendingEndSignal(), 0);
    EXPECT_NO_THROW(endOnPendingSignal());
    raise(SIGTERM);
    // The first one decides; it is not taken away by take().
    raise(SIGINT);
    EXPECT_TRUE(woken(signals));
    signals.take();
    EXPECT_FALSE(woken(signals));
    EXPECT_EQ(pendingEndSignal(), SIGTERM);
    for (int wait = 0; wait < 2; ++wait) {
        try {
            endOnPendingSignal();
            ADD_FAILURE() << "no end on a pending SIGTERM";
        } catch (const TerminalClosed& closed) {
            EXPECT_EQ(closed.exitStatus(), 128 + SIGTERM);
        }
    }
}

TEST(TerminalSignalsTest, ResizeSuspendAndResumeAreTakenOnce) {
    TerminalSignals signals;
    raise(SIGWINCH);
    raise(SIGCONT);
    const PendingSignals first = signals.take();
    EXPECT_TRUE(first.resize);
    EXPECT_TRUE(first.resume);
    EXPECT_FALSE(first.suspend);
    const PendingSignals second = signals.take();
    EXPECT_FALSE(second.resize || second.resume || second.suspend);
    raise(SIGTSTP);
    EXPECT_TRUE(signals.take().suspend);
    EXPECT_EQ(pendingEndSignal(), 0);
}

TEST(TerminalSignalsTest, IgnoredSignalsStayIgnoredAndHandlersComeBack) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction before {};
    sigaction(SIGUSR1, &ignore, &before);
    struct sigaction termBefore {};
    sigaction(SIGTERM, nullptr, &termBefore);
    {
        TerminalSignals signals;
        raise(SIGUSR1);
        EXPECT_EQ(pendingEndSignal(), 0);
        struct sigaction during {};
        sigaction(SIGTERM, nullptr, &during);
        EXPECT_NE(during.sa_handler, termBefore.sa_handler);
    }
    struct sigaction after {};
    sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, termBefore.sa_handler);
    sigaction(SIGUSR1, &before, nullptr);
}

}  // namespace
}  // namespace kalvix
