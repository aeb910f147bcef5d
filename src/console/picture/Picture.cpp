#include "console/picture/Picture.h"

namespace kalvix {

namespace {

// Reads a digit field whose first "#" is at `pos`; returns the position after it.
std::size_t readDigitField(std::string_view picture, std::size_t pos, bool isSigned,
                           DigitField& field) {
    field.isSigned = isSigned;
    field.integerPositions = isSigned ? 1 : 0;
    while (pos < picture.size() && picture[pos] == '#') {
        ++field.integerPositions;
        ++pos;
    }
    // A point belongs to the field only when a decimal "#" follows it.
    if (pos + 1 < picture.size() && picture[pos] == '.' && picture[pos + 1] == '#') {
        ++pos;
        while (pos < picture.size() && picture[pos] == '#') {
            ++field.decimals;
            ++pos;
        }
    }
    return pos;
}

}  // namespace

Picture Picture::parse(std::string_view picture) {
    Picture result;
    result.literals.emplace_back();
    std::size_t pos = 0;
    while (pos < picture.size()) {
        const char ch = picture[pos];
        const bool hasNext = pos + 1 < picture.size();
        if (ch == '_') {
            // A trailing "_" has nothing to escape and is printed as it stands.
            result.literals.back() += hasNext ? picture[pos + 1] : '_';
            pos += hasNext ? 2 : 1;
        } else if (ch == '#' || (ch == '+' && hasNext && picture[pos + 1] == '#')) {
            DigitField field;
            pos = readDigitField(picture, ch == '+' ? pos + 1 : pos, ch == '+', field);
            result.fields.emplace_back(field);
            result.literals.emplace_back();
        } else if (ch == '\\') {
            std::size_t end = pos + 1;
            while (end < picture.size() && picture[end] == ' ') {
                ++end;
            }
            if (end < picture.size() && picture[end] == '\\') {
                result.fields.emplace_back(StringField{static_cast<int>(end - pos + 1)});
                result.literals.emplace_back();
                pos = end + 1;
            } else {
                // An unclosed backslash is plain text; the spaces after it stay literal too.
                result.literals.back() += ch;
                ++pos;
            }
        } else {
            result.literals.back() += ch;
            ++pos;
        }
    }
    return result;
}

}  // namespace kalvix
