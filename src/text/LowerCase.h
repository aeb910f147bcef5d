#pragma once

#include <string>
#include <string_view>

namespace kalvix {

// The small letter of a capital A to Z, any other byte as it is: names of
// classes, races and genders on the command line and in kept files' names
// are ASCII, and the locale must not change them.
constexpr char lowerCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string lowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = lowerCase(c);
    }
    return out;
}

}  // namespace kalvix
