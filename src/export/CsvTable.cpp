#include "export/CsvTable.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "json/JsonNumber.h"

namespace kalvix {

namespace {

// RFC 4180 ends every row, the last included, with CR LF.
constexpr std::string_view rowEnd = "\r\n";

// The figures after the characteristics, by their headings, in the order of
// the JSON sheet.
struct FigureColumn {
    std::string_view heading;
    ShownNumber ShownFigures::*figure;
};
constexpr std::array<FigureColumn, 10> figureColumns = {{
    {"height cm", &ShownFigures::bodyHeight},
    {"mass kg", &ShownFigures::bodyMass},
    {"CC", &ShownFigures::carryingCapacity},
    {"LC", &ShownFigures::liftCapacity},
    {"DF", &ShownFigures::damageFactor},
    {"SR", &ShownFigures::shockResistance},
    {"SF", &ShownFigures::staminaFactor},
    {"WF", &ShownFigures::windFactor},
    {"career SP", &ShownFigures::careerSkillPoints},
    {"other SP", &ShownFigures::otherSkillPoints},
}};

void appendInteger(std::string& out, int value) {
    char digits[12];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// The row without its end.
void appendCells(std::string& out, std::string_view className, const CharacterSheet& sheet,
                 const RuleTables& rules) {
    appendCsvField(out, className);
    out.push_back(',');
    appendCsvField(out, rules.raceName(sheet.raceIndex));
    out.push_back(',');
    appendCsvField(out, genderName(sheet.gender));
    for (const auto* values : {&sheet.score, &sheet.roll, &sheet.bonus}) {
        for (int i = 1; i <= characteristicCount; ++i) {
            out.push_back(',');
            appendInteger(out, (*values)[static_cast<std::size_t>(i)]);
        }
    }
    for (const FigureColumn& column : figureColumns) {
        out.push_back(',');
        appendJsonNumber(out, sheet.shown.*column.figure);
    }
    for (const std::string* text :
         {&sheet.gravityText, &sheet.atmosphereText, &sheet.climateText}) {
        out.push_back(',');
        appendCsvField(out, *text);
    }
}

}  // namespace

void appendCsvField(std::string& out, std::string_view text) {
    const auto special = [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; };
    if (std::none_of(text.begin(), text.end(), special)) {
        out.append(text);
        return;
    }
    out.push_back('"');
    for (const char c : text) {
        if (c == '"') {
            out.push_back('"');
        }
        out.push_back(c);
    }
    out.push_back('"');
}

void appendCsvHeader(std::string& out, const RuleTables& rules, bool identified) {
    out += "class,race,gender";
    for (const std::string_view suffix : {"", " roll", " bonus"}) {
        for (int i = 1; i <= characteristicCount; ++i) {
            out.push_back(',');
            appendCsvField(out, std::string(rules.characteristicName(i)) + std::string(suffix));
        }
    }
    for (const FigureColumn& column : figureColumns) {
        out.push_back(',');
        out += column.heading;
    }
    out += ",gravity,atmosphere,climate";
    if (identified) {
        out += ",name,code,id";
    }
    out += rowEnd;
}

void appendCsvRow(std::string& out, std::string_view className, const CharacterSheet& sheet,
                  const RuleTables& rules) {
    appendCells(out, className, sheet, rules);
    out += rowEnd;
}

void appendCsvRow(std::string& out, const FinishedCharacter& character, const RuleTables& rules) {
    appendCells(out, character.className, character.sheet, rules);
    out.push_back(',');
    // A spreadsheet takes a cell that starts with one of these for a
    // formula: a name is the player's text, never one, so a quote goes
    // first, as spreadsheets write a text that looks like a formula.
    const std::string_view formulaStarts = "=+-@";
    if (!character.name.empty() && formulaStarts.find(character.name.front()) != std::string::npos) {
        appendCsvField(out, "'" + character.name);
    } else {
        appendCsvField(out, character.name);
    }
    for (const std::string* text : {&character.code, &character.id}) {
        out.push_back(',');
        appendCsvField(out, *text);
    }
    out += rowEnd;
}

}  // namespace kalvix
