#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "driver/CharacterSheet.h"
#include "rules/RuleTables.h"

namespace kalvix {

// What a class name on the command line asks for: the class, and for the
// Tech, the answer to the Tech question.
struct ClassFilter {
    int classIndex = 0;
    std::optional<bool> mediTech;
};

// Names are the menu's and the race list's in lower case, matched whatever
// their case: "armsman", "tech", "scientist:research" ... with the short
// forms "research", "medical" and "engineering", and "meditech" for a Tech
// who answers MediTech ("tech" answers the regular Tech); "human" ...
// "saurian"; "male", "female".
std::optional<ClassFilter> classFilterFromName(std::string_view name, const RuleTables& rules);
std::optional<int> raceFromName(std::string_view name, const RuleTables& rules);
std::optional<Gender> genderFromName(std::string_view name);

// Every name each takes, in the order of the menu and the list.
std::vector<std::string> classFilterNames(const RuleTables& rules);
std::vector<std::string> raceNames(const RuleTables& rules);
std::vector<std::string> genderNames();

}  // namespace kalvix
