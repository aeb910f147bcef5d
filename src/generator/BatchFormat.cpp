#include "generator/BatchFormat.h"

#include <algorithm>
#include <charconv>

#include "json/JsonNumber.h"
#include "sheetfile/ScreenText.h"
#include "sheetfile/SheetJson.h"

namespace kalvix {

namespace {

constexpr std::array<std::string_view, batchFormats.size()> formatNames = {"jsonl", "csv", "text"};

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

void appendCsvRow(std::string& out, const PreparedSheet& prepared) {
    const CharacterSheet& sheet = prepared.sheet;
    const RuleTables& rules = prepared.rules;
    appendCsvField(out, prepared.className);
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
    out += rowEnd;
}

}  // namespace

std::string_view batchFormatName(BatchFormat format) {
    return formatNames[static_cast<std::size_t>(format)];
}

std::optional<BatchFormat> batchFormatFromName(std::string_view name) {
    for (const BatchFormat format : batchFormats) {
        if (batchFormatName(format) == name) {
            return format;
        }
    }
    return std::nullopt;
}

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

void appendBatchHeader(std::string& out, BatchFormat format, const RuleTables& rules) {
    if (format != BatchFormat::Csv) {
        return;
    }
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
    out += rowEnd;
}

void appendBatchCharacter(std::string& out, BatchFormat format, const PreparedSheet& prepared,
                          const RunRecord& record, bool first) {
    switch (format) {
        case BatchFormat::Jsonl:
            appendSheetJson(out, prepared, SheetRows(prepared.screen), record, JsonLayout::OneLine);
            out.push_back('\n');
            return;
        case BatchFormat::Csv:
            appendCsvRow(out, prepared);
            return;
        case BatchFormat::Text:
            if (!first) {
                out.push_back('\f');
            }
            out += SheetRows(prepared.screen).text();
            return;
    }
}

}  // namespace kalvix
