#include "console/picture/UsingFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "console/picture/ExactDecimal.h"
#include "console/picture/Picture.h"
#include "console/picture/PictureCache.h"
#include "console/picture/ShortCopy.h"
#include "console/picture/WholeInPlace.h"

namespace kalvix {

namespace {

// Writes into a buffer known to hold the longest text that the picture and
// its items can give (ParsedPicture::boundFor), so that a write needs no check.
class Writer {
  public:
    explicit Writer(char* buffer) : next_(buffer) {}

    void put(char c) { *next_++ = c; }
    void put(std::string_view text) { next_ = copyShort(next_, text); }
    void fill(std::size_t count, char c) { next_ = fillShort(next_, count, c); }
    const char* end() const { return next_; }

  private:
    char* next_;
};

// The form for a number far too wide for its field: seven significant digits,
// rounded half away from zero, and a decimal exponent, e.g. 1.234568E+09.
void writeScientific(Writer& out, const ExactDecimal& value) {
    const std::string_view all = value.allDigits();
    const std::size_t first = all.find_first_not_of('0');
    int exponent = static_cast<int>(value.integerDigits().size()) - 1 - static_cast<int>(first);
    constexpr std::size_t significant = 7;
    std::array<char, significant> mantissa{};
    for (std::size_t i = 0; i < significant; ++i) {
        mantissa[i] = first + i < all.size() ? all[first + i] : '0';
    }
    if (first + significant < all.size() && all[first + significant] >= '5') {
        std::size_t i = significant;
        while (i > 0 && mantissa[i - 1] == '9') {
            mantissa[--i] = '0';
        }
        if (i > 0) {
            ++mantissa[i - 1];
        } else {
            // 9.999999x rounds up to 10.00000: one more power of ten.
            mantissa[0] = '1';
            ++exponent;
        }
    }
    out.put(mantissa[0]);
    out.put('.');
    out.put(std::string_view(mantissa.data() + 1, significant - 1));
    out.put('E');
    out.put(exponent < 0 ? '-' : '+');
    const int magnitude = std::abs(exponent);
    if (magnitude >= 100) {
        out.put(static_cast<char>('0' + magnitude / 100));
    }
    out.put(static_cast<char>('0' + magnitude / 10 % 10));
    out.put(static_cast<char>('0' + magnitude % 10));
}

constexpr int maxWidening = 4;

// Lays a number out in its field from its sign and its digits: `digits` is
// the whole part rounded to the field's places (no leading zeros, empty for
// zero), `fraction` the digits after the point; `number` is the exact value,
// for the scientific form.
template <typename Number>
void layOut(Writer& out, const DigitField& field, Number number, bool negative,
            std::string_view digits, std::string_view fraction) {
    // The sign follows the value before rounding: -0.04 shows as -0.0.
    const char sign = negative ? '-' : (field.isSigned ? '+' : '\0');
    const int used = (sign != '\0' ? 1 : 0) + static_cast<int>(digits.size());
    const int excess = used - field.integerPositions;
    if (excess > maxWidening) {
        out.put('%');
        if (sign != '\0') {
            out.put(sign);
        }
        // Rounded to its significant digits from the exact value, not from
        // the value rounded to the field's places.
        writeScientific(out, ExactDecimal(number));
        return;
    }
    if (excess > 0) {
        out.put('%');
    } else if (excess < 0) {
        // Without integer digits one of the padding places shows a "0".
        out.fill(static_cast<std::size_t>(-excess - (digits.empty() ? 1 : 0)), ' ');
    }
    if (sign != '\0') {
        out.put(sign);
    }
    if (excess < 0 && digits.empty()) {
        out.put('0');
    }
    out.put(digits);
    if (field.decimals > 0) {
        out.put('.');
        out.put(fraction);
    }
}

void writeNumber(Writer& out, const DigitField& field, float number) {
    const ExactDecimal value =
        ExactDecimal::rounded(number, static_cast<std::size_t>(field.decimals));
    layOut(out, field, number, value.negative(), value.integerDigits(), value.fractionDigits());
}

// A whole number is its own exact expansion: its digits as they stand and a
// fraction of zeros, as many as a float's rounding would keep.
void writeNumber(Writer& out, const DigitField& field, std::int32_t number) {
    static constexpr std::array<char, ExactDecimal::maxDecimals> zeros = [] {
        std::array<char, ExactDecimal::maxDecimals> all{};
        all.fill('0');
        return all;
    }();
    const std::uint32_t magnitude =
        number < 0 ? 0u - static_cast<std::uint32_t>(number) : static_cast<std::uint32_t>(number);
    std::array<char, 10> digits;
    const std::size_t length =
        magnitude == 0
            ? 0
            : static_cast<std::size_t>(
                  std::to_chars(digits.data(), digits.data() + digits.size(), magnitude).ptr -
                  digits.data());
    const std::size_t places =
        std::min(static_cast<std::size_t>(field.decimals), ExactDecimal::maxDecimals);
    layOut(out, field, number, number < 0, std::string_view(digits.data(), length),
           std::string_view(zeros.data(), places));
}

void writeText(Writer& out, const StringField& field, std::string_view text) {
    const auto width = static_cast<std::size_t>(field.width);
    const std::string_view shown = text.substr(0, width);
    out.put(shown);
    out.fill(width - shown.size(), ' ');
}

// A number for a string field or a text for a digit field is a mistake of the
// caller; the field is left blank at its own width so the rest of the line
// keeps its columns.
void writeItem(Writer& out, const FieldSpec& field, const FormatItem& item) {
    if (const auto* digitField = std::get_if<DigitField>(&field)) {
        if (const auto* whole = std::get_if<std::int32_t>(&item)) {
            writeNumber(out, *digitField, *whole);
        } else if (const auto* single = std::get_if<float>(&item)) {
            if (std::isfinite(*single)) {
                writeNumber(out, *digitField, *single);
            } else {
                out.put(*single < 0 ? "%-INF" : (*single > 0 ? "%INF" : "%NAN"));
            }
        } else {
            out.fill(static_cast<std::size_t>(digitField->width()), ' ');
        }
        return;
    }
    const auto& stringField = std::get<StringField>(field);
    if (const auto* text = std::get_if<std::string_view>(&item)) {
        writeText(out, stringField, *text);
    } else {
        out.fill(static_cast<std::size_t>(stringField.width), ' ');
    }
}

// Writes the text into `buffer`, which holds boundFor(items) characters; returns
// the end of what was written.
const char* renderInto(char* buffer, const Picture& parsed, std::span<const FormatItem> items) {
    Writer writer(buffer);
    writer.put(parsed.literals.front());
    const std::size_t fieldCount = parsed.fields.size();
    // Without fields there is nothing to put the items into: the text is
    // printed once (reusing it for every item would never end).
    std::size_t field = 0;
    for (std::size_t i = 0; fieldCount > 0 && i < items.size(); ++i) {
        // Running out of fields starts the picture again from its beginning.
        if (field == fieldCount) {
            field = 0;
            writer.put(parsed.literals.front());
        }
        writeItem(writer, parsed.fields[field], items[i]);
        writer.put(parsed.literals[field + 1]);
        ++field;
    }
    return writer.end();
}

// The fast path, for the program's own lines: with an item for each field and
// each fitting its field (a text for a text field, a whole number that the
// field holds for a field without decimals), a pass is the picture's fitting
// line with the items written into their places, the same text the general
// path writes piece by piece. Returns nullptr, having written what it may,
// when the items are not such; the general path then writes the line afresh.
// What it buys: without it a character of a batch costs about a fifth more,
// and inlined into print, whose fast path is then one call, a little more
// again (docs/PERFORMANCE.md, "What the other tricks buy").
[[gnu::always_inline]] inline const char* renderFitting(char* buffer, const FittingLine& line,
                                                        std::span<const FormatItem> items) {
    if (items.size() != line.fieldCount) {
        return nullptr;
    }
    std::memcpy(buffer, line.text.data(), FittingLine::size);
    for (std::size_t k = 0; k < line.fieldCount; ++k) {
        const FittingField& field = line.fields[k];
        char* place = buffer + field.start;
        if (field.kind == FittingField::Kind::Whole) {
            const auto* whole = std::get_if<std::int32_t>(&items[k]);
            if (whole == nullptr ||
                !writeWholeInPlace(place + field.width, field.width, field.isSigned, *whole)) {
                return nullptr;
            }
        } else {
            const auto* text = std::get_if<std::string_view>(&items[k]);
            if (text == nullptr) {
                return nullptr;
            }
            copyShort(place, text->substr(0, field.width));
        }
    }
    return buffer + line.length;
}

// The general path of print, apart so that the fast one saves no registers
// for it.
[[gnu::noinline]] void printLaidOut(TextConsole& console, const ParsedPicture& parsed,
                                    std::span<const FormatItem> items, bool newLine) {
    // The lines of the screens fit on the stack; a longer one takes the heap.
    std::array<char, 512> line;
    const std::size_t bound = parsed.boundFor(items.size());
    std::unique_ptr<char[]> longLine;
    char* buffer = line.data();
    if (bound > line.size()) {
        longLine = std::make_unique<char[]>(bound);
        buffer = longLine.get();
    }
    const char* end = renderInto(buffer, parsed.picture, items);
    console.printText(std::string_view(buffer, static_cast<std::size_t>(end - buffer)), newLine);
}

// The text of the picture and its items in `buffer` (boundFor(items) long);
// returns its end.
const char* renderLine(char* buffer, const ParsedPicture& parsed,
                       std::span<const FormatItem> items) {
    const char* end =
        parsed.hasFittingLine ? renderFitting(buffer, parsed.fitting, items) : nullptr;
    return end != nullptr ? end : renderInto(buffer, parsed.picture, items);
}

}  // namespace

std::string UsingFormat::render(std::string_view picture, std::span<const FormatItem> items) {
    const ParsedPicture& parsed = parsedPicture(picture);
    std::string out(parsed.boundFor(items.size()), '\0');
    out.resize(static_cast<std::size_t>(renderLine(out.data(), parsed, items) - out.data()));
    return out;
}

void UsingFormat::print(TextConsole& console, std::string_view picture,
                        std::initializer_list<FormatItem> items, bool newLine) {
    print(console, parsedPicture(picture), items, newLine);
}

void UsingFormat::print(TextConsole& console, const ParsedPicture& parsed,
                        std::initializer_list<FormatItem> items, bool newLine) {
    const std::span<const FormatItem> itemSpan(items.begin(), items.size());
    if (parsed.hasFittingLine) {
        std::array<char, FittingLine::size> line;
        if (const char* end = renderFitting(line.data(), parsed.fitting, itemSpan)) {
            console.printText(
                std::string_view(line.data(), static_cast<std::size_t>(end - line.data())),
                newLine);
            return;
        }
    }
    printLaidOut(console, parsed, itemSpan, newLine);
}

}  // namespace kalvix
