#pragma once

namespace kalvix {

// The double nearest to the shortest decimal that reads back as `value` (a
// finite float), worked out exactly with whole numbers, without the C
// library's printf and strtod (which the web page does without): of the
// float rounded to 1, 2, ... 9 significant digits, halves to even, as
// printf's "%.*g" rounds, the first that a correctly rounding reader such
// as strtof turns back into the same float.
double exactShortestDouble(float value);

}  // namespace kalvix
