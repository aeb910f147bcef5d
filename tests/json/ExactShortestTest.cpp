#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "json/ExactShortest.h"

namespace kalvix {
namespace {

// The definition, through the C library: the first of "%.1g" to "%.9g" that
// strtof reads back as the float, read as a double by strtod.
double byTheLibrary(float value) {
    char text[64];
    for (int digits = 1;; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value || digits == 9) {
            return std::strtod(text, nullptr);
        }
    }
}

float ofBits(std::uint32_t bits) {
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Floats of every size, where the work is hardest: the smallest and largest,
// subnormals, powers of two (whose neighbour below is nearer) and of ten,
// and a spread of random bit patterns over every exponent.
TEST(ExactShortestTest, AgreesWithTheLibraryOverEveryExponent) {
    std::vector<float> values = {0.0f,
                                 -0.0f,
                                 std::numeric_limits<float>::denorm_min(),
                                 std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::max(),
                                 -std::numeric_limits<float>::max(),
                                 ofBits(0x007FFFFF),
                                 1e-45f,
                                 1e-40f,
                                 3e-7f,
                                 0.1f,
                                 1.05f,
                                 16777216.0f,
                                 1e15f,
                                 1e38f,
                                 9.999999e37f};
    for (int e = -149; e <= 127; ++e) {
        const float power = std::ldexp(1.0f, e);
        values.push_back(power);
        values.push_back(std::nextafter(power, 0.0f));
        values.push_back(std::nextafter(power, INFINITY));
    }
    for (int e = -45; e <= 38; ++e) {
        values.push_back(std::pow(10.0f, static_cast<float>(e)));
    }
    std::uint32_t state = 12345;
    for (int i = 0; i < 30000; ++i) {
        state = state * 1664525u + 1013904223u;
        const float value = ofBits(state & 0xFF7FFFFFu);
        if (std::isfinite(value)) {
            values.push_back(value);
        }
    }
    int wrong = 0;
    for (const float value : values) {
        const double expected = byTheLibrary(value);
        const double got = exactShortestDouble(value);
        if ((got != expected || std::signbit(got) != std::signbit(expected)) && ++wrong <= 10) {
            ADD_FAILURE() << std::hexfloat << value << ": " << got << " where the library gives "
                          << expected;
        }
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace kalvix
