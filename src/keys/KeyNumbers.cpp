#include "keys/KeyNumbers.h"

#include "keys/KeyCodes.h"

namespace kalvix {

namespace {

constexpr int extendedBase = 256;

}  // namespace

int keyNumber(const std::string& keyText) {
    const auto first = static_cast<unsigned char>(keyText[0]);
    return first == 0 ? extendedBase + static_cast<unsigned char>(keyText[1]) : first;
}

std::string keyTextOfNumber(int number) {
    if (number >= extendedBase) {
        return keys::extended(static_cast<char>(number - extendedBase));
    }
    return std::string(1, static_cast<char>(number));
}

}  // namespace kalvix
