#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/picture/Picture.h"

namespace kalvix {

// A field's place on the fitting line of its picture.
struct FittingField {
    enum class Kind : std::uint8_t { Text, Whole };
    std::uint8_t start = 0;
    std::uint8_t width = 0;
    Kind kind = Kind::Text;
    bool isSigned = false;
};

// The line of one pass through a picture when there is an item for each
// field and each fits its field (UsingFormat's fast path): the literals in
// place and spaces in the fields' places, padded with spaces to its whole
// size, which is copied at once; and where each field goes.
struct FittingLine {
    static constexpr std::size_t size = 64;
    static constexpr std::size_t mostFields = 4;

    std::array<char, size> text{};
    std::size_t length = 0;
    std::size_t fieldCount = 0;
    std::array<FittingField, mostFields> fields{};
};

// A picture as the formatter keeps it: parsed, and the longest text one pass
// through it can give, so that a line is written into a buffer of that size
// without a check. The formatter keeps those it is given by their text (see
// PictureCache.h); a line drawn at every key keeps its own where it is written
// (UsingFormat::print with a ParsedPicture).
struct ParsedPicture {
    Picture picture;
    std::size_t passBound = 0;
    // None for a picture with a field with decimals (its items are floats,
    // expanded exactly), more than FittingLine's fields, or a longer line.
    bool hasFittingLine = false;
    FittingLine fitting;

    explicit ParsedPicture(std::string_view text);
    // The longest text that the picture can give with `items` items.
    std::size_t boundFor(std::size_t items) const;

  private:
    void setFittingLine();
};

}  // namespace kalvix
