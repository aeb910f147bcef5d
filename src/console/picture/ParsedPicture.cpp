#include "console/picture/ParsedPicture.h"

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

// The block of the fitting line's copy.
constexpr std::size_t fittingBlock = 16;

}  // namespace

ParsedPicture::ParsedPicture(std::string_view text) : picture(Picture::parse(text)) {
    for (const std::string& literal : picture.literals) {
        passBound += literal.size();
    }
    for (const FieldSpec& field : picture.fields) {
        passBound += widthOf(field);
    }
    passBound += fittingBlock;

    fittingLine = picture.literals.front();
    for (std::size_t k = 0; k < picture.fields.size(); ++k) {
        const FieldSpec& field = picture.fields[k];
        const auto* digitField = std::get_if<DigitField>(&field);
        if (digitField != nullptr && digitField->decimals > 0) {
            fittingLine.clear();
            fittingFields.clear();
            return;
        }
        FittingField fitting;
        fitting.start = static_cast<std::uint16_t>(fittingLine.size());
        if (digitField != nullptr) {
            fitting.width = static_cast<std::uint16_t>(digitField->integerPositions);
            fitting.kind = FittingField::Kind::Whole;
            fitting.isSigned = digitField->isSigned;
        } else {
            fitting.width = static_cast<std::uint16_t>(std::get<StringField>(field).width);
        }
        fittingFields.push_back(fitting);
        fittingLine.append(fitting.width, ' ');
        fittingLine += picture.literals[k + 1];
    }
    hasFittingLine = true;
    fittingLength = fittingLine.size();
    fittingLine.append((fittingBlock - fittingLength % fittingBlock) % fittingBlock, ' ');
}

std::size_t ParsedPicture::boundFor(std::size_t items) const {
    const std::size_t fields = picture.fields.size();
    // One pass for every call of the program; the division only for more.
    const std::size_t passes = items <= fields || fields == 0 ? 1 : (items + fields - 1) / fields;
    return passes * passBound;
}

}  // namespace kalvix
