/*
 * Converts dice modes to names and back through one shared table, so both directions agree.
 */
#include "dice/DiceMode.h"

#include <utility>

namespace kalvix {

namespace {

// Sized by diceModes: a mode added there without a row here leaves a zero entry, Clock with an
// empty name.
constexpr std::array<std::pair<DiceMode, std::string_view>, diceModes.size()> diceModeNames = {{
    {DiceMode::Clock, "clock"},
    {DiceMode::Independent, "independent"},
}};

}  // namespace

std::string_view diceModeName(DiceMode mode) {
    for (const auto& [candidate, name] : diceModeNames) {
        if (candidate == mode) {
            return name;
        }
    }
    return {};
}

std::optional<DiceMode> diceModeFromName(std::string_view name) {
    for (const auto& [mode, candidate] : diceModeNames) {
        if (candidate == name) {
            return mode;
        }
    }
    // The match is exact, case included: "Clock" gives nullopt.
    return std::nullopt;
}

}  // namespace kalvix
