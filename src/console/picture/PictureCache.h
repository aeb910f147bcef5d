#pragma once

#include <cstddef>
#include <string_view>

#include "console/picture/Picture.h"

namespace kalvix {

// A picture as the formatter keeps it: parsed, and the longest text one pass
// through it can give, so that a line is written into a buffer of that size
// without a check.
struct ParsedPicture {
    Picture picture;
    std::size_t passBound = 0;

    explicit ParsedPicture(std::string_view text);
    // The longest text that the picture can give with `items` items.
    std::size_t boundFor(std::size_t items) const;
};

// The picture `text`, parsed the first time this thread sees it and kept.
// Parsing every picture at every use would make a whole headless character
// cost 2.4 times the instructions (174,600 against 72,400, callgrind); the
// lookup itself is the fast path, see PictureCache.cpp. The reference stays
// good until the next call.
const ParsedPicture& parsedPicture(std::string_view text);

}  // namespace kalvix
