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

// The PC key text of a browser key press, as a terminal would deliver the
// same key: a printable ASCII character as itself, SPACE, RETURN, BACKSPACE
// and ESCAPE as their codes, the cursor, editing and F1..F10 keys as a zero
// and the scan code. Every other key, and any key held with Ctrl, Alt or Meta
// (the browser's own shortcuts) or a cursor or function key held with Shift,
// gives nothing and belongs to the browser.
std::optional<std::string> keyTextOfBrowserKey(const BrowserKey& press);

}  // namespace kalvix
