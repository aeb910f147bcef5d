#pragma once

#include <string>
#include <string_view>

namespace kalvix {

// A file name or argument as it may safely be shown in a message: in single
// quotes, with control characters (C0, DEL and the C1 range U+0080..U+009F),
// bytes that are not UTF-8 and the backslash written as escapes, so that a
// name cannot move the cursor, change colours or hide part of the message.
std::string quotedName(std::string_view name);
// The same without the quotes, for a name that stands at the end of a line.
std::string escapedName(std::string_view name);

}  // namespace kalvix
