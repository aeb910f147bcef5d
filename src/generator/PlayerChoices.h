#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "driver/CharacterSheet.h"

namespace kalvix {

// How the automatic player gives out the bonus points.
enum class SpendPolicy {
    // One point at a time to the class's key characteristic with the lowest
    // score (the top one of equals), never to one whose score is 19 already:
    // past the roll for 19 a point changes nothing.
    Key,
    // One point at a time to one of the key characteristics whose score can
    // still rise, each as likely.
    Random,
    // None: the pool stays as it is.
    None,
};

inline constexpr std::array<SpendPolicy, 3> spendPolicies = {SpendPolicy::Key, SpendPolicy::Random,
                                                             SpendPolicy::None};
std::string_view spendPolicyName(SpendPolicy policy);
std::optional<SpendPolicy> spendPolicyFromName(std::string_view name);

// What the automatic player is told to make; what is left open it chooses at
// random, each choice as likely as the others.
struct PlayerChoices {
    // 1..6, as the class menu lists them.
    std::optional<int> classIndex;
    // The answer at the Tech question: MediTech or the regular Tech.
    std::optional<bool> mediTech;
    // 1..9; a character the race does not fit is rolled again.
    std::optional<int> raceIndex;
    std::optional<Gender> gender;
    SpendPolicy spend = SpendPolicy::Key;
    // Sets rolled for one character before the player gives up on a race.
    int maxTries = 100000;
};

}  // namespace kalvix
