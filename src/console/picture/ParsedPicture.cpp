/*
 * Turns a picture's text into literals and fields and works out ahead how much room its output
 * needs. The constructor parses first, since both the bound and the fitting line are built from
 * the parsed parts. The formatter sizes its buffers by boundFor and then writes unchecked, so a
 * bound that is too small would overrun them.
 */
#include "console/picture/ParsedPicture.h"

#include <string>

namespace kalvix {

namespace {

// More than any number can add to its field: a "%", a sign, the 39 integer
// digits of the largest float, and the texts of the scientific form.
constexpr std::size_t numberSlack = 64;

std::size_t widthOf(const FieldSpec& field) {
    if (const auto* digitField = std::get_if<DigitField>(&field)) {
        return static_cast<std::size_t>(digitField->width()) + numberSlack;
    }
    return static_cast<std::size_t>(std::get<StringField>(field).width);
}

}  // namespace

ParsedPicture::ParsedPicture(std::string_view text) : picture(Picture::parse(text)) {
    for (const std::string& literal : picture.literals) {
        passBound += literal.size();
    }
    for (const FieldSpec& field : picture.fields) {
        passBound += widthOf(field);
    }
    // The fast path copies the whole fitting line at once, so even a one-character picture needs
    // this much room.
    passBound += FittingLine::size;
    setFittingLine();
}

void ParsedPicture::setFittingLine() {
    if (picture.fields.size() > FittingLine::mostFields) {
        return;
    }
    std::string line = picture.literals.front();
    for (std::size_t k = 0; k < picture.fields.size(); ++k) {
        const FieldSpec& field = picture.fields[k];
        const auto* digitField = std::get_if<DigitField>(&field);
        if (digitField != nullptr && digitField->decimals > 0) {
            return;
        }
        const int width = digitField != nullptr ? digitField->integerPositions
                                                : std::get<StringField>(field).width;
        // Tested before the casts below, so that start and width stay at most 64 and fit a byte.
        if (line.size() + static_cast<std::size_t>(width) > FittingLine::size) {
            return;
        }
        FittingField& place = fitting.fields[k];
        place.start = static_cast<std::uint8_t>(line.size());
        place.width = static_cast<std::uint8_t>(width);
        if (digitField != nullptr) {
            place.kind = FittingField::Kind::Whole;
            place.isSigned = digitField->isSigned;
        }
        line.append(static_cast<std::size_t>(width), ' ');
        line += picture.literals[k + 1];
    }
    if (line.size() > FittingLine::size) {
        return;
    }
    fitting.text.fill(' ');
    line.copy(fitting.text.data(), line.size());
    fitting.length = line.size();
    fitting.fieldCount = picture.fields.size();
    // Set last: an early return above may leave some places filled in, and they are read only when
    // this is true.
    hasFittingLine = true;
}

std::size_t ParsedPicture::boundFor(std::size_t items) const {
    // Rounds up: 7 items over 3 fields take (7 + 2) / 3 = 3 passes. Without fields the text is
    // printed once.
    const std::size_t fields = picture.fields.size();
    // One pass for every call of the program; the division only for more.
    const std::size_t passes = items <= fields || fields == 0 ? 1 : (items + fields - 1) / fields;
    return passes * passBound;
}

}  // namespace kalvix
