#pragma once

#include <charconv>
#include <initializer_list>
#include <string>
#include <string_view>

namespace kalvix {

// `value` in decimal, padded with zeros to `width` characters as printf's
// "%0*d" pads it (a minus sign counts), onto the end of `out`; without the
// C library's printf, which the web page does without.
inline void appendZeroPadded(std::string& out, int value, int width) {
    char digits[12];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const char* first = digits;
    const int length = static_cast<int>(end - digits);
    if (*first == '-') {
        out.push_back('-');
        ++first;
    }
    if (length < width) {
        out.append(static_cast<std::size_t>(width - length), '0');
    }
    out.append(first, end);
}

// Whole numbers laid out one after the other, each zero-padded to its width
// and followed by its separator: {{12, 2, ":"}, {5, 2, ""}} is "12:05".
struct PaddedField {
    int value;
    int width;
    std::string_view after;
};
inline std::string zeroPaddedFields(std::initializer_list<PaddedField> fields) {
    std::string out;
    for (const PaddedField& field : fields) {
        appendZeroPadded(out, field.value, field.width);
        out.append(field.after);
    }
    return out;
}

}  // namespace kalvix
