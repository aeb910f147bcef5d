#include "text/QuotedName.h"

#include <algorithm>
#include <cstdint>

#include "text/CharacterName.h"
#include "text/Utf8.h"

namespace kalvix {

namespace {

void appendHex(std::string& out, unsigned char byte) {
    constexpr std::string_view digits = "0123456789abcdef";
    out += "\\x";
    out.push_back(digits[byte >> 4]);
    out.push_back(digits[byte & 0x0F]);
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
            const Utf8Character next = firstUtf8Character(name);
            // A control (C1, or one that turns the text's direction) is
            // escaped a byte at a time, as a byte that is no UTF-8 is.
            if (next.length == 0 || isRefusedInName(next.code)) {
                for (std::size_t i = 0; i < std::max<std::size_t>(next.length, 1); ++i) {
                    appendHex(out, static_cast<unsigned char>(name[i]));
                }
                name.remove_prefix(std::max<std::size_t>(next.length, 1));
            } else {
                out += name.substr(0, next.length);
                name.remove_prefix(next.length);
            }
            continue;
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
