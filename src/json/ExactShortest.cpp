#include "json/ExactShortest.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace kalvix {

namespace {

// An unsigned whole number of up to 384 bits, least significant limb first:
// room for a float's value times the powers of ten and two that its digits
// need (the smallest float times 10^54 is below 2^210).
class Big {
  public:
    explicit Big(std::uint64_t value = 0) {
        limbs_[0] = static_cast<std::uint32_t>(value);
        limbs_[1] = static_cast<std::uint32_t>(value >> 32);
    }

    void timesSmall(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
    }
    void timesTenTo(int power) {
        static constexpr std::uint32_t small[] = {1,      10,      100,      1000,     10000,
                                                  100000, 1000000, 10000000, 100000000};
        for (; power >= 9; power -= 9) {
            timesSmall(1000000000u);
        }
        timesSmall(small[power]);
    }
    void timesTwoTo(int power) {
        const int whole = power / 32;
        const int part = power % 32;
        for (int i = limbCount - 1; i >= 0; --i) {
            const int from = i - whole;
            std::uint32_t value = from >= 0 ? limbs_[from] << part : 0;
            if (part != 0 && from >= 1) {
                value |= limbs_[from - 1] >> (32 - part);
            }
            limbs_[i] = value;
        }
    }
    void minus(const Big& other) {
        std::uint32_t borrow = 0;
        for (int i = 0; i < limbCount; ++i) {
            const std::uint64_t taken = std::uint64_t{other.limbs_[i]} + borrow;
            borrow = limbs_[i] < taken ? 1 : 0;
            limbs_[i] = static_cast<std::uint32_t>(limbs_[i] - taken);
        }
    }
    bool isZero() const {
        return std::all_of(limbs_.begin(), limbs_.end(), [](std::uint32_t l) { return l == 0; });
    }
    friend int compare(const Big& a, const Big& b) {
        for (int i = limbCount - 1; i >= 0; --i) {
            if (a.limbs_[i] != b.limbs_[i]) {
                return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
            }
        }
        return 0;
    }

  private:
    static constexpr int limbCount = 12;
    std::array<std::uint32_t, limbCount> limbs_{};
};

// whole x 2^twos x 10^tens.
struct Scaled {
    std::uint64_t whole;
    int twos;
    int tens;
};

// Both as whole numbers, multiplied by the same power of two and of ten.
void asWholes(const Scaled& a, const Scaled& b, Big& x, Big& y) {
    const int twos = std::min({a.twos, b.twos, 0});
    const int tens = std::min({a.tens, b.tens, 0});
    x = Big(a.whole);
    x.timesTwoTo(a.twos - twos);
    x.timesTenTo(a.tens - tens);
    y = Big(b.whole);
    y.timesTwoTo(b.twos - twos);
    y.timesTenTo(b.tens - tens);
}

int compare(const Scaled& a, const Scaled& b) {
    Big x, y;
    asWholes(a, b, x, y);
    return compare(x, y);
}

// a / b as its whole part (the caller keeps it below 2^64) and how the
// fraction left compares with one half.
struct Quotient {
    std::uint64_t whole;
    int againstHalf;
    bool exact;
};

Quotient divide(const Scaled& a, const Scaled& b) {
    Big rest, divisor;
    asWholes(a, b, rest, divisor);
    Quotient q{0, 0, false};
    for (int bit = 63; bit >= 0; --bit) {
        Big shifted = divisor;
        shifted.timesTwoTo(bit);
        if (compare(shifted, rest) <= 0) {
            rest.minus(shifted);
            q.whole |= std::uint64_t{1} << bit;
        }
    }
    q.exact = rest.isZero();
    rest.timesTwoTo(1);
    q.againstHalf = compare(rest, divisor);
    return q;
}

std::uint64_t roundedToEven(const Quotient& q) {
    return q.whole + ((q.againstHalf > 0 || (q.againstHalf == 0 && (q.whole & 1) != 0)) ? 1 : 0);
}

constexpr std::uint64_t tenTo(int n) {
    std::uint64_t p = 1;
    while (n-- > 0) {
        p *= 10;
    }
    return p;
}

// The float's value rounded to `digits` significant digits, halves to even:
// N x 10^k with N of exactly that many digits.
Scaled roundedTo(const Scaled& value, double magnitude, int digits) {
    // The decade of the leading digit from the binary exponent, within one
    // of the true one (78913 / 2^18 is log10(2) from above); the search
    // below moves it to the true one.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int binary = static_cast<int>((bits >> 52) & 0x7FF) - 1023;
    int exponent = (binary * 78913) >> 18;
    for (;;) {
        const int k = exponent - digits + 1;
        const Quotient q = divide(value, {1, 0, k});
        if (q.whole >= tenTo(digits)) {
            ++exponent;
            continue;
        }
        if (q.whole < tenTo(digits - 1)) {
            --exponent;
            continue;
        }
        const std::uint64_t n = roundedToEven(q);
        return n == tenTo(digits) ? Scaled{tenTo(digits - 1), 0, k + 1} : Scaled{n, 0, k};
    }
}

// The double nearest N x 10^k, halves to even, as strtod reads it.
double nearestDouble(const Scaled& decimal) {
    constexpr double log2Of10 = 3.321928094887362;
    int scale = 55 - static_cast<int>(std::ceil(std::log2(static_cast<double>(decimal.whole)) +
                                                decimal.tens * log2Of10));
    for (;;) {
        const Quotient q = divide({decimal.whole, scale, decimal.tens}, {1, 0, 0});
        if (q.whole >= std::uint64_t{1} << 56) {
            --scale;
            continue;
        }
        if (q.whole < std::uint64_t{1} << 54) {
            ++scale;
            continue;
        }
        const int dropped = 64 - __builtin_clzll(q.whole) - 53;
        const std::uint64_t top = q.whole >> dropped;
        const std::uint64_t below = q.whole & ((std::uint64_t{1} << dropped) - 1);
        const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
        const bool up = below > half || (below == half && (!q.exact || (top & 1) != 0));
        return std::ldexp(static_cast<double>(top + (up ? 1 : 0)), dropped - scale);
    }
}

}  // namespace

double exactShortestDouble(float value) {
    if (value == 0.0f) {
        return value;
    }
    const float magnitude = std::fabs(value);
    std::uint32_t bits = 0;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int biased = static_cast<int>(bits >> 23);
    const std::uint64_t fraction = bits & 0x7FFFFFu;
    // value = mantissa x 2^twos, as a whole number times a power of two.
    const std::uint64_t mantissa = biased == 0 ? fraction : fraction | 0x800000u;
    const int twos = biased == 0 ? -149 : biased - 150;
    const Scaled exact{mantissa, twos, 0};
    // What reads back as the float lies between the midpoints to its
    // neighbours, which are on them when its last bit is even; below a power
    // of two the neighbour is nearer.
    const Scaled above{2 * mantissa + 1, twos - 1, 0};
    const Scaled below = mantissa == 0x800000u && biased > 1
                             ? Scaled{4 * mantissa - 1, twos - 2, 0}
                             : Scaled{2 * mantissa - 1, twos - 1, 0};
    const bool even = (mantissa & 1) == 0;
    for (int digits = 1;; ++digits) {
        const Scaled decimal = roundedTo(exact, magnitude, digits);
        const int low = compare(decimal, below);
        const int high = compare(decimal, above);
        if ((low > 0 && high < 0) || (even && low >= 0 && high <= 0) || digits == 9) {
            const double shortest = nearestDouble(decimal);
            return value < 0 ? -shortest : shortest;
        }
    }
}

}  // namespace kalvix
