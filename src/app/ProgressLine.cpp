/*
 * Draws a batch's progress over a single terminal line. update() limits how often that happens and
 * has text() build the line; clear() wipes it only if something was drawn. The state they share is
 * whether a line is showing and when it was last drawn.
 */
#include "app/ProgressLine.h"

#include <string>

namespace kalvix {

namespace {

constexpr auto quietStart = std::chrono::seconds(1);
constexpr auto redrawEvery = std::chrono::milliseconds(100);
constexpr std::int64_t barWidth = 20;
// From the start of the line: the carriage return and "erase to the end".
constexpr const char* redraw = "\r";
constexpr const char* eraseRest = "\x1b[K";

std::string duration(std::int64_t seconds) {
    // Longer times drop the smallest unit: 3725 seconds give "1 h 2 min".
    if (seconds < 60) {
        return std::to_string(seconds) + " s";
    }
    if (seconds < 3600) {
        return std::to_string(seconds / 60) + " min " + std::to_string(seconds % 60) + " s";
    }
    return std::to_string(seconds / 3600) + " h " + std::to_string(seconds / 60 % 60) + " min";
}

}  // namespace

std::string ProgressLine::text(std::int64_t made, std::int64_t count, Clock::duration elapsed) {
    // An empty batch counts as full, which avoids dividing by zero. Rounding down keeps the last
    // cell open until the end: 999 of 1000 fills 19 of 20. `made` must not exceed `count`, or the
    // dots' length turns negative.
    const std::int64_t filled = count == 0 ? barWidth : made * barWidth / count;
    std::string line = "[";
    line.append(static_cast<std::size_t>(filled), '#');
    line.append(static_cast<std::size_t>(barWidth - filled), '.');
    line += "] " + std::to_string(made) + " of " + std::to_string(count);
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    if (milliseconds > 0 && made > 0) {
        const std::int64_t rate = made * 1000 / milliseconds;
        line += ", " + std::to_string(rate) + "/s";
        if (rate > 0) {
            // Rounded up: 700 left at 150/s gives 5 s, not 4.
            line += ", " + duration((count - made + rate - 1) / rate) + " left";
        }
    }
    return line;
}

void ProgressLine::update(std::int64_t made, std::int64_t count, Clock::time_point now) {
    if (now - start_ < quietStart || (shown_ && now - drawn_ < redrawEvery)) {
        return;
    }
    // The new text may be shorter than the old, so the rest is erased after it.
    out_ << redraw << text(made, count, now - start_) << eraseRest << std::flush;
    drawn_ = now;
    shown_ = true;
}

void ProgressLine::clear() {
    if (shown_) {
        out_ << redraw << eraseRest << std::flush;
        shown_ = false;
    }
}

}  // namespace kalvix
