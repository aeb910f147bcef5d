/*
 * Rounds a float exactly, then reads its digits, the point left out, as one integer.
 */
#include "console/picture/ShownNumber.h"

#include <cstddef>

#include "console/picture/ExactDecimal.h"

namespace kalvix {

ShownNumber ShownNumber::of(float value, int decimals) {
    const ExactDecimal shown = ExactDecimal::rounded(value, static_cast<std::size_t>(decimals));
    std::int64_t units = 0;
    for (const char digit : shown.allDigits()) {
        units = units * 10 + (digit - '0');
    }
    // -0.04f at one decimal gives 0 units, equal to plain zero.
    return {shown.negative() ? -units : units, decimals};
}

}  // namespace kalvix
