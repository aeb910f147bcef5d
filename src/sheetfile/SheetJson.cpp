#include "sheetfile/SheetJson.h"

#include <cstring>
#include <optional>

#include "json/JsonValueWriter.h"
#include "keys/KeyNames.h"

#ifndef KALVIX_VERSION
#error "KALVIX_VERSION must be defined by the build"
#endif

namespace kalvix {

namespace {

// About what one character's document takes, so that it grows once at most.
constexpr std::size_t typicalSize = 8192;

template <typename Writer>
void writeCharacteristics(Writer& json, const CharacterSheet& sheet, const RuleTables& rules) {
    json.key("characteristics");
    json.beginArray();
    for (int i = 1; i <= characteristicCount; ++i) {
        json.beginObject();
        json.key("name");
        json.string(rules.characteristicName(i));
        json.key("roll");
        json.integer(sheet.roll[i]);
        json.key("bonus");
        json.integer(sheet.bonus[i]);
        json.key("score");
        json.integer(sheet.score[i]);
        json.endObject();
    }
    json.endArray();
}

template <typename Writer>
void writeBirthPlanet(Writer& json, const CharacterSheet& sheet) {
    json.key("birthPlanet");
    json.beginObject();
    json.key("gravity");
    json.string(sheet.gravityText);
    json.key("atmosphere");
    json.string(sheet.atmosphereText);
    json.key("climate");
    json.string(sheet.climateText);
    json.key("massFactor");
    json.shortest(sheet.massFactor);
    json.key("staminaBonus");
    json.shortest(sheet.staminaBonus);
    json.endObject();
}

template <typename Writer>
void writeFigures(Writer& json, const ShownFigures& shown) {
    json.key("body");
    json.beginObject();
    json.key("heightCm");
    json.number(shown.bodyHeight);
    json.key("massKg");
    json.number(shown.bodyMass);
    json.endObject();

    json.key("factors");
    json.beginObject();
    const std::pair<const char*, ShownNumber> factors[] = {
        {"CC", shown.carryingCapacity}, {"LC", shown.liftCapacity},  {"DF", shown.damageFactor},
        {"SR", shown.shockResistance},  {"SF", shown.staminaFactor}, {"WF", shown.windFactor},
    };
    for (const auto& [name, value] : factors) {
        json.key(name);
        json.number(value);
    }
    json.endObject();

    json.key("skillPoints");
    json.beginObject();
    json.key("career");
    json.number(shown.careerSkillPoints);
    json.key("other");
    json.number(shown.otherSkillPoints);
    json.endObject();
}

// "HH:MM:SS.hh" with its quotes.
void writeTimeOfDay(char (&text)[14], const TimeOfDay& time) {
    const auto two = [](char* at, int value) {
        at[0] = static_cast<char>('0' + value / 10 % 10);
        at[1] = static_cast<char>('0' + value % 10);
    };
    std::memcpy(text, "\"00:00:00.00\"", sizeof text);
    two(text + 1, time.hours);
    two(text + 4, time.minutes);
    two(text + 7, time.seconds);
    two(text + 10, time.hundredths);
}

template <typename Writer>
void writeRecord(Writer& json, const RunRecord& record) {
    json.beginObject();
    json.key("dice");
    json.string(diceModeName(record.dice));
    json.key("startState");
    json.integer(record.startState);
    json.key("clockReadings");
    json.beginArray();
    // A set of rolls reads the clock a dozen times in the same hundredth of
    // a second, so a reading is mostly the one before, whose text stands.
    char text[14];
    std::optional<TimeOfDay> written;
    for (const TimeOfDay& time : record.clockReadings) {
        if (time != written) {
            writeTimeOfDay(text, time);
            written = time;
        }
        json.raw(std::string_view(text, sizeof text - 1));
    }
    json.endArray();
    json.key("keys");
    json.beginArray();
    KeyNameSpace space;
    for (const std::string& key : record.keys) {
        json.string(keyName(key, space));
    }
    json.endArray();
    json.endObject();
}

// The sheet's document, told to a JsonWriter or a JsonValueWriter alike.
template <typename Writer>
void writeSheet(Writer& json, const PreparedSheet& prepared, const SheetRows& rows,
                const RunRecord& record, std::string_view name) {
    const CharacterSheet& sheet = prepared.sheet;
    const RuleTables& rules = prepared.rules;
    json.beginObject();
    json.key("format");
    json.string(sheetFormatName);
    json.key("formatVersion");
    json.integer(sheetFormatVersion);
    json.key("program");
    json.string("kalvix " KALVIX_VERSION);
    if (!name.empty()) {
        json.key("name");
        json.string(name);
    }
    json.key("class");
    json.string(prepared.className);
    writeCharacteristics(json, sheet, rules);
    // Only on a sheet whose pool "!" raised, so that every other sheet
    // stays as it was.
    if (sheet.bonusPointsAdded != 0) {
        json.key("bonusPointsAdded");
        json.integer(sheet.bonusPointsAdded);
    }
    writeBirthPlanet(json, sheet);
    json.key("race");
    json.string(rules.raceName(sheet.raceIndex));
    json.key("gender");
    json.string(genderName(sheet.gender));
    writeFigures(json, sheet.shown);
    if (prepared.keptWithoutP()) {
        json.key("keptWithoutP");
        json.raw("true");
    }
    json.key("screen");
    json.beginArray();
    for (int row = 1; row <= SheetRows::count; ++row) {
        json.string(rows.row(row));
    }
    json.endArray();
    json.key("record");
    writeRecord(json, record);
    json.endObject();
}

}  // namespace

void writeRecordJson(JsonWriter& json, const RunRecord& record) {
    writeRecord(json, record);
}

void appendSheetJson(std::string& out, const PreparedSheet& prepared, const SheetRows& rows,
                     const RunRecord& record, JsonLayout layout, std::string_view name) {
    JsonWriter json(out, layout);
    writeSheet(json, prepared, rows, record, name);
}

JsonValue sheetJsonValue(const PreparedSheet& prepared, const SheetRows& rows) {
    JsonValueWriter json;
    writeSheet(json, prepared, rows, RunRecord{}, {});
    JsonValue document = json.take();
    // The reader takes the record out of the document.
    document.erase("record");
    return document;
}

std::string sheetJsonText(const PreparedSheet& prepared, const SheetRows& rows,
                          const RunRecord& record, std::string_view name) {
    std::string text;
    text.reserve(typicalSize);
    appendSheetJson(text, prepared, rows, record, JsonLayout::Indented, name);
    text.push_back('\n');
    return text;
}

std::string sheetJsonText(const PreparedSheet& prepared, const RunRecord& record,
                          std::string_view name) {
    return sheetJsonText(prepared, SheetRows(prepared.screen), record, name);
}

}  // namespace kalvix
