#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kalvix {

// The most characters (Unicode code points) a character's name holds.
inline constexpr std::size_t longestCharacterName = 64;

// What is wrong with `name` as a character's name, for the player, or
// nothing when it may be used: one line of UTF-8 of at most
// longestCharacterName characters, without control characters: none of C0
// (tab and line ends too), DEL, C1 (U+0080..U+009F), the line and paragraph
// separators U+2028 and U+2029, nor the controls that turn the direction of
// text around (U+061C, U+200E, U+200F, U+202A..U+202E, U+2066..U+2069), which
// would make a name read as something else where it is shown. The empty name
// is no name at all, and valid. The terminal, the page and the batch all
// check a name here.
std::optional<std::string> characterNameProblem(std::string_view name);

// Whether the code point is one that characterNameProblem refuses; what
// shows a text to a player escapes it.
bool isRefusedInName(char32_t code);

}  // namespace kalvix
