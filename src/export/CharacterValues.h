#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rules/RuleTables.h"
#include "sheetfile/FinishedCharacter.h"

namespace kalvix {

// One value of a character as the tabletops' formats list them: every
// characteristic's score, the body, the physical factors, the skill points,
// the planet of birth and what the character is, each in its group, under a
// key and a label, with the share code and id among them.
struct CharacterValue {
    std::string_view group;
    std::string_view groupLabel;
    // The key in a Foundry actor's attributes ("physique", "heightCm").
    std::string key;
    // The attribute's name in a Roll20 sheet ("physique", "height_cm").
    std::string attributeName;
    std::string label;
    // A number written as JSON writes it ("40.6", "1.0"), else a text.
    std::string value;
    bool number = false;
};

std::vector<CharacterValue> characterValues(const FinishedCharacter& character,
                                            const RuleTables& rules);

}  // namespace kalvix
