#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/picture/ShownNumber.h"
#include "rules/RuleTables.h"

namespace kalvix {

enum class Gender { Male, Female };

// The gender as the sheet shows it.
constexpr std::string_view genderName(Gender gender) {
    return gender == Gender::Male ? "Male" : "Female";
}

// Body-table sex index of a gender: male 1, female 0.
constexpr int sexIndex(Gender gender) {
    return gender == Gender::Male ? male : female;
}

// The planet of birth as rolled by the birth-planet stage.
struct BirthPlanet {
    std::string gravityText;
    std::string atmosphereText;
    std::string climateText;
    // Race digits "1".."9" that the gravity band and the climate allow.
    std::string gravityRaces;
    std::string climateRaces;
    bool managedAtmosphere = false;
    float massFactor = 1.0f;
    float staminaBonus = 0.0f;
    // [i] for i = 1..4 (index 0 unused): score i was changed by the planet.
    std::array<bool, 5> planetModified{};
};

// The numbers of the finished sheet as its lines show them, rounded as the
// screen rounds them. The sheet's stages store each one as they draw its
// line, so that whatever writes a character down (the JSON sheet, a table
// row) reads them and works nothing out again.
struct ShownFigures {
    // Centimetres and kilograms, one decimal.
    ShownNumber bodyHeight;
    ShownNumber bodyMass;
    // Kilograms, one decimal.
    ShownNumber carryingCapacity;
    ShownNumber liftCapacity;
    // Whole numbers from here on.
    ShownNumber damageFactor;
    ShownNumber shockResistance;
    ShownNumber staminaFactor;
    ShownNumber windFactor;
    // Shown once the sheet is prepared for printing.
    ShownNumber careerSkillPoints;
    ShownNumber otherSkillPoints;

    friend bool operator==(const ShownFigures&, const ShownFigures&) = default;
};

// The one record of the character being generated. Characteristic arrays are
// indexed 1..14 as in the rules; index 0 is unused.
struct CharacterSheet : BirthPlanet {
    std::int16_t classIndex = 0;
    std::array<std::int16_t, characteristicCount + 1> roll{};
    std::array<std::int16_t, characteristicCount + 1> bonus{};
    std::array<std::int16_t, characteristicCount + 1> score{};
    float bonusPool = 0.0f;
    // The points the "!" key added to the pool, five a press.
    int bonusPointsAdded = 0;

    std::int16_t raceIndex = 0;
    Gender gender = Gender::Male;
    float bodyHeight = 0.0f;
    float bodyMass = 0.0f;
    float shockResistance = 0.0f;
    // A Tech answered MediTech; the class line reads "Medi-Tech".
    bool mediTech = false;
    float careerSum = 0.0f;
    float otherRoll = 0.0f;
    ShownFigures shown;

    // Puts the planet-of-birth fields, and only those, back to their starting
    // values (no texts or races, mass factor 1.0, stamina bonus 0, no marks),
    // as a new set of characteristics begins.
    void resetBirthPlanet() { static_cast<BirthPlanet&>(*this) = BirthPlanet{}; }
};

}  // namespace kalvix
