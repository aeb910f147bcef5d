#pragma once

#include <array>

namespace kalvix {

// The decimal digits of a positive finite double as Loitsch's Grisu2 method
// makes them ("Printing Floating-Point Numbers Quickly and Accurately with
// Integers", PLDI 2010), with the parameters the common JSON library of C++
// uses (alpha -60, gamma -32, cached powers of ten eight decades apart), so
// that a number is written with the very digits that library writes. The
// digits always read back as the same double and are nearly always the
// fewest that do; in rare cases there are more (1.0500332 is written
// 1.0500332000000001).
struct Grisu2Digits {
    std::array<char, 18> digits{};
    int length = 0;
    // The value is digits x 10^exponent.
    int exponent = 0;
};

Grisu2Digits grisu2(double value);

}  // namespace kalvix
