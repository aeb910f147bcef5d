#pragma once

#include <array>
#include <cstdint>
#include <cstring>

namespace kalvix {

// A whole number in a field of `positions` places without decimals (the sign
// place of a signed field among them), when it fits: its digits and sign
// written right to left so that they end at `end`, as the general layout of
// UsingFormat lays them out ("-", or "+" for a signed field, before the
// digits; a zero shows as "0"), without a text of digits in between. The
// places before them are left as they are: the caller has spaces there.
// Returns false, writing nothing, when the number needs more places (the
// general layout marks it with "%"). The screens' scores, rolls, bonuses and
// thresholds are all such numbers; what it buys is part of the fitting
// line's figure in UsingFormat.cpp.
inline bool writeWholeInPlace(char* end, int positions, bool isSigned, std::int32_t number) {
    static constexpr std::array<std::uint32_t, 10> powersOfTen = {
        1, 10, 100, 1'000, 10'000, 100'000, 1'000'000, 10'000'000, 100'000'000, 1'000'000'000};
    const bool negative = number < 0;
    const bool signShown = negative || isSigned;
    const int digitPlaces = positions - (signShown ? 1 : 0);
    std::uint32_t magnitude =
        negative ? 0u - static_cast<std::uint32_t>(number) : static_cast<std::uint32_t>(number);
    // Zero takes one place, as a "0" in a padding place.
    if (digitPlaces < 1 ||
        (digitPlaces < 10 && magnitude >= powersOfTen[static_cast<std::size_t>(digitPlaces)])) {
        return false;
    }
    // Two digits at a time, from a table of the hundred pairs.
    static constexpr std::array<char, 200> pairs = [] {
        std::array<char, 200> all{};
        for (int n = 0; n < 100; ++n) {
            all[static_cast<std::size_t>(2 * n)] = static_cast<char>('0' + n / 10);
            all[static_cast<std::size_t>(2 * n + 1)] = static_cast<char>('0' + n % 10);
        }
        return all;
    }();
    char* next = end;
    while (magnitude >= 100) {
        next -= 2;
        std::memcpy(next, pairs.data() + 2 * (magnitude % 100), 2);
        magnitude /= 100;
    }
    if (magnitude >= 10) {
        next -= 2;
        std::memcpy(next, pairs.data() + 2 * magnitude, 2);
    } else {
        *--next = static_cast<char>('0' + magnitude);
    }
    if (signShown) {
        next[-1] = negative ? '-' : '+';
    }
    return true;
}

}  // namespace kalvix
