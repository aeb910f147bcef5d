#include "text/QuotedName.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace kalvix {

namespace {

void appendHex(std::string& out, unsigned char byte) {
    constexpr std::string_view digits = "0123456789abcdef";
    out += "\\x";
    out.push_back(digits[byte >> 4]);
    out.push_back(digits[byte & 0x0F]);
}

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0.
std::size_t utf8Length(std::string_view text) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (byte(i) & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
    constexpr std::array<char32_t, 5> smallest = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
        return 0;
    }
    return length;
}

// Whether a well-formed UTF-8 character is a control that a terminal or a
// browser acts on instead of showing: the C1 controls U+0080..U+009F (C2 80
// to C2 9F), and the marks and overrides of bidirectional text, which turn
// what follows them around (U+061C, U+200E, U+200F, U+202A..U+202E,
// U+2066..U+2069).
bool isControl(std::string_view character) {
    const auto byte = [&character](std::size_t i) {
        return static_cast<unsigned char>(character[i]);
    };
    if (character.size() == 2) {
        return (byte(0) == 0xC2 && byte(1) <= 0x9F) || (byte(0) == 0xD8 && byte(1) == 0x9C);
    }
    if (character.size() != 3 || byte(0) != 0xE2) {
        return false;
    }
    return (byte(1) == 0x80 && (byte(2) == 0x8E || byte(2) == 0x8F ||
                                (byte(2) >= 0xAA && byte(2) <= 0xAE))) ||
           (byte(1) == 0x81 && byte(2) >= 0xA6 && byte(2) <= 0xA9);
}

}  // namespace

std::string escapedName(std::string_view name) {
    std::string out;
    while (!name.empty()) {
        const auto byte = static_cast<unsigned char>(name.front());
        if (byte == '\\') {
            out += "\\\\";
        } else if (byte == '\n') {
            out += "\\n";
        } else if (byte == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            appendHex(out, byte);
        } else if (byte >= 0x80) {
            const std::size_t length = utf8Length(name);
            if (length == 0 || isControl(name.substr(0, length))) {
                // Every byte of a control: a reader sees what it is.
                const std::size_t bytes = std::max<std::size_t>(length, 1);
                for (std::size_t i = 0; i < bytes; ++i) {
                    appendHex(out, static_cast<unsigned char>(name[i]));
                }
                name.remove_prefix(bytes);
                continue;
            } else {
                out += name.substr(0, length);
                name.remove_prefix(length);
                continue;
            }
        } else {
            out.push_back(static_cast<char>(byte));
        }
        name.remove_prefix(1);
    }
    return out;
}

namespace {

// Built front to back: the quote put before the name by operator+ made
// GCC 12's optimiser warn of an overlapping copy that cannot happen.
std::string quoted(std::string_view escaped, std::string_view tail) {
    std::string out;
    out.reserve(1 + escaped.size() + tail.size());
    out += '\'';
    out += escaped;
    out += tail;
    return out;
}

}  // namespace

std::string quotedName(std::string_view name) {
    return quoted(escapedName(name), "'");
}

std::string quotedName(std::string_view name, std::size_t longest) {
    if (name.size() <= longest) {
        return quotedName(name);
    }
    // Back to the start of the character the cut would split; a byte that
    // is no part of a character is escaped on its own anyway.
    std::size_t cut = longest;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80 && longest - cut < 3) {
        --cut;
    }
    return quoted(escapedName(name.substr(0, cut)), "\u2026'");
}

}  // namespace kalvix
