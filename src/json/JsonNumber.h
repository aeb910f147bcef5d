#pragma once

#include <cstddef>
#include <string>

#include "console/picture/ShownNumber.h"

namespace kalvix {

// The double nearest to the shortest decimal that reads back as `value` (a
// finite float): of the float rounded to 1, 2, ... 9 significant digits as
// printf's "%.*g" rounds, the first that converts back to the same float.
// For 1.05f that is the double of 1.05, not the 1.0499999523162842 it holds.
double shortestDouble(float value);

// Numbers written as the common JSON library of C++ (nlohmann-json) writes
// them: a double with its Grisu2 digits (see Grisu2.h), laid out as printf's
// "%g" does for 10^-4 .. 10^15 but always with a point ("1.0", "0.05",
// "171.6"), as "1.5e+20" outside; a shown number without decimals as the
// whole number it is ("35"), one with decimals as the double of its text.
void appendJsonDouble(std::string& out, double value);
void appendJsonNumber(std::string& out, ShownNumber number);

// The same into a buffer with room for longestJsonNumber characters;
// returns the end of what was written.
inline constexpr std::size_t longestJsonNumber = 32;
char* writeJsonDouble(char* at, double value);
char* writeJsonNumber(char* at, ShownNumber number);
// The double that writeJsonNumber's text stands for.
double shownNumberDouble(ShownNumber number);
// The shortest decimal of a float, as the double it stands for.
void appendJsonShortest(std::string& out, float value);

}  // namespace kalvix
