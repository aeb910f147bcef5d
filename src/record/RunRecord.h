#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "dice/Clock.h"
#include "dice/Dice.h"
#include "dice/DiceMode.h"
#include "record/KeyList.h"

namespace kalvix {

// What makes a run happen again exactly: the dice's way and start state, the
// clock readings the reseeds took and the keys read, each in order.
struct RunRecord {
    DiceMode dice = DiceMode::Clock;
    std::uint32_t startState = Dice::initialState;
    std::vector<TimeOfDay> clockReadings;
    KeyList keys;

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

}  // namespace kalvix
