#pragma once

namespace kalvix {

// A local date and time to the second.
struct LocalDateTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
};

// The machine's local date and time now.
LocalDateTime localDateTimeNow();

}  // namespace kalvix
