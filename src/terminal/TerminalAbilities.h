#pragma once

#include <optional>
#include <string>

namespace kalvix {

// What the terminal database says a terminal type can do, as far as the game
// depends on it: every screen is drawn at absolute positions on a cleared
// screen.
struct TerminalAbilities {
    bool cursorAddressing = false;
    bool clearScreen = false;
};

// The terminal database's entry for `type` (TERM's value), read without
// sending anything to the terminal; empty when the database has none. `fd`
// is the terminal, for its size.
std::optional<TerminalAbilities> lookUpTerminalAbilities(const char* type, int fd);

// Why the game cannot run on the terminal type `type` (the value of TERM,
// null when unset), or nothing when it can. `abilities` is empty when the
// terminal database does not know the type. The reason is one line, for
// standard error, and names the type.
std::optional<std::string> unfitTerminalReason(const char* type,
                                               const std::optional<TerminalAbilities>& abilities);

}  // namespace kalvix
