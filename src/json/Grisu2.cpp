#include "json/Grisu2.h"

#include <cstdint>
#include <cstring>

namespace kalvix {

namespace {

// A number f x 2^e with a 64-bit f.
struct DiyFp {
    std::uint64_t f = 0;
    int e = 0;
};

DiyFp minus(DiyFp x, DiyFp y) {
    return {x.f - y.f, x.e};
}

// The product's upper 64 bits, rounded half up on the lower ones.
DiyFp times(DiyFp x, DiyFp y) {
    constexpr std::uint64_t low = 0xFFFFFFFFu;
    const std::uint64_t a = x.f >> 32, b = x.f & low, c = y.f >> 32, d = y.f & low;
    const std::uint64_t ac = a * c, bc = b * c, ad = a * d, bd = b * d;
    std::uint64_t middle = (bd >> 32) + (ad & low) + (bc & low);
    middle += std::uint64_t{1} << 31;
    return {ac + (ad >> 32) + (bc >> 32) + (middle >> 32), x.e + y.e + 64};
}

DiyFp normalized(DiyFp x) {
    while ((x.f >> 63) == 0) {
        x.f <<= 1;
        --x.e;
    }
    return x;
}

DiyFp normalizedTo(DiyFp x, int e) {
    x.f <<= x.e - e;
    x.e = e;
    return x;
}

// The value and the two boundaries halfway to its neighbours, all with the
// exponent of the upper one.
struct Boundaries {
    DiyFp w;
    DiyFp minus;
    DiyFp plus;
};

Boundaries boundaries(double value) {
    constexpr int precision = 53;
    constexpr int bias = 1023 + precision - 1;
    constexpr int leastExponent = 1 - bias;
    constexpr std::uint64_t hiddenBit = std::uint64_t{1} << (precision - 1);
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const std::uint64_t fraction = bits & (hiddenBit - 1);
    const int exponent = static_cast<int>(bits >> (precision - 1));
    const DiyFp v = exponent == 0 ? DiyFp{fraction, leastExponent}
                                  : DiyFp{fraction + hiddenBit, exponent - bias};
    // At a power of two the neighbour below is half as far as the one above.
    const bool lowerCloser = fraction == 0 && exponent > 1;
    const DiyFp plus{2 * v.f + 1, v.e - 1};
    const DiyFp minusBoundary =
        lowerCloser ? DiyFp{4 * v.f - 1, v.e - 2} : DiyFp{2 * v.f - 1, v.e - 1};
    const DiyFp upper = normalized(plus);
    return {normalized(v), normalizedTo(minusBoundary, upper.e), upper};
}

struct CachedPower {
    std::uint64_t f;
    int e;
    int k;
};

// 10^k = f x 2^e, f the 64-bit significand rounded to nearest, for k = -300,
// -292, ... 324: made with exact rational arithmetic (Python's fractions).
constexpr CachedPower cachedPowers[] = {
    {0xAB70FE17C79AC6CA, -1060, -300}, {0xFF77B1FCBEBCDC4F, -1034, -292},
    {0xBE5691EF416BD60C, -1007, -284}, {0x8DD01FAD907FFC3C, -980, -276},
    {0xD3515C2831559A83, -954, -268},  {0x9D71AC8FADA6C9B5, -927, -260},
    {0xEA9C227723EE8BCB, -901, -252},  {0xAECC49914078536D, -874, -244},
    {0x823C12795DB6CE57, -847, -236},  {0xC21094364DFB5637, -821, -228},
    {0x9096EA6F3848984F, -794, -220},  {0xD77485CB25823AC7, -768, -212},
    {0xA086CFCD97BF97F4, -741, -204},  {0xEF340A98172AACE5, -715, -196},
    {0xB23867FB2A35B28E, -688, -188},  {0x84C8D4DFD2C63F3B, -661, -180},
    {0xC5DD44271AD3CDBA, -635, -172},  {0x936B9FCEBB25C996, -608, -164},
    {0xDBAC6C247D62A584, -582, -156},  {0xA3AB66580D5FDAF6, -555, -148},
    {0xF3E2F893DEC3F126, -529, -140},  {0xB5B5ADA8AAFF80B8, -502, -132},
    {0x87625F056C7C4A8B, -475, -124},  {0xC9BCFF6034C13053, -449, -116},
    {0x964E858C91BA2655, -422, -108},  {0xDFF9772470297EBD, -396, -100},
    {0xA6DFBD9FB8E5B88F, -369, -92},   {0xF8A95FCF88747D94, -343, -84},
    {0xB94470938FA89BCF, -316, -76},   {0x8A08F0F8BF0F156B, -289, -68},
    {0xCDB02555653131B6, -263, -60},   {0x993FE2C6D07B7FAC, -236, -52},
    {0xE45C10C42A2B3B06, -210, -44},   {0xAA242499697392D3, -183, -36},
    {0xFD87B5F28300CA0E, -157, -28},   {0xBCE5086492111AEB, -130, -20},
    {0x8CBCCC096F5088CC, -103, -12},   {0xD1B71758E219652C, -77, -4},
    {0x9C40000000000000, -50, 4},      {0xE8D4A51000000000, -24, 12},
    {0xAD78EBC5AC620000, 3, 20},       {0x813F3978F8940984, 30, 28},
    {0xC097CE7BC90715B3, 56, 36},      {0x8F7E32CE7BEA5C70, 83, 44},
    {0xD5D238A4ABE98068, 109, 52},     {0x9F4F2726179A2245, 136, 60},
    {0xED63A231D4C4FB27, 162, 68},     {0xB0DE65388CC8ADA8, 189, 76},
    {0x83C7088E1AAB65DB, 216, 84},     {0xC45D1DF942711D9A, 242, 92},
    {0x924D692CA61BE758, 269, 100},    {0xDA01EE641A708DEA, 295, 108},
    {0xA26DA3999AEF774A, 322, 116},    {0xF209787BB47D6B85, 348, 124},
    {0xB454E4A179DD1877, 375, 132},    {0x865B86925B9BC5C2, 402, 140},
    {0xC83553C5C8965D3D, 428, 148},    {0x952AB45CFA97A0B3, 455, 156},
    {0xDE469FBD99A05FE3, 481, 164},    {0xA59BC234DB398C25, 508, 172},
    {0xF6C69A72A3989F5C, 534, 180},    {0xB7DCBF5354E9BECE, 561, 188},
    {0x88FCF317F22241E2, 588, 196},    {0xCC20CE9BD35C78A5, 614, 204},
    {0x98165AF37B2153DF, 641, 212},    {0xE2A0B5DC971F303A, 667, 220},
    {0xA8D9D1535CE3B396, 694, 228},    {0xFB9B7CD9A4A7443C, 720, 236},
    {0xBB764C4CA7A44410, 747, 244},    {0x8BAB8EEFB6409C1A, 774, 252},
    {0xD01FEF10A657842C, 800, 260},    {0x9B10A4E5E9913129, 827, 268},
    {0xE7109BFBA19C0C9D, 853, 276},    {0xAC2820D9623BF429, 880, 284},
    {0x80444B5E7AA7CF85, 907, 292},    {0xBF21E44003ACDD2D, 933, 300},
    {0x8E679C2F5E44FF8F, 960, 308},    {0xD433179D9C8CB841, 986, 316},
    {0x9E19DB92B4E31BA9, 1013, 324},
};
constexpr int firstCachedDecade = -300;
constexpr int cachedDecadeStep = 8;

// The cached power c that brings a number of binary exponent e into
// alpha <= e + c.e + 64 <= gamma (-60 and -32), taking the least decade that
// reaches alpha; 78913 / 2^18 is log10(2) from above.
constexpr int alpha = -60;
const CachedPower& cachedPowerFor(int e) {
    const int f = alpha - e - 1;
    const int k = (f * 78913) / (1 << 18) + (f > 0 ? 1 : 0);
    const int index = (-firstCachedDecade + k + (cachedDecadeStep - 1)) / cachedDecadeStep;
    return cachedPowers[index];
}

// The number of decimal digits of n and 10 to one less.
int digitCount(std::uint32_t n, std::uint32_t& power) {
    int count = 10;
    power = 1000000000;
    while (count > 1 && n < power) {
        --count;
        power /= 10;
    }
    return count;
}

// Moves the last digit towards w while that stays within the interval and
// comes closer.
void roundTowards(char* digits, int length, std::uint64_t distance, std::uint64_t delta,
                  std::uint64_t rest, std::uint64_t tenK) {
    while (rest < distance && delta - rest >= tenK &&
           (rest + tenK < distance || distance - rest > rest + tenK - distance)) {
        --digits[length - 1];
        rest += tenK;
    }
}

// The digits of the scaled upper boundary, as few as the interval allows.
void generateDigits(Grisu2Digits& out, DiyFp low, DiyFp w, DiyFp high) {
    std::uint64_t delta = minus(high, low).f;
    std::uint64_t distance = minus(high, w).f;
    const DiyFp one{std::uint64_t{1} << -high.e, high.e};
    auto integral = static_cast<std::uint32_t>(high.f >> -one.e);
    std::uint64_t fractional = high.f & (one.f - 1);
    char* digits = out.digits.data();

    std::uint32_t power = 0;
    int remaining = digitCount(integral, power);
    while (remaining > 0) {
        digits[out.length++] = static_cast<char>('0' + integral / power);
        integral %= power;
        --remaining;
        const std::uint64_t rest = (std::uint64_t{integral} << -one.e) + fractional;
        if (rest <= delta) {
            out.exponent += remaining;
            roundTowards(digits, out.length, distance, delta, rest, std::uint64_t{power} << -one.e);
            return;
        }
        power /= 10;
    }
    int fractionDigits = 0;
    for (;;) {
        fractional *= 10;
        delta *= 10;
        distance *= 10;
        digits[out.length++] = static_cast<char>('0' + (fractional >> -one.e));
        fractional &= one.f - 1;
        ++fractionDigits;
        if (fractional <= delta) {
            break;
        }
    }
    out.exponent -= fractionDigits;
    roundTowards(digits, out.length, distance, delta, fractional, one.f);
}

}  // namespace

Grisu2Digits grisu2(double value) {
    const Boundaries b = boundaries(value);
    const CachedPower& cached = cachedPowerFor(b.plus.e);
    const DiyFp c{cached.f, cached.e};
    const DiyFp w = times(b.w, c);
    const DiyFp low = times(b.minus, c);
    const DiyFp high = times(b.plus, c);
    // One unit in from either end, for the error of the products.
    Grisu2Digits out;
    out.exponent = -cached.k;
    generateDigits(out, DiyFp{low.f + 1, low.e}, w, DiyFp{high.f - 1, high.e});
    return out;
}

}  // namespace kalvix
