#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "support/CheckedRun.h"

namespace kalvix {
namespace {

// A fixed set of random key streams through the whole program: the same
// checks as the fuzz target, on every change.
TEST(SoakTest, RandomKeyStreamsKeepEveryInvariant) {
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> length(1, 400);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<long> start(0, 8639999);
    int finished = 0;
    int sheetsReached = 0;
    for (int stream = 0; stream < 3000; ++stream) {
        std::vector<std::uint8_t> bytes(length(random));
        for (auto& b : bytes) {
            b = static_cast<std::uint8_t>(byte(random));
        }
        const CheckedRun run = runChecked(bytes, start(random));
        ASSERT_TRUE(run.violations.empty())
            << "stream " << stream << ": " << run.violations.front();
        if (run.result.ending != Ending::TerminalLost) {
            ++finished;
        }
        if (run.deepest == StageId::ClosingPrompts) {
            ++sheetsReached;
        }
    }
    // Most streams end by running out of keys; some must reach an end.
    EXPECT_GT(finished, 0);
    // The key alphabet has to carry many runs through to the finished sheet.
    EXPECT_GT(sheetsReached, 300);
}

}  // namespace
}  // namespace kalvix
