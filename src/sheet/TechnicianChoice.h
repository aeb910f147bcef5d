#pragma once

#include <string_view>

#include "driver/Stage.h"

namespace kalvix {

// Asks a Tech whether it is a regular Tech or a MediTech and sets careerSum
// by the answer; a MediTech is relabelled on the class line. Only T and M, in
// either case, answer; every other key is ignored.
void askTechnicianBranch(StageContext& context);

// The class line of a Tech who answered MediTech.
inline constexpr std::string_view mediTechName = "Medi-Tech";

// The class name as the class line shows it.
std::string_view shownClassName(const CharacterSheet& sheet, const RuleTables& rules);

}  // namespace kalvix
