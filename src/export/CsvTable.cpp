#include "export/CsvTable.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

#include "export/ShownColumns.h"
#include "json/JsonNumber.h"

namespace kalvix {

namespace {

// RFC 4180 ends every row, the last included, with CR LF.
constexpr std::string_view rowEnd = "\r\n";

bool isSpecial(char c) {
    return c == ',' || c == '"' || c == '\r' || c == '\n';
}

// A field's text at `at`, quoted when it must be (2 * size + 2 at most).
char* writeField(char* at, std::string_view text) {
    if (std::none_of(text.begin(), text.end(), isSpecial)) {
        std::memcpy(at, text.data(), text.size());
        return at + text.size();
    }
    *at++ = '"';
    for (const char c : text) {
        if (c == '"') {
            *at++ = '"';
        }
        *at++ = c;
    }
    *at++ = '"';
    return at;
}

// The longest a characteristic's value takes, with its comma.
constexpr std::size_t longestInteger = 12;

// The row without its end, written in one pass into room made once for the
// longest it can be.
void appendCells(std::string& out, std::string_view className, const CharacterSheet& sheet,
                 const RuleTables& rules) {
    const std::string_view race = rules.raceName(sheet.raceIndex);
    const std::string_view gender = genderName(sheet.gender);
    const std::array<const std::string*, 3> planet = {&sheet.gravityText, &sheet.atmosphereText,
                                                      &sheet.climateText};
    std::size_t room = 2 * (className.size() + race.size() + gender.size()) + 8 +
                       3 * characteristicCount * longestInteger +
                       shownColumns.size() * (longestJsonNumber + 1);
    for (const std::string* text : planet) {
        room += 2 * text->size() + 3;
    }
    const std::size_t start = out.size();
    out.resize(start + room);
    char* at = out.data() + start;
    at = writeField(at, className);
    *at++ = ',';
    at = writeField(at, race);
    *at++ = ',';
    at = writeField(at, gender);
    for (const auto* values : {&sheet.score, &sheet.roll, &sheet.bonus}) {
        for (int i = 1; i <= characteristicCount; ++i) {
            *at++ = ',';
            at = std::to_chars(at, at + longestInteger, (*values)[static_cast<std::size_t>(i)]).ptr;
        }
    }
    for (const ShownColumn& column : shownColumns) {
        *at++ = ',';
        at = writeJsonNumber(at, sheet.shown.*column.figure);
    }
    for (const std::string* text : planet) {
        *at++ = ',';
        at = writeField(at, *text);
    }
    out.resize(static_cast<std::size_t>(at - out.data()));
}

}  // namespace

void appendCsvField(std::string& out, std::string_view text) {
    const std::size_t start = out.size();
    out.resize(start + 2 * text.size() + 2);
    out.resize(static_cast<std::size_t>(writeField(out.data() + start, text) - out.data()));
}

void appendCsvHeader(std::string& out, const RuleTables& rules, bool identified) {
    out += "class,race,gender";
    for (const std::string_view suffix : {"", " roll", " bonus"}) {
        for (int i = 1; i <= characteristicCount; ++i) {
            out.push_back(',');
            appendCsvField(out, std::string(rules.characteristicName(i)) + std::string(suffix));
        }
    }
    for (const ShownColumn& column : shownColumns) {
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
