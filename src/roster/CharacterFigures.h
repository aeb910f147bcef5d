#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sheetfile/FinishedCharacter.h"

namespace kalvix {

// One figure of a character as the party's papers and the comparison show
// it: its short heading, its text, and for a number, the value it is
// compared by (in units of its last decimal).
struct CharacterFigure {
    std::string heading;
    std::string text;
    std::optional<std::int64_t> units;
    // A text too long for a narrow column (the planet's, the code).
    bool wide = false;
};

// The figures of a character in the order every layout shows them: class,
// race, gender, the fourteen scores, body height and mass, the factors, the
// skill points, the planet's gravity, atmosphere and climate, and the code.
std::vector<CharacterFigure> characterFigures(const FinishedCharacter& character);

// How many figures that is, and where the fourteen scores start.
inline constexpr std::size_t figureCount = 3 + characteristicCount + 10 + 3 + 1;
inline constexpr std::size_t firstScoreFigure = 3;

// The name to show: the character's own, or "(no name)".
std::string shownName(const FinishedCharacter& character);

}  // namespace kalvix
