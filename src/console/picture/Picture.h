#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kalvix {

// A run of "#" with optional "." and decimal "#"s, perhaps led by "+".
struct DigitField {
    // Positions before the point, the sign position of a signed field included.
    int integerPositions = 0;
    int decimals = 0;
    bool isSigned = false;

    int width() const { return integerPositions + (decimals > 0 ? decimals + 1 : 0); }
    friend bool operator==(const DigitField&, const DigitField&) = default;
};

// "\", spaces, "\": a text field as wide as the whole run.
struct StringField {
    int width = 0;
    friend bool operator==(const StringField&, const StringField&) = default;
};

using FieldSpec = std::variant<DigitField, StringField>;

// A picture parsed once into its fields and the literal text around them:
// literals[k] is printed before fields[k], and literals.back() after the last
// field, so there is always one more literal run than there are fields.
struct Picture {
    std::vector<std::string> literals;
    std::vector<FieldSpec> fields;

    static Picture parse(std::string_view picture);
};

}  // namespace kalvix
