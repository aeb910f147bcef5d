#include "console/picture/ExactDecimal.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace kalvix {

namespace {

// A natural number in base 10^9, least significant limb first: large enough
// for a float's mantissa times 5^149 (about 10^112) or times 2^104.
class BigNumber {
  public:
    explicit BigNumber(std::uint32_t value) : limbs_{value % base, value / base}, size_(2) {
        trim();
    }

    void multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < size_; ++i) {
            const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
            limbs_[i] = static_cast<std::uint32_t>(product % base);
            carry = product / base;
        }
        while (carry > 0) {
            limbs_[size_++] = static_cast<std::uint32_t>(carry % base);
            carry /= base;
        }
    }

    // Multiplies by base^exponent in factors that keep every product in 64 bits.
    void multiplyByPower(std::uint32_t factor, int exponent, int exponentPerStep) {
        std::uint32_t step = 1;
        for (int i = 0; i < exponentPerStep; ++i) {
            step *= factor;
        }
        for (; exponent >= exponentPerStep; exponent -= exponentPerStep) {
            multiply(step);
        }
        std::uint32_t rest = 1;
        for (int i = 0; i < exponent; ++i) {
            rest *= factor;
        }
        multiply(rest);
    }

    // Writes the decimal digits at `out`, most significant first; returns how many.
    std::size_t write(char* out) const {
        char* end = std::to_chars(out, out + 9, limbs_[size_ - 1]).ptr;
        for (std::size_t i = size_ - 1; i-- > 0;) {
            std::uint32_t limb = limbs_[i];
            for (int d = 8; d >= 0; --d) {
                end[d] = static_cast<char>('0' + limb % 10);
                limb /= 10;
            }
            end += 9;
        }
        return static_cast<std::size_t>(end - out);
    }

  private:
    static constexpr std::uint32_t base = 1'000'000'000;

    void trim() {
        while (size_ > 1 && limbs_[size_ - 1] == 0) {
            --size_;
        }
    }

    std::array<std::uint32_t, 16> limbs_{};
    std::size_t size_;
};

}  // namespace

ExactDecimal::ExactDecimal(std::int32_t value) : negative_(value < 0) {
    const std::int64_t wide = value;
    const auto magnitude = static_cast<std::uint64_t>(wide < 0 ? -wide : wide);
    char* first = digits_.data() + begin_;
    integerLength_ =
        static_cast<std::size_t>(std::to_chars(first, first + 10, magnitude).ptr - first);
    stripLeadingZeros();
}

// The float is mantissa × 2^exponent; a negative exponent k is written as
// mantissa × 5^k / 10^k, which puts exactly k digits after the point.
ExactDecimal ExactDecimal::rounded(float value, std::size_t decimals) {
    ExactDecimal result(value, std::min(decimals, maxDecimals) + 1);
    result.roundTo(decimals);
    return result;
}

ExactDecimal::ExactDecimal(float value, std::size_t places) : negative_(value < 0) {
    // The builtin behind std::bit_cast; some standard libraries this builds
    // with (the WebAssembly one) lack std::bit_cast itself.
    const auto bits = __builtin_bit_cast(std::uint32_t, value);
    const int biased = static_cast<int>((bits >> 23) & 0xFF);
    std::uint32_t mantissa = bits & 0x7FFFFF;
    int exponent = -149;
    if (biased != 0) {
        mantissa |= 0x800000;
        exponent = biased - 150;
    }
    // The values the screens show: the whole part fits 64 bits and the
    // fraction has few binary places. Each decimal place of a fraction of k
    // binary places is the whole part of ten times the rest.
    constexpr int maxFastPlaces = 40;
    if (exponent > -maxFastPlaces && exponent < maxFastPlaces) {
        const int binaryPlaces = exponent < 0 ? -exponent : 0;
        const std::uint64_t whole = exponent < 0 ? std::uint64_t{mantissa} >> binaryPlaces
                                                 : std::uint64_t{mantissa} << exponent;
        char* first = digits_.data() + begin_;
        integerLength_ =
            static_cast<std::size_t>(std::to_chars(first, first + 20, whole).ptr - first);
        const std::uint64_t mask = (std::uint64_t{1} << binaryPlaces) - 1;
        std::uint64_t rest = std::uint64_t{mantissa} & mask;
        char* fraction = first + integerLength_;
        // A fraction of k binary places has exactly k decimal places.
        fractionLength_ = std::min(static_cast<std::size_t>(binaryPlaces), places);
        for (std::size_t i = 0; i < fractionLength_; ++i) {
            rest *= 10;
            fraction[i] = static_cast<char>('0' + (rest >> binaryPlaces));
            rest &= mask;
        }
        stripLeadingZeros();
        return;
    }
    BigNumber number(mantissa);
    // 5^13 and 2^31 are the largest powers below 2^32.
    if (exponent >= 0) {
        number.multiplyByPower(2, exponent, 31);
    } else {
        number.multiplyByPower(5, -exponent, 13);
    }
    fractionLength_ = exponent < 0 ? static_cast<std::size_t>(-exponent) : 0;
    char* first = digits_.data() + begin_;
    std::size_t length = number.write(first);
    // At least one digit before the point, so that the split below holds.
    if (length < fractionLength_ + 1) {
        const std::size_t zeros = fractionLength_ + 1 - length;
        std::memmove(first + zeros, first, length);
        std::fill_n(first, zeros, '0');
        length += zeros;
    }
    integerLength_ = length - fractionLength_;
    stripLeadingZeros();
}

void ExactDecimal::stripLeadingZeros() {
    while (integerLength_ > 0 && digits_[begin_] == '0') {
        ++begin_;
        --integerLength_;
    }
}

void ExactDecimal::roundTo(std::size_t decimals) {
    decimals = std::min(decimals, maxDecimals);
    char* first = digits_.data() + begin_;
    if (fractionLength_ <= decimals) {
        std::fill(first + integerLength_ + fractionLength_, first + integerLength_ + decimals, '0');
        fractionLength_ = decimals;
        return;
    }
    const bool up = first[integerLength_ + decimals] >= '5';
    fractionLength_ = decimals;
    if (!up) {
        return;
    }
    std::size_t i = integerLength_ + fractionLength_;
    while (i > 0 && first[i - 1] == '9') {
        first[--i] = '0';
    }
    if (i > 0) {
        ++first[i - 1];
        return;
    }
    // Every kept digit was a 9 (or there was none): the carry is a new
    // leading digit, in the place kept free in front of the digits.
    --begin_;
    digits_[begin_] = '1';
    ++integerLength_;
}

}  // namespace kalvix
