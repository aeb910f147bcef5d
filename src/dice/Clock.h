#pragma once

namespace kalvix {

// A local time of day to the hundredth of a second.
struct TimeOfDay {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int hundredths = 0;
    friend bool operator==(const TimeOfDay&, const TimeOfDay&) = default;
};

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
