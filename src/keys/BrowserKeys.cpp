#include "keys/BrowserKeys.h"

#include <algorithm>
#include <array>

#include "keys/KeyCodes.h"

namespace kalvix {

namespace {

struct NamedKey {
    std::string_view name;
    const std::string* keyText;
};

const std::array<NamedKey, 14> namedKeys = {{
    {"Enter", &keys::enter},
    {"Backspace", &keys::backspace},
    {"Escape", &keys::escape},
    {"Esc", &keys::escape},
    {"ArrowUp", &keys::up},
    {"ArrowDown", &keys::down},
    {"ArrowLeft", &keys::left},
    {"ArrowRight", &keys::right},
    {"Home", &keys::home},
    {"End", &keys::end},
    {"PageUp", &keys::pageUp},
    {"PageDown", &keys::pageDown},
    {"Insert", &keys::insert},
    {"Delete", &keys::del},
}};

constexpr int functionKeys = 10;

// "F1".."F10": the number, else 0.
int functionKeyNumber(std::string_view name) {
    if (name.size() < 2 || name.size() > 3 || name[0] != 'F') {
        return 0;
    }
    int number = 0;
    for (char c : name.substr(1)) {
        if (c < '0' || c > '9') {
            return 0;
        }
        number = number * 10 + (c - '0');
    }
    return number >= 1 && number <= functionKeys && name[1] != '0' ? number : 0;
}

}  // namespace

std::optional<std::string> keyTextOfBrowserKey(const BrowserKey& press) {
    if (press.ctrl || press.alt || press.meta) {
        return std::nullopt;
    }
    // A printable key reports the character it types, Shift already applied.
    if (press.key.size() == 1) {
        const unsigned char c = static_cast<unsigned char>(press.key[0]);
        if (c >= 0x20 && c < 0x7f) {
            return std::string(1, static_cast<char>(c));
        }
        return std::nullopt;
    }
    std::string keyText;
    if (const int n = functionKeyNumber(press.key); n != 0) {
        keyText = keys::f(n);
    } else {
        const auto it =
            std::find_if(namedKeys.begin(), namedKeys.end(),
                         [&](const NamedKey& named) { return named.name == press.key; });
        if (it == namedKeys.end()) {
            return std::nullopt;
        }
        keyText = *it->keyText;
    }
    // A terminal sends Shift with a cursor or function key as a modified
    // sequence that no PC key matches; Shift with RETURN, BACKSPACE or
    // ESCAPE is that key.
    const bool extended = keyText.front() == '\0';
    if (press.shift && extended) {
        return std::nullopt;
    }
    return keyText;
}

}  // namespace kalvix
