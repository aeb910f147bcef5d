#include "export/StatBlock.h"

#include "export/ExportText.h"
#include "json/JsonNumber.h"

namespace kalvix {

namespace {

void appendNumber(std::string& out, ShownNumber number) {
    appendJsonNumber(out, number);
}

}  // namespace

void appendStatBlock(std::string& out, const FinishedCharacter& character,
                     const RuleTables& rules) {
    const CharacterSheet& sheet = character.sheet;
    const ShownFigures& shown = sheet.shown;
    if (!character.name.empty()) {
        out += character.name;
        out += ": ";
    }
    out += characterKind(character, rules);
    out += ". ";
    for (int i = 1; i <= characteristicCount; ++i) {
        out += rules.characteristicName(i);
        out.push_back(' ');
        out += std::to_string(sheet.score[static_cast<std::size_t>(i)]);
        out += i < characteristicCount ? ", " : ". ";
    }
    out += "Height ";
    appendNumber(out, shown.bodyHeight);
    out += " cm, mass ";
    appendNumber(out, shown.bodyMass);
    out += " kg. CC ";
    appendNumber(out, shown.carryingCapacity);
    out += " kg, LC ";
    appendNumber(out, shown.liftCapacity);
    out += " kg, DF ";
    appendNumber(out, shown.damageFactor);
    out += ", SR ";
    appendNumber(out, shown.shockResistance);
    out += ", SF ";
    appendNumber(out, shown.staminaFactor);
    out += ", WF ";
    appendNumber(out, shown.windFactor);
    out += ". Skill points: career ";
    appendNumber(out, shown.careerSkillPoints);
    out += ", other ";
    appendNumber(out, shown.otherSkillPoints);
    out += ". Planet of birth: gravity ";
    out += sheet.gravityText;
    out += "; atmosphere ";
    out += sheet.atmosphereText;
    out += "; climate ";
    out += sheet.climateText;
    out += ". Check: ";
    out += replayCommand(character);
    out += " (id ";
    out += character.id;
    out += ").\n";
}

}  // namespace kalvix
