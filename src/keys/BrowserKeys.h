#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kalvix {

// A key press as a web browser reports it: KeyboardEvent.key ("a", "+",
// "Enter", "ArrowUp", "F5" ...) and whether Ctrl, Alt, Meta or Shift was held.
struct BrowserKey {
    std::string_view key;
    bool ctrl = false;
    bool alt = false;
    bool meta = false;
    bool shift = false;
};

// The keys held with a press as one number, a bit each, the form in which
// the page hands them over with the key's name (its script takes the bits
// from the program, see src/web/PageTables.h).
namespace modifierBit {
constexpr int ctrl = 1;
constexpr int alt = 2;
constexpr int meta = 4;
constexpr int shift = 8;
}  // namespace modifierBit

// The press of `key` with the modifier keys of `modifiers`.
constexpr BrowserKey browserKeyOf(std::string_view key, int modifiers) {
    return BrowserKey{key, (modifiers & modifierBit::ctrl) != 0, (modifiers & modifierBit::alt) != 0,
                      (modifiers & modifierBit::meta) != 0, (modifiers & modifierBit::shift) != 0};
}

// The PC key text of a browser key press, as a terminal would deliver the
// same key: a printable ASCII character as itself, SPACE, RETURN, BACKSPACE
// and ESCAPE as their codes, the cursor, editing and F1..F10 keys as a zero
// and the scan code. Every other key, and any key held with Ctrl, Alt or Meta
// (the browser's own shortcuts) or a cursor or function key held with Shift,
// gives nothing and belongs to the browser.
std::optional<std::string> keyTextOfBrowserKey(const BrowserKey& press);

}  // namespace kalvix
