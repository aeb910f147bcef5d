#pragma once

#include <cstddef>
#include <string_view>

namespace kalvix {

struct Utf8Character {
    char32_t code = 0;
    // Bytes it takes; 0 when the text does not start with well-formed UTF-8.
    std::size_t length = 0;
};

// The character at the start of a text that is not empty; overlong forms,
// surrogates and code points past U+10FFFF are not UTF-8.
Utf8Character firstUtf8Character(std::string_view text);

}  // namespace kalvix
