#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/picture/Picture.h"

namespace kalvix {

// A field's place on the fitting line of its picture.
struct FittingField {
    enum class Kind : std::uint8_t { Text, Whole };
    std::uint16_t start = 0;
    std::uint16_t width = 0;
    Kind kind = Kind::Text;
    bool isSigned = false;
};

// A picture as the formatter keeps it: parsed, and the longest text one pass
// through it can give, so that a line is written into a buffer of that size
// without a check. The formatter keeps those it is given by their text (see
// PictureCache.h); a line drawn at every key keeps its own where it is written
// (UsingFormat::print with a ParsedPicture).
struct ParsedPicture {
    Picture picture;
    std::size_t passBound = 0;
    // The line of one pass when there is an item for each field and each
    // fits its field (UsingFormat's fast path): the literals in place and
    // spaces in the fields' places, padded with spaces to whole blocks of
    // 16 bytes (passBound has room for the padding); where each field goes.
    // None for a picture with a field with decimals, whose items are
    // expanded exactly.
    bool hasFittingLine = false;
    std::string fittingLine;
    std::size_t fittingLength = 0;
    std::vector<FittingField> fittingFields;

    explicit ParsedPicture(std::string_view text);
    // The longest text that the picture can give with `items` items.
    std::size_t boundFor(std::size_t items) const;
};

}  // namespace kalvix
