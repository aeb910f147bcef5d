#include "text/CharacterName.h"

#include "text/Utf8.h"

namespace kalvix {

bool isRefusedInName(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x061C || code == 0x200E ||
           code == 0x200F || code == 0x2028 || code == 0x2029 ||
           (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

std::optional<std::string> characterNameProblem(std::string_view name) {
    std::size_t characters = 0;
    while (!name.empty()) {
        const Utf8Character next = firstUtf8Character(name);
        if (next.length == 0) {
            return "a name is text in UTF-8, and this one is not";
        }
        if (isRefusedInName(next.code)) {
            return next.code == '\n' || next.code == '\r' || next.code == 0x2028 ||
                           next.code == 0x2029
                       ? std::string("a name is one line")
                       : std::string("a name holds no control characters");
        }
        if (++characters > longestCharacterName) {
            return "a name is at most " + std::to_string(longestCharacterName) + " characters";
        }
        name.remove_prefix(next.length);
    }
    return std::nullopt;
}

}  // namespace kalvix
