#pragma once

#include <array>

#include "console/Screen.h"

namespace kalvix {

// The cells of one row that differ between two screens: the columns from
// the first changed one to the last (1-based), or none.
struct RowChange {
    int firstColumn = 0;
    int lastColumn = -1;

    bool none() const { return lastColumn < firstColumn; }
    friend bool operator==(const RowChange&, const RowChange&) = default;
};

// What a terminal that shows `before` needs to be sent to show `after`:
// each row's changed cells as one run. Cells between two changes are sent
// again rather than sending two runs: a cursor move costs about as much.
std::array<RowChange, Screen::rows> changesBetween(const Screen& before, const Screen& after);

}  // namespace kalvix
