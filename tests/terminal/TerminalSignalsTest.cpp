#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>

#include <array>
#include <csignal>
#include <cstdlib>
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

int recordedByOwnHandler = 0;
void ownHandler(int signal) {
    recordedByOwnHandler = signal;
}

TEST(TerminalSignalsTest, IgnoredSignalsStayIgnoredAndHandlersComeBack) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction before {};
    sigaction(SIGUSR1, &ignore, &before);
    struct sigaction own {};
    own.sa_handler = ownHandler;
    sigemptyset(&own.sa_mask);
    struct sigaction termBefore {};
    sigaction(SIGTERM, &own, &termBefore);
    {
        TerminalSignals signals;
        raise(SIGUSR1);
        EXPECT_EQ(pendingEndSignal(), 0);
        raise(SIGTERM);
        EXPECT_EQ(pendingEndSignal(), SIGTERM);
        EXPECT_EQ(recordedByOwnHandler, 0);
    }
    struct sigaction after {};
    sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, &ownHandler);
    raise(SIGTERM);
    EXPECT_EQ(recordedByOwnHandler, SIGTERM);
    sigaction(SIGTERM, &termBefore, nullptr);
    sigaction(SIGUSR1, &before, nullptr);
}

// After the end, a signal that had its default acts as the default does,
// whether a second owner came and went or not; one whose default is to be
// ignored stays harmless.
TEST(TerminalSignalsDeathTest, AfterTheEndASignalActsAsItsDefault) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto endThenRaise = [](int signal, int owners) {
        for (int owner = 0; owner < owners; ++owner) {
            TerminalSignals signals;
        }
        raise(signal);
        std::_Exit(0);
    };
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGUSR2}) {
        SCOPED_TRACE(signal);
        EXPECT_EXIT(endThenRaise(signal, 1), testing::KilledBySignal(signal), "");
        EXPECT_EXIT(endThenRaise(signal, 2), testing::KilledBySignal(signal), "");
    }
    EXPECT_EXIT(endThenRaise(SIGWINCH, 1), testing::ExitedWithCode(0), "");
    const auto secondOwnerCatches = [] {
        { TerminalSignals first; }
        TerminalSignals second;
        raise(SIGTERM);
        std::_Exit(pendingEndSignal() == SIGTERM ? 3 : 4);
    };
    EXPECT_EXIT(secondOwnerCatches(), testing::ExitedWithCode(3), "");
}

TEST(TerminalSignalsDeathTest, AfterTheEndAFaultSignalActsAsItsDefault) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto endThenRaise = [] {
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        { FaultRestore restore(-1, termios{}, ""); }
        raise(SIGABRT);
        std::_Exit(0);
    };
    EXPECT_EXIT(endThenRaise(), testing::KilledBySignal(SIGABRT), "");
}

}  // namespace
}  // namespace kalvix
