// The page's local time, from the browser's Date: the two readings of the
// time that the program takes (the clock that the dice draw from and the
// date and time of a kept sheet), as the terminal program takes them from
// the C library. The C library's own local time would bring the runtime's
// time-zone and environment code into the page for the same fields.
#include <emscripten.h>

#include <array>

#include "dice/Clock.h"
#include "files/LocalDateTime.h"

namespace kalvix {

namespace {

// Year, month (1 to 12), day, hours, minutes, seconds and milliseconds.
using BrowserTime = std::array<int, 7>;

// clang-format off
EM_JS(void, jsLocalTime, (int* fields), {
    const d = new Date();
    HEAP32.set([d.getFullYear(), d.getMonth() + 1, d.getDate(), d.getHours(), d.getMinutes(),
                d.getSeconds(), d.getMilliseconds()], fields >> 2);
});
// clang-format on

BrowserTime browserTime() {
    BrowserTime time{};
    jsLocalTime(time.data());
    return time;
}

}  // namespace

TimeOfDay SystemClock::now() const {
    const BrowserTime t = browserTime();
    return TimeOfDay{t[3], t[4], t[5], t[6] / 10};
}

LocalDateTime localDateTimeNow() {
    const BrowserTime t = browserTime();
    return {t[0], t[1], t[2], t[3], t[4], t[5]};
}

}  // namespace kalvix
