#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace kalvix {

// How the dice take their chance: from the clock at every reseed, as the
// rules have it, or from one random start state with reseeds that change
// nothing.
enum class DiceMode { Clock, Independent };

// Every dice mode, the default first.
inline constexpr std::array<DiceMode, 2> diceModes = {DiceMode::Clock, DiceMode::Independent};

// A mode's name on the command line and in a record ("clock"), and back.
std::string_view diceModeName(DiceMode mode);
std::optional<DiceMode> diceModeFromName(std::string_view name);

}  // namespace kalvix
