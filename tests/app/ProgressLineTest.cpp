/*
 * Checks the progress line in two parts: the text made from count, total and elapsed time, and
 * when update and clear write it to a stream. Times are passed in, so nothing waits.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/ProgressLine.h"

namespace kalvix {
namespace {

using namespace std::chrono_literals;
using Clock = ProgressLine::Clock;

TEST(ProgressLineTest, TheLineHoldsBarCountRateAndTimeLeft) {
    EXPECT_EQ(ProgressLine::text(0, 100, 0ms), "[....................] 0 of 100");
    EXPECT_EQ(ProgressLine::text(25000, 100000, 2s),
              "[#####...............] 25000 of 100000, 12500/s, 6 s left");
    // The rate is 1000 / 10 = 100 a second, so the other 999000 take 9990 s, which is 2 h 46.5
    // min, cut to whole minutes.
    EXPECT_EQ(ProgressLine::text(1000, 1000000, 10s),
              "[....................] 1000 of 1000000, 100/s, 2 h 46 min left");
    EXPECT_EQ(ProgressLine::text(60, 100, 6s), "[############........] 60 of 100, 10/s, 4 s left");
}

// Quiet for the first second, then at most once a tenth of a second, and
// wiped at the end; a batch done within its first second shows nothing.
TEST(ProgressLineTest, DrawnOverAtMostTenTimesASecondAfterTheFirst) {
    std::ostringstream out;
    const Clock::time_point start{};
    ProgressLine line(out, start);
    line.update(10, 100, start + 500ms);
    EXPECT_EQ(out.str(), "");
    line.update(20, 100, start + 1s);
    EXPECT_EQ(out.str(), "\r[####................] 20 of 100, 20/s, 4 s left\x1b[K");
    line.update(21, 100, start + 1050ms);
    line.update(22, 100, start + 1099ms);
    // The search starts at 1 to pass over the carriage return of the first drawing; a second one
    // would mean another.
    EXPECT_EQ(out.str().find('\r', 1), std::string::npos) << "drawn again too soon";
    line.update(23, 100, start + 1100ms);
    EXPECT_NE(out.str().find("23 of 100"), std::string::npos);
    out.str("");
    line.clear();
    EXPECT_EQ(out.str(), "\r\x1b[K");

    std::ostringstream quick;
    ProgressLine short_(quick, start);
    short_.update(100, 100, start + 900ms);
    short_.clear();
    EXPECT_EQ(quick.str(), "");
}

}  // namespace
}  // namespace kalvix
