#include "driver/PromptChoices.h"

#include <algorithm>
#include <string_view>

#include "characteristics/CharacteristicLines.h"
#include "characteristics/CharacteristicRolls.h"
#include "json/JsonWriter.h"
#include "race/RaceEligibility.h"
#include "race/RaceStage.h"

namespace kalvix {

namespace {

struct Choice {
    std::string key;
    std::string mark;
    std::string label;
    bool enabled = true;
    std::string note = {};
};

template <typename Choices>
std::string choicesJson(const Choices& choices) {
    std::string out;
    {
        JsonWriter json(out, JsonLayout::OneLine);
        json.beginObject();
        json.key("choices");
        json.beginArray();
        for (const Choice& choice : choices) {
            json.beginObject();
            json.key("key");
            json.string(choice.key);
            json.key("mark");
            json.string(choice.mark);
            json.key("label");
            json.string(choice.label);
            json.key("enabled");
            json.raw(choice.enabled ? "true" : "false");
            json.key("note");
            json.string(choice.note);
            json.endObject();
        }
        json.endArray();
        json.endObject();
    }
    return out;
}

// Why race `race` may not be chosen: the minimums the scores miss, then the
// planet where it does not admit the race.
std::string whyNot(const RuleTables& rules, const CharacterSheet& sheet, int race) {
    std::string why;
    const auto add = [&why](std::string_view part) {
        why += why.empty() ? "needs " : ", ";
        why += part;
    };
    for (int i = 1; i <= characteristicCount; ++i) {
        const int minimum = rules.raceMinimum(race, i);
        if (sheet.score[i] < minimum) {
            add(std::string(rules.characteristicName(i)) + " " + std::to_string(minimum) +
                " (has " + std::to_string(sheet.score[i]) + ")");
        }
    }
    const char digit = static_cast<char>('0' + race);
    std::string planet;
    if (sheet.gravityRaces.find(digit) == std::string::npos) {
        planet = "gravity";
    }
    if (sheet.climateRaces.find(digit) == std::string::npos) {
        planet += planet.empty() ? "climate" : " and climate";
    }
    if (!planet.empty()) {
        why += (why.empty() ? "" : "; ") + std::string("not for this planet's ") + planet;
    }
    return why;
}

// What choosing race `race` does to the scores: those above its maximums
// are lowered to them, as the race list's notes say.
std::string whatItLowers(const RuleTables& rules, const CharacterSheet& sheet, int race) {
    std::string lowers;
    for (int i = 1; i <= characteristicCount; ++i) {
        const int maximum = rules.raceMaximum(race, i);
        if (sheet.score[i] > maximum) {
            lowers += lowers.empty() ? "lowers " : ", ";
            lowers += std::string(rules.characteristicName(i)) + " to " + std::to_string(maximum);
        }
    }
    if (race == ursoidRace && sheet.score[bravery] < ursoidBravery) {
        lowers += (lowers.empty() ? "" : "; ") + std::string("Bravery ") +
                  std::to_string(ursoidBravery - sheet.score[bravery]) + " short of " +
                  std::to_string(ursoidBravery);
    }
    return lowers;
}

}  // namespace

std::string classMenuData(const RuleTables& rules) {
    std::vector<Choice> choices;
    for (int c = 1; c <= classCount; ++c) {
        const char letter = static_cast<char>('A' + c - 1);
        choices.push_back({std::string(1, static_cast<char>(letter + 32)), std::string(1, letter),
                           std::string(rules.className(c))});
    }
    return choicesJson(choices);
}

std::string raceChoiceData(const RuleTables& rules, const CharacterSheet& sheet) {
    std::vector<Choice> choices;
    for (int r = 1; r <= raceCount; ++r) {
        const std::string digit(1, static_cast<char>('0' + r));
        const bool eligible = isRaceEligible(rules, sheet, r);
        choices.push_back({digit, digit, std::string(rules.raceName(r)), eligible,
                           eligible ? whatItLowers(rules, sheet, r) : whyNot(rules, sheet, r)});
    }
    return choicesJson(choices);
}

std::string genderData() {
    const Choice choices[] = {{"m", "M", "Male"}, {"f", "F", "Female"}};
    return choicesJson(choices);
}

std::string techQuestionData() {
    const Choice choices[] = {{"t", "T", "Tech", true, "a regular Tech"},
                              {"m", "M", "MediTech", true, "a Tech of medicine"}};
    return choicesJson(choices);
}

std::string adjustmentData(const RuleTables& rules, const CharacterSheet& sheet, int selected) {
    const auto keys = rules.classKeyCharacteristics(sheet.classIndex);
    std::string out;
    {
        JsonWriter json(out, JsonLayout::OneLine);
        json.beginObject();
        json.key("pool");
        json.number(static_cast<double>(sheet.bonusPool));
        json.key("selected");
        json.integer(selected);
        json.key("lines");
        json.beginArray();
        for (int i = 1; i <= characteristicCount; ++i) {
            json.beginObject();
            json.key("name");
            json.string(rules.characteristicName(i));
            json.key("roll");
            json.integer(adjustedRoll(sheet, i));
            json.key("score");
            json.integer(sheet.score[i]);
            json.key("next");
            if (sheet.score[i] >= scoreColumns) {
                json.raw("null");
            } else {
                json.integer(rules.scoreThreshold(i, sheet.score[i] + 1));
            }
            json.key("bonus");
            json.integer(sheet.bonus[i]);
            json.key("selectable");
            const bool key = std::find(keys.begin(), keys.end(), i) != keys.end();
            json.raw(key && isAdjustable(sheet, i) ? "true" : "false");
            json.endObject();
        }
        json.endArray();
        json.endObject();
    }
    return out;
}

}  // namespace kalvix
