/*
 * Compares two screens row by row and reduces each differing row to one span, found by scanning
 * inward from both ends.
 */
#include "terminal/ScreenChanges.h"

namespace kalvix {

std::array<RowChange, Screen::rows> changesBetween(const Screen& before, const Screen& after) {
    std::array<RowChange, Screen::rows> changes{};
    for (int row = 0; row < Screen::rows; ++row) {
        const auto& was = before.cells[static_cast<std::size_t>(row)];
        const auto& now = after.cells[static_cast<std::size_t>(row)];
        if (was == now) {
            continue;
        }
        int first = 0;
        // Both scans rely on the rows differing: a differing cell stops them inside the row. A
        // single change at index 4 yields {5, 5}.
        while (was[static_cast<std::size_t>(first)] == now[static_cast<std::size_t>(first)]) {
            ++first;
        }
        int last = Screen::columns - 1;
        while (was[static_cast<std::size_t>(last)] == now[static_cast<std::size_t>(last)]) {
            --last;
        }
        changes[static_cast<std::size_t>(row)] = {first + 1, last + 1};
    }
    return changes;
}

}  // namespace kalvix
