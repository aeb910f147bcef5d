#pragma once

namespace kalvix {

// The Unicode character a PC shows for code-page-437 character `ch`. The
// control codes have glyphs of their own on the PC screen (24 and 25 are the
// up and down arrows); 0 and 255 show as blank.
char32_t unicodeOfCp437(unsigned char ch);

// A plain ASCII stand-in for terminals that cannot show Unicode: the
// printable ASCII range as it is, the arrows as "^", "v", ">", "<", blanks as
// space, anything else as "?".
char asciiOfCp437(unsigned char ch);

}  // namespace kalvix
