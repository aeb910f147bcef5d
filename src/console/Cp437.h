#pragma once

#include <string>

namespace kalvix {

// The glyph a PC text screen shows for a code-page-437 character. The control
// range 1..31 and 127 are pictures on that screen (24 and 25 are the arrows
// up and down), 0 shows blank and 255 as a no-break space.
char32_t cp437ToUnicode(unsigned char ch);

// Appends the UTF-8 encoding of a Unicode code point.
void appendUtf8(std::string& out, char32_t codePoint);

// The UTF-8 text of a code-page-437 character as the screen shows it.
std::string cp437ToUtf8(unsigned char ch);

}  // namespace kalvix
