#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kalvix {

// A file name or argument as it may safely be shown in a message: in single
// quotes, with control characters (C0, DEL, the C1 range U+0080..U+009F and
// the others a character's name may not hold: the controls of the text's
// direction and the line and paragraph separators),
// bytes that are not UTF-8 and the backslash written as escapes, so that a
// name cannot move the cursor, change colours or hide part of the message.
std::string quotedName(std::string_view name);
// The same for a text that may be of any length (a name or value read from a
// file): past `longest` bytes it is cut, at a character, and ends in "…"
// inside the quotes.
std::string quotedName(std::string_view name, std::size_t longest);
// The same without the quotes, for a name that stands at the end of a line.
std::string escapedName(std::string_view name);

}  // namespace kalvix
