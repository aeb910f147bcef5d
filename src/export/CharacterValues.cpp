#include "export/CharacterValues.h"

#include "export/ExportText.h"
#include "json/JsonNumber.h"

namespace kalvix {

namespace {

std::string numberText(ShownNumber number) {
    std::string text;
    appendJsonNumber(text, number);
    return text;
}

std::string shortestText(float value) {
    std::string text;
    appendJsonShortest(text, value);
    return text;
}

}  // namespace

std::vector<CharacterValue> characterValues(const FinishedCharacter& character,
                                            const RuleTables& rules) {
    const CharacterSheet& sheet = character.sheet;
    const ShownFigures& shown = sheet.shown;
    std::vector<CharacterValue> values;
    for (int i = 1; i <= characteristicCount; ++i) {
        const std::string name(rules.characteristicName(i));
        const std::string key = characteristicKey(name);
        values.push_back({"characteristics", "Characteristics", key, key, name,
                          std::to_string(sheet.score[static_cast<std::size_t>(i)]), true});
    }
    const struct {
        std::string_view group;
        std::string_view groupLabel;
        const char* key;
        const char* attributeName;
        const char* label;
        ShownNumber number;
    } figures[] = {
        {"body", "Body", "heightCm", "height_cm", "Height (cm)", shown.bodyHeight},
        {"body", "Body", "massKg", "mass_kg", "Mass (kg)", shown.bodyMass},
        {"factors", "Physical factors", "cc", "cc", "Carrying capacity (kg)",
         shown.carryingCapacity},
        {"factors", "Physical factors", "lc", "lc", "Lift capacity (kg)", shown.liftCapacity},
        {"factors", "Physical factors", "df", "df", "Damage factor", shown.damageFactor},
        {"factors", "Physical factors", "sr", "sr", "Shock resistance", shown.shockResistance},
        {"factors", "Physical factors", "sf", "sf", "Stamina factor", shown.staminaFactor},
        {"factors", "Physical factors", "wf", "wf", "Wind factor", shown.windFactor},
        {"skillPoints", "Skill points", "career", "career_skill_points", "Career skill points",
         shown.careerSkillPoints},
        {"skillPoints", "Skill points", "other", "other_skill_points", "Other skill points",
         shown.otherSkillPoints},
    };
    for (const auto& figure : figures) {
        values.push_back({figure.group, figure.groupLabel, figure.key, figure.attributeName,
                          figure.label, numberText(figure.number), true});
    }
    constexpr std::string_view planet = "planet";
    constexpr std::string_view planetLabel = "Planet of birth";
    values.push_back({planet, planetLabel, "gravity", "gravity", "Gravity", sheet.gravityText});
    values.push_back(
        {planet, planetLabel, "atmosphere", "atmosphere", "Atmosphere", sheet.atmosphereText});
    values.push_back({planet, planetLabel, "climate", "climate", "Climate", sheet.climateText});
    values.push_back({planet, planetLabel, "massFactor", "mass_factor", "Mass factor",
                      shortestText(sheet.massFactor), true});
    values.push_back({planet, planetLabel, "staminaBonus", "stamina_bonus", "Stamina bonus",
                      shortestText(sheet.staminaBonus), true});
    constexpr std::string_view who = "character";
    constexpr std::string_view whoLabel = "Character";
    values.push_back({who, whoLabel, "class", "class", "Class", character.className});
    values.push_back({who, whoLabel, "race", "race", "Race",
                      std::string(rules.raceName(sheet.raceIndex))});
    values.push_back(
        {who, whoLabel, "gender", "gender", "Gender", std::string(genderName(sheet.gender))});
    values.push_back({who, whoLabel, "code", "kalvix_code", "Share code", character.code});
    values.push_back({who, whoLabel, "id", "kalvix_id", "KALVIX id", character.id});
    return values;
}

}  // namespace kalvix
