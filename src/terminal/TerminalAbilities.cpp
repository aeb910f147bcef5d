#include "terminal/TerminalAbilities.h"

// The terminal database's own interface; its header defines capability
// names such as `columns` and `lines` as macros, so it stays in this file.
#include <term.h>

#include <vector>

#include "text/QuotedName.h"

namespace kalvix {

std::optional<TerminalAbilities> lookUpTerminalAbilities(const char* type, int fd) {
    if (type == nullptr || *type == '\0') {
        return std::nullopt;
    }
    int error = 0;
    // 0 is the database's OK.
    if (setupterm(type, fd, &error) != 0) {
        return std::nullopt;
    }
    const auto has = [](const char* capability) {
        const char* value = tigetstr(capability);
        return value != nullptr && value != reinterpret_cast<char*>(-1) && *value != '\0';
    };
    const TerminalAbilities abilities{has("cup"), has("clear")};
    del_curterm(cur_term);
    return abilities;
}

std::optional<std::string> unfitTerminalReason(const char* type,
                                               const std::optional<TerminalAbilities>& abilities) {
    if (type == nullptr || *type == '\0') {
        return "TERM is not set (set it to the terminal's type, such as xterm-256color)";
    }
    const std::string name = "terminal type " + quotedName(type);
    if (!abilities) {
        return name +
               " is not in the terminal database, so the screen cannot be drawn (set TERM"
               " to the terminal's type, such as xterm-256color)";
    }
    std::vector<std::string> lacks;
    if (!abilities->cursorAddressing) {
        lacks.emplace_back("move the cursor to a place on the screen");
    }
    if (!abilities->clearScreen) {
        lacks.emplace_back("clear the screen");
    }
    if (lacks.empty()) {
        return std::nullopt;
    }
    std::string reason = name + " cannot " + lacks.front();
    if (lacks.size() > 1) {
        reason += " or " + lacks.back();
    }
    return reason + ", which the game's screens need";
}

}  // namespace kalvix
