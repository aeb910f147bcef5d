#pragma once

#include <cstdint>

namespace kalvix {

// A local time of day to the hundredth of a second.
struct TimeOfDay {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int hundredths = 0;
    friend bool operator==(const TimeOfDay&, const TimeOfDay&) = default;
};

// A time of day as one number, the hundredths of a second since midnight:
// the form in which the dice read the clock, clocks move on and a share code
// writes the clock's readings.
constexpr std::uint32_t hundredthsPerDay = 24u * 60 * 60 * 100;

// In a wider type, so that fields out of their ranges give a number out of
// the day's range rather than wrap into it.
constexpr long hundredthsSinceMidnight(const TimeOfDay& time) {
    return ((static_cast<long>(time.hours) * 60 + time.minutes) * 60 + time.seconds) * 100 +
           time.hundredths;
}

// The time of day `hundredths` after midnight, for a number below a day.
constexpr TimeOfDay timeOfDayAt(std::uint32_t hundredths) {
    const std::uint32_t seconds = hundredths / 100;
    const std::uint32_t minutes = seconds / 60;
    return TimeOfDay{static_cast<int>(minutes / 60), static_cast<int>(minutes % 60),
                     static_cast<int>(seconds % 60), static_cast<int>(hundredths % 100)};
}

class Clock {
  public:
    virtual ~Clock() = default;
    virtual TimeOfDay now() const = 0;
};

// The machine's local time.
class SystemClock : public Clock {
  public:
    TimeOfDay now() const override;
};

// A clock that tests set by hand; it stands still until set again.
class FixedClock : public Clock {
  public:
    FixedClock() = default;
    explicit FixedClock(TimeOfDay time) : time_(time) {}
    void set(TimeOfDay time) { time_ = time; }
    TimeOfDay now() const override { return time_; }

  private:
    TimeOfDay time_{};
};

}  // namespace kalvix
