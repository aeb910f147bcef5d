#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "dice/Clock.h"
#include "dice/Dice.h"

namespace kalvix {

// How the dice take their chance: from the clock at every reseed, as the
// rules have it, or from one random start state with reseeds that change
// nothing.
enum class DiceMode { Clock, Independent };

// Every dice mode, the default first.
inline constexpr std::array<DiceMode, 2> diceModes = {DiceMode::Clock, DiceMode::Independent};

// What makes a run happen again exactly: the dice's way and start state, the
// clock readings the reseeds took and the keys read, each in order.
struct RunRecord {
    DiceMode dice = DiceMode::Clock;
    std::uint32_t startState = Dice::initialState;
    std::vector<TimeOfDay> clockReadings;
    std::vector<std::string> keys;

    friend bool operator==(const RunRecord&, const RunRecord&) = default;
};

// A record that cannot be read; what() says why, for the player.
class BadRecord : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// "HH:MM:SS.hh", and back (nothing for a text of another form or out of range).
std::string timeOfDayText(const TimeOfDay& time);
std::optional<TimeOfDay> timeOfDayFromText(std::string_view text);

// A mode's name on the command line and in a record ("clock"), and back.
std::string_view diceModeName(DiceMode mode);
std::optional<DiceMode> diceModeFromName(std::string_view name);

// The record as a JSON object and back; recordFromJson throws BadRecord.
nlohmann::ordered_json recordJson(const RunRecord& record);
RunRecord recordFromJson(const nlohmann::ordered_json& json);

}  // namespace kalvix
