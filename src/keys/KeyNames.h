#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kalvix {

// Key texts in a form a person can read and a JSON file can hold. A printable
// character stands for itself; ordinary control keys and the extended keys go
// by name ("Escape", "Up", "F1"), anything else by its code ("code:7" for a
// one-character key, "scan:94" for an extended key). A name is never one
// character long, so it cannot be taken for a typed key.
std::string keyName(const std::string& keyText);

// The same without a text of its own: the name, or the key text itself, or
// "code:N" or "scan:N" written in `space`.
using KeyNameSpace = std::array<char, 12>;
std::string_view keyName(std::string_view keyText, KeyNameSpace& space);

// The key text a name stands for; nothing for a name that stands for none.
std::optional<std::string> keyFromName(std::string_view name);

}  // namespace kalvix
