#pragma once

#include <string>

#include "driver/CharacterSheet.h"
#include "rules/RuleTables.h"

namespace kalvix {

// What a prompt offers, as the JSON object a terminal that shows choices
// takes with the prompt (Terminal::promptData), made from the sheet and the
// rules, never from the screen's text. A prompt of choices gives
//   {"choices": [{"key": "a", "mark": "A", "label": "Armsman",
//                 "enabled": true, "note": ""}, ...]}
// with the key to strike, what the screen shows before the label, and a
// note: for a race that may not be chosen, what it misses; for one that may,
// the scores choosing it lowers. The bonus points give
//   {"pool": 5, "selected": 1, "lines": [{"name": "Physique", "roll": 55,
//     "score": 12, "next": 60, "bonus": 2, "selectable": true}, ...]}
// with all fourteen lines ("next" null at the top score; "selectable" for
// the lines the highlight moves over, "selected" the one it is on).
std::string classMenuData(const RuleTables& rules);
std::string raceChoiceData(const RuleTables& rules, const CharacterSheet& sheet);
std::string genderData();
std::string techQuestionData();
std::string adjustmentData(const RuleTables& rules, const CharacterSheet& sheet, int selected);

}  // namespace kalvix
