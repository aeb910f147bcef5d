#include "keys/KeyNumbers.h"

#include "keys/KeyCodes.h"

namespace kalvix {

int keyNumber(const std::string& keyText) {
    if (keyText.size() == 2 && keyText.front() == '\0') {
        return extendedKeyBase + static_cast<unsigned char>(keyText[1]);
    }
    // Terminals and the page deliver no other key texts; a record read from
    // a file keeps such a key by its first character.
    return keyText.empty() ? 0 : static_cast<unsigned char>(keyText.front());
}

std::string keyTextOfNumber(int number) {
    if (number >= extendedKeyBase) {
        return keys::extended(static_cast<char>(number - extendedKeyBase));
    }
    return std::string(1, static_cast<char>(number));
}

}  // namespace kalvix
