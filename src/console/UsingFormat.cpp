#include "console/UsingFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/Picture.h"

namespace kalvix {

namespace {

// The exact decimal value of an item: every binary fraction has a finite
// decimal expansion, so no digit of it is lost or rounded.
struct ExactDecimal {
    bool negative = false;
    std::string integerDigits;   // without leading zeros; empty for a zero whole part
    std::string fractionDigits;  // all digits after the point
};

// Decimal digits, least significant first.
using DigitVector = std::vector<unsigned char>;

void multiplySmall(DigitVector& digits, unsigned factor) {
    unsigned carry = 0;
    for (unsigned char& d : digits) {
        const unsigned product = d * factor + carry;
        d = static_cast<unsigned char>(product % 10);
        carry = product / 10;
    }
    while (carry > 0) {
        digits.push_back(static_cast<unsigned char>(carry % 10));
        carry /= 10;
    }
}

DigitVector digitsOf(std::uint64_t value) {
    DigitVector digits;
    do {
        digits.push_back(static_cast<unsigned char>(value % 10));
        value /= 10;
    } while (value > 0);
    return digits;
}

std::string stripLeadingZeros(std::string digits) {
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? std::string() : digits.substr(first);
}

ExactDecimal exactDecimal(std::int32_t value) {
    const std::int64_t wide = value;
    return {wide < 0, stripLeadingZeros(std::to_string(std::llabs(wide))), {}};
}

// The float is mantissa × 2^exponent; a negative exponent k is written as
// mantissa × 5^k / 10^k, which puts exactly k digits after the point.
ExactDecimal exactDecimal(float value) {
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
    DigitVector digits = digitsOf(mantissa);
    for (int i = 0; i < exponent; ++i) {
        multiplySmall(digits, 2);
    }
    const std::size_t fractionLength = exponent < 0 ? static_cast<std::size_t>(-exponent) : 0;
    for (std::size_t i = 0; i < fractionLength; ++i) {
        multiplySmall(digits, 5);
    }
    digits.resize(std::max(digits.size(), fractionLength + 1), 0);
    std::string text;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        text += static_cast<char>('0' + *it);
    }
    const std::size_t split = text.size() - fractionLength;
    return {(bits >> 31) != 0, stripLeadingZeros(text.substr(0, split)), text.substr(split)};
}

// Keeps the first `keep` digits of `digits`, rounding half away from zero on
// the digits dropped; a carry out of the top makes the result one digit longer.
std::string roundDigits(const std::string& digits, std::size_t keep) {
    std::string kept = digits.substr(0, keep);
    kept.resize(keep, '0');
    if (keep < digits.size() && digits[keep] >= '5') {
        std::size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9') {
            kept[--i] = '0';
        }
        if (i == 0) {
            kept.insert(kept.begin(), '1');
        } else {
            ++kept[i - 1];
        }
    }
    return kept;
}

ExactDecimal roundToDecimals(const ExactDecimal& value, int decimals) {
    const std::size_t integerLength = value.integerDigits.size();
    const std::string rounded = roundDigits(value.integerDigits + value.fractionDigits,
                                            integerLength + static_cast<std::size_t>(decimals));
    const std::size_t split = rounded.size() - static_cast<std::size_t>(decimals);
    ExactDecimal result{value.negative, stripLeadingZeros(rounded.substr(0, split)),
                        rounded.substr(split)};
    // A value that rounds to zero shows no minus sign.
    if (result.integerDigits.empty() &&
        result.fractionDigits.find_first_not_of('0') == std::string::npos) {
        result.negative = false;
    }
    return result;
}

// The form for a number far too wide for its field: seven significant digits
// and a decimal exponent, e.g. 1.234568E+09.
std::string scientific(const ExactDecimal& value) {
    const std::string all = value.integerDigits + value.fractionDigits;
    const std::size_t first = all.find_first_not_of('0');
    int exponent = static_cast<int>(value.integerDigits.size()) - 1 - static_cast<int>(first);
    std::string mantissa = roundDigits(all.substr(first), 7);
    if (mantissa.size() > 7) {
        mantissa.pop_back();
        ++exponent;
    }
    std::string digits = std::to_string(std::abs(exponent));
    if (digits.size() < 2) {
        digits.insert(digits.begin(), '0');
    }
    return mantissa.substr(0, 1) + "." + mantissa.substr(1) + "E" + (exponent < 0 ? "-" : "+") +
           digits;
}

constexpr int maxWidening = 4;

std::string renderNumber(const DigitField& field, const ExactDecimal& exact) {
    const ExactDecimal value = roundToDecimals(exact, field.decimals);
    const std::string sign = value.negative ? "-" : (field.isSigned ? "+" : "");
    const std::string& digits = value.integerDigits;
    const int used = static_cast<int>(sign.size() + digits.size());
    const int excess = used - field.integerPositions;
    std::string out;
    if (excess < 0) {
        // Without integer digits one of the padding places shows a "0".
        const int padding = -excess - (digits.empty() ? 1 : 0);
        out = std::string(static_cast<std::size_t>(padding), ' ') + sign +
              (digits.empty() ? "0" : digits);
    } else if (excess == 0) {
        out = sign + digits;
    } else if (excess <= maxWidening) {
        out = "%" + sign + digits;
    } else {
        return "%" + sign + scientific(exact);
    }
    if (field.decimals > 0) {
        out += "." + value.fractionDigits;
    }
    return out;
}

std::string renderText(const StringField& field, std::string_view text) {
    std::string out(text.substr(0, static_cast<std::size_t>(field.width)));
    out.resize(static_cast<std::size_t>(field.width), ' ');
    return out;
}

// A number for a string field or a text for a digit field is a mistake of the
// caller; the field is left blank at its own width so the rest of the line
// keeps its columns.
std::string renderItem(const FieldSpec& field, const FormatItem& item) {
    if (const auto* digitField = std::get_if<DigitField>(&field)) {
        if (const auto* whole = std::get_if<std::int32_t>(&item)) {
            return renderNumber(*digitField, exactDecimal(*whole));
        }
        if (const auto* single = std::get_if<float>(&item)) {
            if (!std::isfinite(*single)) {
                return *single < 0 ? "%-INF" : (*single > 0 ? "%INF" : "%NAN");
            }
            return renderNumber(*digitField, exactDecimal(*single));
        }
        return std::string(static_cast<std::size_t>(digitField->width()), ' ');
    }
    const auto& stringField = std::get<StringField>(field);
    if (const auto* text = std::get_if<std::string_view>(&item)) {
        return renderText(stringField, *text);
    }
    return std::string(static_cast<std::size_t>(stringField.width), ' ');
}

}  // namespace

std::string UsingFormat::render(std::string_view picture, std::span<const FormatItem> items) {
    const Picture parsed = Picture::parse(picture);
    const std::size_t fieldCount = parsed.fields.size();
    std::string out = parsed.literals.front();
    // Without fields there is nothing to put the items into: the text is
    // printed once (reusing it for every item would never end).
    if (fieldCount == 0) {
        return out;
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::size_t field = i % fieldCount;
        // Running out of fields starts the picture again from its beginning.
        if (i > 0 && field == 0) {
            out += parsed.literals.front();
        }
        out += renderItem(parsed.fields[field], items[i]);
        out += parsed.literals[field + 1];
    }
    return out;
}

void UsingFormat::print(TextConsole& console, std::string_view picture,
                        std::initializer_list<FormatItem> items, bool newLine) {
    console.printText(render(picture, std::span<const FormatItem>(items.begin(), items.size())),
                      newLine);
}

}  // namespace kalvix
