#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "console/picture/ExactDecimal.h"

namespace kalvix {
namespace {

// Sign, integer digits, point, fraction digits.
std::string textOf(const ExactDecimal& value) {
    return std::string(value.negative() ? "-" : "") + std::string(value.integerDigits()) + "." +
           std::string(value.fractionDigits());
}

// Finite floats from every part of the range: random bit patterns, the
// smallest and largest of each binade, and the halves that rounding meets.
std::vector<float> sampleFloats() {
    std::vector<float> values;
    std::mt19937 random(20261223);
    for (int i = 0; i < 100000; ++i) {
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (std::isfinite(value)) {
            values.push_back(value);
        }
    }
    for (std::uint32_t exponent = 0; exponent < 255; ++exponent) {
        for (std::uint32_t mantissa : {0u, 1u, 0x7FFFFFu, 0x400000u}) {
            values.push_back(std::bit_cast<float>(exponent << 23 | mantissa));
            values.push_back(-values.back());
        }
    }
    for (int k = -2000; k <= 2000; ++k) {
        values.push_back(static_cast<float>(k) / 8.0f);  // exact ties at one and two places
    }
    return values;
}

TEST(ExactDecimalTest, KnownExpansions) {
    const std::pair<ExactDecimal, std::string> cases[] = {
        {ExactDecimal(0.45f), ".449999988079071044921875"},
        {ExactDecimal(175.25f), "175.25"},
        {ExactDecimal(-0.25f), "-.25"},
        {ExactDecimal(0.0f), "."},
        {ExactDecimal(-0.0f), "."},  // a zero is not negative
        {ExactDecimal(16777216.0f), "16777216."},
        {ExactDecimal(0), "."},
        {ExactDecimal(-40), "-40."},
        {ExactDecimal(-2147483647 - 1), "-2147483648."},
    };
    // The fraction runs to the last binary place; its trailing zeros are
    // left out here.
    for (const auto& [value, expected] : cases) {
        std::string text = textOf(value);
        text.erase(text.find_last_not_of('0') + 1);
        EXPECT_EQ(text, expected);
    }
    const ExactDecimal smallest(1.0e-45f);
    EXPECT_EQ(smallest.fractionDigits().size(), 149u);
    EXPECT_EQ(smallest.fractionDigits().substr(0, 50), std::string(44, '0') + "140129");
    EXPECT_EQ(ExactDecimal(3.4028235e38f).integerDigits(),
              "340282346638528859811704183484516925440");
}

// glibc's printf writes a binary value exactly when asked for as many places
// as it has binary fraction digits.
TEST(ExactDecimalTest, EveryDigitMatchesPrintfOnFloatsOfTheWholeRange) {
    std::array<char, 256> buffer{};
    for (const float value : sampleFloats()) {
        const ExactDecimal exact(value);
        std::snprintf(buffer.data(), buffer.size(), "%.*f",
                      static_cast<int>(exact.fractionDigits().size()), static_cast<double>(value));
        std::string expected = buffer.data();
        // printf's "0." and "-0." (for a negative zero) become "." and ".".
        if (expected.starts_with("-0.") && !exact.negative()) {
            expected.erase(0, 1);
        }
        const std::size_t zero = expected.find("0.");
        if (zero == 0 || (zero == 1 && expected[0] == '-')) {
            expected.erase(zero, 1);
        }
        if (exact.fractionDigits().empty()) {
            expected += '.';
        }
        ASSERT_EQ(textOf(exact), expected) << std::bit_cast<std::uint32_t>(value);
    }
}

// Up to six places, value × 10^places is exact in double (24 + 20 bits), and
// std::round rounds it half away from zero: an independent answer.
TEST(ExactDecimalTest, RoundsHalfAwayFromZeroLikeTheScaledValue) {
    constexpr double powers[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
    std::array<char, 64> buffer{};
    for (const float value : sampleFloats()) {
        if (std::fabs(value) > 1.0e30f) {
            continue;
        }
        for (std::size_t places = 0; places <= 6; ++places) {
            ExactDecimal rounded(value);
            rounded.roundTo(places);
            const double scaled =
                std::round(std::fabs(static_cast<double>(value)) * powers[places]);
            std::snprintf(buffer.data(), buffer.size(), "%.0f", scaled);
            std::string digits = buffer.data();
            digits.insert(0, places + 1 > digits.size() ? places + 1 - digits.size() : 0, '0');
            std::string integer = digits.substr(0, digits.size() - places);
            integer.erase(0, integer.find_first_not_of('0') == std::string::npos
                                 ? integer.size()
                                 : integer.find_first_not_of('0'));
            ASSERT_EQ(rounded.integerDigits(), integer) << value << " to " << places;
            ASSERT_EQ(rounded.fractionDigits(), digits.substr(digits.size() - places))
                << value << " to " << places;
            ASSERT_EQ(rounded.negative(), value < 0);
        }
    }
}

TEST(ExactDecimalTest, RoundedAtOnceIsTheWholeExpansionRounded) {
    for (const float value : sampleFloats()) {
        for (const std::size_t places : {0, 1, 2, 3, 6, 23, 40, 64, 100}) {
            ExactDecimal whole(value);
            whole.roundTo(places);
            const ExactDecimal rounded = ExactDecimal::rounded(value, places);
            ASSERT_EQ(textOf(rounded), textOf(whole)) << value << " to " << places;
            ASSERT_EQ(rounded.negative(), whole.negative()) << value << " to " << places;
        }
    }
}

TEST(ExactDecimalTest, RoundingCarriesIntoANewLeadingDigit) {
    const std::pair<float, std::size_t> cases[] = {{9.96f, 1}, {0.96f, 1}, {0.5f, 0}, {-99.5f, 0}};
    const std::string expected[] = {"10.0", "1.0", "1.", "-100."};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        ExactDecimal value(cases[i].first);
        value.roundTo(cases[i].second);
        EXPECT_EQ(textOf(value), expected[i]);
    }
    ExactDecimal padded(7);
    padded.roundTo(3);
    EXPECT_EQ(textOf(padded), "7.000");
}

}  // namespace
}  // namespace kalvix
