#include "keys/KeyNames.h"

#include <array>
#include <charconv>

#include "keys/KeyCodes.h"

namespace kalvix {

namespace {

struct NamedKey {
    std::string_view name;
    const std::string& text;
};

const std::string tab{"\t"};

const std::array<NamedKey, 25> namedKeys = {{
    {"Space", keys::space},
    {"Enter", keys::enter},
    {"Escape", keys::escape},
    {"Backspace", keys::backspace},
    {"Tab", tab},
    {"Up", keys::up},
    {"Down", keys::down},
    {"Left", keys::left},
    {"Right", keys::right},
    {"Home", keys::home},
    {"End", keys::end},
    {"PageUp", keys::pageUp},
    {"PageDown", keys::pageDown},
    {"Insert", keys::insert},
    {"Delete", keys::del},
    {"F1", keys::f1},
    {"F2", keys::f2},
    {"F3", keys::f3},
    {"F4", keys::f4},
    {"F5", keys::f5},
    {"F6", keys::f6},
    {"F7", keys::f7},
    {"F8", keys::f8},
    {"F9", keys::f9},
    {"F10", keys::f10},
}};

constexpr std::string_view codePrefix = "code:";
constexpr std::string_view scanPrefix = "scan:";

std::optional<unsigned char> byteAfter(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) {
        return std::nullopt;
    }
    const std::string_view digits = name.substr(prefix.size());
    unsigned value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Digits only, in the shortest form, so that one key has one name.
    if (error != std::errc{} || end != digits.data() + digits.size() || value > 255 ||
        (digits.size() > 1 && digits.front() == '0')) {
        return std::nullopt;
    }
    return static_cast<unsigned char>(value);
}

}  // namespace

std::string keyName(const std::string& keyText) {
    for (const NamedKey& key : namedKeys) {
        if (key.text == keyText) {
            return std::string(key.name);
        }
    }
    if (keyText.size() == 1) {
        const auto c = static_cast<unsigned char>(keyText.front());
        if (c > ' ' && c < 0x7f) {
            return keyText;
        }
        return std::string(codePrefix) + std::to_string(c);
    }
    if (keyText.size() == 2 && keyText.front() == '\0') {
        return std::string(scanPrefix) + std::to_string(static_cast<unsigned char>(keyText[1]));
    }
    // Terminals deliver no other key texts.
    return std::string(codePrefix) + std::to_string(static_cast<unsigned char>(keyText.front()));
}

std::optional<std::string> keyFromName(std::string_view name) {
    if (name.size() == 1) {
        const auto c = static_cast<unsigned char>(name.front());
        if (c > ' ' && c < 0x7f) {
            return std::string(name);
        }
        return std::nullopt;
    }
    for (const NamedKey& key : namedKeys) {
        if (key.name == name) {
            return key.text;
        }
    }
    if (const auto code = byteAfter(name, codePrefix)) {
        return std::string(1, static_cast<char>(*code));
    }
    if (const auto scan = byteAfter(name, scanPrefix)) {
        return std::string{'\0', static_cast<char>(*scan)};
    }
    return std::nullopt;
}

}  // namespace kalvix
