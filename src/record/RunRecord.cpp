#include "record/RunRecord.h"

#include <array>
#include <charconv>

#include "text/ZeroPadded.h"

namespace kalvix {

namespace {

// Two decimal digits at `text[at]`.
std::optional<int> twoDigits(std::string_view text, std::size_t at) {
    int value = 0;
    const char* first = text.data() + at;
    const auto [end, error] = std::from_chars(first, first + 2, value);
    if (error != std::errc{} || end != first + 2) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::string timeOfDayText(const TimeOfDay& time) {
    return zeroPaddedFields({{time.hours, 2, ":"},
                             {time.minutes, 2, ":"},
                             {time.seconds, 2, "."},
                             {time.hundredths, 2, ""}});
}

std::optional<TimeOfDay> timeOfDayFromText(std::string_view text) {
    if (text.size() != 11 || text[2] != ':' || text[5] != ':' || text[8] != '.') {
        return std::nullopt;
    }
    const auto hours = twoDigits(text, 0);
    const auto minutes = twoDigits(text, 3);
    const auto seconds = twoDigits(text, 6);
    const auto hundredths = twoDigits(text, 9);
    if (!hours || !minutes || !seconds || !hundredths || *hours > 23 || *minutes > 59 ||
        *seconds > 59) {
        return std::nullopt;
    }
    return TimeOfDay{*hours, *minutes, *seconds, *hundredths};
}

}  // namespace kalvix
