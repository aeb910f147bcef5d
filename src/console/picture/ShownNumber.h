#pragma once

#include <cstdint>

namespace kalvix {

// A number as a picture field with `decimals` places shows it: rounded the
// formatter's way (half away from zero on the exact value of the float), and
// held exactly as a whole count of units of 10^-decimals. 69.35f, which holds
// 69.3499985, is 693 units at one decimal, as its field shows "69.3".
struct ShownNumber {
    std::int64_t units = 0;
    int decimals = 0;

    // For values the sheet shows, far inside the range of the units.
    static ShownNumber of(float value, int decimals);

    friend bool operator==(const ShownNumber&, const ShownNumber&) = default;
};

}  // namespace kalvix
