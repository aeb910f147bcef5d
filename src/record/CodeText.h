#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kalvix {

// The text of a share code around the bytes it carries, the same in every
// version of what the bytes hold: the mark "K", the version as one character
// ('1' for version 1), then the bytes and a CRC-32 of the version and the
// bytes, written in the base-58 alphabet (digits and letters without 0, O, I
// and l), 41 bits to every 7 characters. Letters and digits pass unchanged
// through links, chat programs and e-mail, and a changed, missing or added
// character fails the check.
inline constexpr char codeMark = 'K';

struct CodeContents {
    int version = 0;
    std::vector<std::uint8_t> bytes;
};

// The code of `contents`; its version is 1 to 58.
std::string codeText(const CodeContents& contents);

// What a code carries; throws BadRecord, saying why for the player, for a
// text that is not a code or fails its check. Any version is read: the check
// is made the same way in all.
CodeContents codeContents(std::string_view code);

// Whether `text` has the shape of a code: the mark, then only characters of
// the alphabet.
bool looksLikeCode(std::string_view text);

}  // namespace kalvix
