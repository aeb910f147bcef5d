#include "json/JsonNumber.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "json/ExactShortest.h"
#include "json/Grisu2.h"

namespace kalvix {

namespace {

// 10^0 .. 10^22 are exact in double.
constexpr std::array<double, 23> powersOfTen = [] {
    std::array<double, 23> powers{};
    double power = 1.0;
    for (double& p : powers) {
        p = power;
        power *= 10.0;
    }
    return powers;
}();

// Where the quick search below is exact: a float of at most 24 significant
// bits times 10^k (5^k below 2^29 for k <= 12) stays within the 53 bits of a
// double, and so does the midpoint between two floats (25 bits); dividing by
// 10^m for m <= 8 rounds, but never across a half, since a float of at least
// 1 lies at least 2^-24 of itself away from any decimal half at that scale.
constexpr float quickLeast = 0x1p-10f;
constexpr float quickBound = 0x1p24f;
constexpr int quickLeastScale = -8;
constexpr int quickMostScale = 12;

// value x 10^scale, exact where the scale is one of the quick search's.
double scaled(double value, int scale) {
    return scale >= 0 ? value * powersOfTen[static_cast<std::size_t>(scale)]
                      : value / powersOfTen[static_cast<std::size_t>(-scale)];
}

// floor(log10(v)) for v in [quickLeast, quickBound), 10^-4 .. 2^24, found by
// comparing with the powers of ten, the products exact (a float's 24 bits
// times 10^4 at most): the decade of its leading digit, as the logarithm
// gives it, without the C library's logarithm in the program.
int decade(double v) {
    int d = 0;
    if (v >= 1.0) {
        while (v >= powersOfTen[static_cast<std::size_t>(d + 1)]) {
            ++d;
        }
    } else {
        while (v * powersOfTen[static_cast<std::size_t>(-d)] < 1.0) {
            --d;
        }
    }
    return d;
}

// Rounds half to even, as printf does; `x` is exact, or for a division no
// nearer to a half than it can be told from.
double roundedEven(double x) {
    const double whole = std::floor(x);
    const double fraction = x - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) {
        return whole + 1.0;
    }
    return whole;
}

// The quick search, for positive floats in [quickLeast, quickBound): the
// candidate at each decimal scale is the float rounded to that scale, and it
// reads back as the float when it lies strictly between the midpoints to the
// neighbouring floats (or on one, where the float's last bit is even, since
// reading rounds halves to even). The double of candidate x 10^-scale is a
// correctly rounded division or product of exact numbers, as strtod gives.
bool quickShortest(float value, double& shortest) {
    const double v = value;
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    // The neighbouring floats of a positive finite float differ from it by
    // one in the last bit.
    const auto neighbour = [](std::uint32_t next) {
        float f = 0.0f;
        std::memcpy(&f, &next, sizeof f);
        return static_cast<double>(f);
    };
    const double below = (neighbour(bits - 1) + v) / 2.0;
    const double above = (neighbour(bits + 1) + v) / 2.0;
    const bool evenLastBit = (bits & 1u) == 0;
    // One scale coarser than a single digit, so that none is missed.
    for (int scale = -decade(v) - 1; scale <= quickMostScale; ++scale) {
        if (scale < quickLeastScale) {
            continue;
        }
        const double candidate = roundedEven(scaled(v, scale));
        if (candidate == 0.0) {
            continue;
        }
        const double low = scaled(below, scale);
        const double high = scaled(above, scale);
        bool readsBack = false;
        if (scale >= 0) {
            readsBack = (candidate > low && candidate < high) ||
                        (evenLastBit && (candidate == low || candidate == high));
        } else {
            const double back = candidate * powersOfTen[static_cast<std::size_t>(-scale)];
            readsBack =
                (back > below && back < above) || (evenLastBit && (back == below || back == above));
        }
        if (readsBack) {
            shortest = scaled(candidate, -scale);
            return true;
        }
    }
    return false;
}

char* writeExponent(char* at, int exponent) {
    *at++ = exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) {
        *at++ = '0';
    }
    return std::to_chars(at, at + 8, magnitude).ptr;
}

char* put(char* at, const char* text, int count) {
    std::memcpy(at, text, static_cast<std::size_t>(count));
    return at + count;
}

