/*
 * Checks how bytes from a terminal become keys and how a lost terminal is noticed. Each test gets
 * a fresh pipe: it writes to one end with send() or closes that end with hangUp(), and the
 * TerminalInput under test reads from the other.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <string>

#include "console/Terminal.h"
#include "keys/KeyCodes.h"
#include "terminal/TerminalInput.h"

namespace kalvix {
namespace {

// A pipe stands for the terminal: the test writes what the terminal sends.
class TerminalInputTest : public testing::Test {
  protected:
    // Non-blocking, so that reading the empty pipe returns at once instead of hanging the test.
    void SetUp() override { ASSERT_EQ(pipe2(ends_.data(), O_NONBLOCK | O_CLOEXEC), 0); }
    void TearDown() override {
        ::close(ends_[0]);
        if (ends_[1] >= 0) {
            ::close(ends_[1]);
        }
    }
    void send(const std::string& bytes) {
        ASSERT_EQ(::write(ends_[1], bytes.data(), bytes.size()),
                  static_cast<ssize_t>(bytes.size()));
    }
    void hangUp() {
        ::close(ends_[1]);
        // Marks the end as closed, so that TearDown does not close the number a second time.
        ends_[1] = -1;
    }
    int terminal() const { return ends_[0]; }

  private:
    std::array<int, 2> ends_{-1, -1};
};

TEST_F(TerminalInputTest, BytesBecomeKeysAndALoneEscapeEndsWithItsDelay) {
    // No delay at all, so that the test needs no clock.
    TerminalInput input(terminal(), 0);
    EXPECT_FALSE(input.keyWaiting());
    // No escape is waiting to be settled, so there is no limit on the wait.
    EXPECT_EQ(input.waitLimitMs(), -1);
    // Three keys in one write: a letter, the sequence for the up arrow, and an escape that nothing
    // follows.
    send("a\x1b[A\x1b");
    EXPECT_TRUE(input.keyWaiting());
    input.readWaiting();
    EXPECT_EQ(input.keys().takeKey(), "a");
    EXPECT_EQ(input.keys().takeKey(), keys::up);
    EXPECT_FALSE(input.keys().hasKey());
    // The last escape could still begin a sequence, so it is held back and not yet a key. The
    // limit is the delay given above, 0, and settle() then turns it into a key.
    EXPECT_EQ(input.waitLimitMs(), 0);
    input.settle();
    EXPECT_EQ(input.keys().takeKey(), keys::escape);
    EXPECT_EQ(input.waitLimitMs(), -1);
}

TEST_F(TerminalInputTest, ATerminalThatReportsItsEndThreeTimesIsLost) {
    TerminalInput input(terminal(), 25);
    // Nothing to read is not an end.
    for (int i = 0; i < 10; ++i) {
        // An empty pipe with its writer still open fails the read, while a closed writer gives
        // zero bytes. Ten rounds are well past the three that count as a loss.
        EXPECT_NO_THROW(input.read());
    }
    hangUp();
    EXPECT_NO_THROW(input.read());
    EXPECT_NO_THROW(input.read());
    try {
        input.read();
        ADD_FAILURE() << "a terminal that reported its end three times was not lost";
    } catch (const TerminalClosed& closed) {
        // 128 + 1, the number of SIGHUP, as a shell reports a program ended by a hang-up.
        EXPECT_EQ(closed.exitStatus(), 129);
    }
}

}  // namespace
}  // namespace kalvix
