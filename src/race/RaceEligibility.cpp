#include "race/RaceEligibility.h"

#include <string_view>

namespace kalvix {

bool isRaceEligible(const RuleTables& rules, const CharacterSheet& sheet, int race) {
    for (int i = 1; i <= characteristicCount; ++i) {
        if (sheet.score[i] < rules.raceMinimum(race, i)) {
            return false;
        }
    }
    const char digit = static_cast<char>('0' + race);
    const auto admits = [digit](std::string_view races) {
        return races.find(digit) != std::string_view::npos;
    };
    return admits(sheet.gravityRaces) && admits(sheet.climateRaces);
}

}  // namespace kalvix