char* repeat(char* at, char c, int count) {
    std::memset(at, c, static_cast<std::size_t>(count));
    return at + count;
}

}  // namespace

double shortestDouble(float value) {
    const float magnitude = std::fabs(value);
    double shortest = 0.0;
    if (magnitude >= quickLeast && magnitude < quickBound && quickShortest(magnitude, shortest)) {
        return value < 0 ? -shortest : shortest;
    }
    // Every other float, by the definition itself.
    return exactShortestDouble(value);
}

char* writeJsonDouble(char* at, double value) {
    if (std::signbit(value)) {
        *at++ = '-';
        value = -value;
    }
    if (value == 0.0) {
        return put(at, "0.0", 3);
    }
    const Grisu2Digits number = grisu2(value);
    // The point stands after `point` digits; the layouts are the library's.
    constexpr int leastPoint = -4;
    constexpr int mostPoint = 15;
    const int length = number.length;
    const int point = length + number.exponent;
    const char* digits = number.digits.data();
    if (length <= point && point <= mostPoint) {
        at = put(at, digits, length);
        at = repeat(at, '0', point - length);
        return put(at, ".0", 2);
    }
    if (0 < point && point <= mostPoint) {
        at = put(at, digits, point);
        *at++ = '.';
        return put(at, digits + point, length - point);
    }
    if (leastPoint < point && point <= 0) {
        at = put(at, "0.", 2);
        at = repeat(at, '0', -point);
        return put(at, digits, length);
    }
    *at++ = digits[0];
    if (length > 1) {
        *at++ = '.';
        at = put(at, digits + 1, length - 1);
    }
    *at++ = 'e';
    return writeExponent(at, point - 1);
}

double shownNumberDouble(ShownNumber number) {
    // Both exact, so the quotient is the double nearest the shown text.
    return static_cast<double>(number.units) /
           powersOfTen[static_cast<std::size_t>(number.decimals)];
}

#if !defined(__EMSCRIPTEN__)
namespace {

// Shown numbers that writeShownDigits lays out: a few decimals, at most 12
// digits.
constexpr int shortestDecimals = 3;
constexpr std::int64_t shortestUnits = 1'000'000'000'000;

// A shown number as the Grisu2 digits of its double lay it out, from its own
// digits: a number of at most 15 significant digits is the shortest text of
// the double nearest it, less the zeros that end its decimals (one stays
// after the point). The tests check it against the double's layout for
// every number of units below 200,000 and for larger ones at random.
char* writeShownDigits(char* at, ShownNumber number) {
    std::uint64_t units = static_cast<std::uint64_t>(number.units);
    if (number.units < 0) {
        *at++ = '-';
        units = 0 - units;
    }
    std::uint64_t scale = 1;
    for (int d = 0; d < number.decimals; ++d) {
        scale *= 10;
    }
    at = std::to_chars(at, at + longestJsonNumber, units / scale).ptr;
    *at++ = '.';
    std::uint64_t fraction = units % scale;
    char digits[shortestDecimals];
    for (int d = number.decimals - 1; d >= 0; --d) {
        digits[d] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    int length = number.decimals;
    while (length > 1 && digits[length - 1] == '0') {
        --length;
    }
    std::memcpy(at, digits, static_cast<std::size_t>(length));
    return at + length;
}

}  // namespace
#endif

char* writeJsonNumber(char* at, ShownNumber number) {
    if (number.decimals == 0) {
        return std::to_chars(at, at + longestJsonNumber, number.units).ptr;
    }
    // Not on the page, whose download counts for more than its batch's speed.
#if !defined(__EMSCRIPTEN__)
    if (number.decimals <= shortestDecimals && number.units > -shortestUnits &&
        number.units < shortestUnits) {
        return writeShownDigits(at, number);
    }
#endif
    return writeJsonDouble(at, shownNumberDouble(number));
}

void appendJsonDouble(std::string& out, double value) {
    char text[longestJsonNumber];
    out.append(text, writeJsonDouble(text, value));
}

void appendJsonNumber(std::string& out, ShownNumber number) {
    char text[longestJsonNumber];
    out.append(text, writeJsonNumber(text, number));
}

void appendJsonShortest(std::string& out, float value) {
    appendJsonDouble(out, shortestDouble(value));
}

}  // namespace kalvix
