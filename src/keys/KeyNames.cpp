#include "keys/KeyNames.h"

#include <algorithm>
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

std::string_view keyName(std::string_view keyText, KeyNameSpace& space) {
    // The names by the key's one character, or by the scan code of an
    // extended key, looked up at once: a record's keys are named a few dozen
    // to a character, and a search of the list for each was a tenth of the
    // time a batch takes to write a character's JSON sheet.
    struct Names {
        std::array<std::string_view, 256> ofCharacter{};
        std::array<std::string_view, 256> ofScanCode{};
    };
    static const Names names = [] {
        Names table;
        for (const NamedKey& key : namedKeys) {
            const auto last = static_cast<unsigned char>(key.text.back());
            (key.text.size() == 1 ? table.ofCharacter : table.ofScanCode)[last] = key.name;
        }
        return table;
    }();
    const auto numbered = [&space](std::string_view prefix, unsigned char code) {
        std::copy(prefix.begin(), prefix.end(), space.begin());
        char* end =
            std::to_chars(space.data() + prefix.size(), space.data() + space.size(), code).ptr;
        return std::string_view(space.data(), static_cast<std::size_t>(end - space.data()));
    };
    const auto first = static_cast<unsigned char>(keyText.front());
    if (keyText.size() == 2 && first == 0) {
        const auto scan = static_cast<unsigned char>(keyText[1]);
        return names.ofScanCode[scan].empty() ? numbered(scanPrefix, scan) : names.ofScanCode[scan];
    }
    // Terminals deliver no other key texts than one character or two.
    if (keyText.size() == 1 && first > ' ' && first < 0x7f) {
        return keyText;
    }
    if (keyText.size() == 1 && !names.ofCharacter[first].empty()) {
        return names.ofCharacter[first];
    }
    return numbered(codePrefix, first);
}

std::string keyName(const std::string& keyText) {
    KeyNameSpace space;
    return std::string(keyName(keyText, space));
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
