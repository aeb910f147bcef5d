#pragma once

#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "console/picture/UsingFormat.h"
#include "driver/PreparedSheet.h"
#include "keys/KeyNames.h"
#include "sheetfile/ScreenText.h"
#include "sheetfile/SheetJson.h"
#include "record/RunRecord.h"
#include "sheet/PhysicalFactors.h"
#include "sheet/SkillPoints.h"

namespace kalvix::testing {

// The JSON sheet as the program wrote it before its own writer: a document
// built with nlohmann-json and dumped, with every value worked out again from
// the sheet (the factors from the scores, each number rendered through a
// wide picture and read back), the rows rendered one by one. The writer of
// the program must give the very same bytes.
class SheetJsonOracle {
  public:
    using json = nlohmann::ordered_json;

    // dump(2) and a line feed, as a file; or dump(), as a line of JSON Lines.
    static std::string text(const PreparedSheet& prepared, const RunRecord& record,
                            bool indented = true) {
        const json document = build(prepared, record);
        return indented ? document.dump(2) + "\n" : document.dump();
    }

    static json build(const PreparedSheet& prepared, const RunRecord& record) {
        const CharacterSheet& sheet = prepared.sheet;
        const RuleTables& rules = prepared.rules;
        return {
            {"format", sheetFormatName},
            {"formatVersion", sheetFormatVersion},
            {"program", "kalvix 2.1"},
            {"class", prepared.className},
            {"characteristics", characteristics(sheet, rules)},
            {"birthPlanet",
             {
                 {"gravity", sheet.gravityText},
                 {"atmosphere", sheet.atmosphereText},
                 {"climate", sheet.climateText},
                 {"massFactor", shortest(sheet.massFactor)},
                 {"staminaBonus", shortest(sheet.staminaBonus)},
             }},
            {"race", rules.raceName(sheet.raceIndex)},
            {"gender", genderName(sheet.gender)},
            {"body",
             {{"heightCm", asShown(sheet.bodyHeight, 1)}, {"massKg", asShown(sheet.bodyMass, 1)}}},
            {"factors", factors(sheet, rules)},
            {"skillPoints",
             {
                 {"career", asShown(careerSkillPoints(sheet.careerSum), 0)},
                 {"other", asShown(otherSkillPoints(sheet.careerSum, sheet.otherRoll), 0)},
             }},
            {"screen", screenRows(prepared.screen)},
            {"record", recordJson(record)},
        };
    }

    // The value as a wide picture shows it, read back from the text.
    static json asShown(float value, int decimals) {
        const std::string picture =
            decimals == 0 ? "##########" : std::string("##########.").append(decimals, '#');
        const FormatItem item = value;
        const std::string text = UsingFormat::render(picture, {&item, 1});
        if (decimals == 0) {
            return std::strtoll(text.c_str(), nullptr, 10);
        }
        return std::strtod(text.c_str(), nullptr);
    }

    // The shortest "%.*g" that reads back as the float, as a double.
    static double shortest(float value) {
        char text[32];
        for (int digits = 1;; ++digits) {
            std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
            if (std::strtof(text, nullptr) == value || digits == 9) {
                return std::strtod(text, nullptr);
            }
        }
    }

    static json recordJson(const RunRecord& record) {
        json readings = json::array();
        for (const TimeOfDay& time : record.clockReadings) {
            readings.push_back(timeOfDayText(time));
        }
        json keys = json::array();
        for (const std::string& key : record.keys) {
            keys.push_back(keyName(key));
        }
        return json{
            {"dice", diceModeName(record.dice)},
            {"startState", record.startState},
            {"clockReadings", std::move(readings)},
            {"keys", std::move(keys)},
        };
    }

  private:
    static json characteristics(const CharacterSheet& sheet, const RuleTables& rules) {
        json list = json::array();
        for (int i = 1; i <= characteristicCount; ++i) {
            list.push_back({
                {"name", rules.characteristicName(i)},
                {"roll", sheet.roll[i]},
                {"bonus", sheet.bonus[i]},
                {"score", sheet.score[i]},
            });
        }
        return list;
    }

    static json factors(const CharacterSheet& sheet, const RuleTables& rules) {
        const PhysicalFactors f = computePhysicalFactors(sheet, rules.race(sheet.raceIndex));
        return {
            {"CC", asShown(f.carryingCapacity, 1)}, {"LC", asShown(f.liftCapacity, 1)},
            {"DF", asShown(f.damageFactor, 0)},     {"SR", asShown(sheet.shockResistance, 0)},
            {"SF", asShown(f.staminaFactor, 0)},    {"WF", asShown(f.windFactor, 0)},
        };
    }
};

}  // namespace kalvix::testing
