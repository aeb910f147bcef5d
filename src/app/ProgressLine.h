#pragma once

#include <chrono>
#include <cstdint>
#include <ostream>

namespace kalvix {

// A batch's progress on a terminal, as one line that is drawn over: a bar,
// the count, the rate and the time left. Nothing is shown in a batch's first
// second, the line is drawn at most ten times a second, and clear() wipes it.
class ProgressLine {
  public:
    using Clock = std::chrono::steady_clock;

    explicit ProgressLine(std::ostream& out, Clock::time_point start = Clock::now())
        : out_(out), start_(start) {}

    void update(std::int64_t made, std::int64_t count, Clock::time_point now = Clock::now());
    void clear();

    // The line's text for a batch `elapsed` into it, without the carriage
    // return and erasing around it.
    static std::string text(std::int64_t made, std::int64_t count, Clock::duration elapsed);

  private:
    std::ostream& out_;
    Clock::time_point start_;
    Clock::time_point drawn_{};
    bool shown_ = false;
};

}  // namespace kalvix
