#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kalvix {

// The exact decimal value of a whole number or a float: every binary fraction
// has a finite decimal expansion, so no digit of it is lost or rounded. The
// digits live in a fixed buffer, most significant first, so that building and
// rounding one costs no heap work.
class ExactDecimal {
  public:
    explicit ExactDecimal(std::int32_t value);
    // A finite float, at the value it holds.
    explicit ExactDecimal(float value) : ExactDecimal(value, wholeExpansion) {}
    // The same rounded to `decimals` places, as roundTo(decimals) would;
    // of the digits that rounding drops only the first is worked out.
    static ExactDecimal rounded(float value, std::size_t decimals);

    // Below zero; a negative zero is not.
    bool negative() const { return negative_; }
    // Without leading zeros; empty for a zero whole part.
    std::string_view integerDigits() const { return {digits_.data() + begin_, integerLength_}; }
    // Every digit after the point.
    std::string_view fractionDigits() const {
        return {digits_.data() + begin_ + integerLength_, fractionLength_};
    }
    // Integer and fraction digits as one run.
    std::string_view allDigits() const {
        return {digits_.data() + begin_, integerLength_ + fractionLength_};
    }

    // Keeps exactly `decimals` digits after the point, rounding half away
    // from zero on the digits dropped; a carry out of the top adds a digit.
    void roundTo(std::size_t decimals);

    // Far more than the 24 positions of the widest field.
    static constexpr std::size_t maxDecimals = 64;

  private:
    // A float's expansion has at most 39 integer and 149 fraction digits;
    // one place in front for a carry, and room to pad the fraction.
    static constexpr std::size_t capacity = 1 + 39 + 149 + maxDecimals;

    static constexpr std::size_t wholeExpansion = static_cast<std::size_t>(-1);

    // Works out at most `places` digits after the point where the value has
    // more (all of them where it has very many; roundTo needs no more).
    ExactDecimal(float value, std::size_t places);

    void stripLeadingZeros();

    // Only the places between begin_ and the end of the fraction are set.
    std::array<char, capacity> digits_;
    std::size_t begin_ = 1;
    std::size_t integerLength_ = 0;
    std::size_t fractionLength_ = 0;
    bool negative_ = false;
};

}  // namespace kalvix
