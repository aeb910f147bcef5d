#include "print/SheetJson.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "console/picture/UsingFormat.h"
#include "print/ScreenText.h"
#include "sheet/PhysicalFactors.h"
#include "sheet/SkillPoints.h"

#ifndef KALVIX_VERSION
#error "KALVIX_VERSION must be defined by the build"
#endif

namespace kalvix {

namespace {

using json = nlohmann::ordered_json;

constexpr int sheetRows = Screen::rows - 1;

// A value rounded to `decimals` places by the formatter, as the sheet's
// pictures round it (halves away from zero on the exact float): a whole
// number without decimals, else a number with them.
json asShown(float value, int decimals) {
    const std::string picture =
        decimals == 0 ? "##########" : "##########." + std::string(decimals, '#');
    const FormatItem item = value;
    const std::string text = UsingFormat::render(picture, {&item, 1});
    if (decimals == 0) {
        return std::strtoll(text.c_str(), nullptr, 10);
    }
    return std::strtod(text.c_str(), nullptr);
}

// The shortest decimal that reads back as the float, so 1.05f is 1.05 and
// not 1.0499999523162842; nine significant digits always do.
double shortest(float value) {
    char text[32];
    for (int digits = 1;; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value || digits == 9) {
            return std::strtod(text, nullptr);
        }
    }
}

json characteristics(const CharacterSheet& sheet, const RuleTables& rules) {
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

json factors(const CharacterSheet& sheet, const RuleTables& rules) {
    const PhysicalFactors f = computePhysicalFactors(sheet, rules.race(sheet.raceIndex));
    return {
        {"CC", asShown(f.carryingCapacity, 1)}, {"LC", asShown(f.liftCapacity, 1)},
        {"DF", asShown(f.damageFactor, 0)},     {"SR", asShown(sheet.shockResistance, 0)},
        {"SF", asShown(f.staminaFactor, 0)},    {"WF", asShown(f.windFactor, 0)},
    };
}

const json& member(const json& object, const char* name) {
    const auto found = object.find(name);
    if (found == object.end()) {
        throw BadRecord(std::string("the file has no \"") + name + "\"");
    }
    return *found;
}

}  // namespace

json sheetJson(const PreparedSheet& prepared, const RunRecord& record) {
    const CharacterSheet& sheet = prepared.sheet;
    const RuleTables& rules = prepared.rules;
    return {
        {"format", sheetFormatName},
        {"formatVersion", sheetFormatVersion},
        {"program", "kalvix " KALVIX_VERSION},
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

std::string sheetJsonText(const PreparedSheet& prepared, const RunRecord& record) {
    return sheetJson(prepared, record).dump(2) + "\n";
}

SheetFile readSheetFile(std::string_view text) {
    const json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        throw BadRecord("the file is not JSON");
    }
    if (!document.is_object() || document.find("format") == document.end() ||
        document["format"] != sheetFormatName) {
        throw BadRecord("the file is not a kalvix sheet (its \"format\" is not \"" +
                        std::string(sheetFormatName) + "\")");
    }
    const json& version = member(document, "formatVersion");
    if (!version.is_number_integer() || version < oldestSheetFormatVersion ||
        version > sheetFormatVersion) {
        throw BadRecord("the sheet's format version " + version.dump() +
                        " is not one this program knows (it reads versions " +
                        std::to_string(oldestSheetFormatVersion) + " to " +
                        std::to_string(sheetFormatVersion) + ")");
    }
    SheetFile file;
    file.record = recordFromJson(member(document, "record"));
    const json& screen = member(document, "screen");
    if (!screen.is_array() || screen.size() != static_cast<std::size_t>(sheetRows)) {
        throw BadRecord("the sheet's \"screen\" is not a list of 24 rows");
    }
    for (const json& row : screen) {
        if (!row.is_string()) {
            throw BadRecord("the sheet's \"screen\" holds a row that is not a text");
        }
        file.screen.push_back(row.get<std::string>());
    }
    file.document = nlohmann::json::parse(text);
    return file;
}

}  // namespace kalvix
