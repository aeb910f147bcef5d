#include "roster/CharacterFigures.h"

#include <array>

#include "export/ShownColumns.h"

namespace kalvix {

namespace {

// The CSV table's heading of a figure, as a column's heading: "Height cm".
std::string capitalised(std::string_view heading) {
    std::string text(heading);
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') {
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    }
    return text;
}

std::string shownText(ShownNumber number) {
    std::int64_t scale = 1;
    for (int i = 0; i < number.decimals; ++i) {
        scale *= 10;
    }
    const std::int64_t magnitude = number.units < 0 ? -number.units : number.units;
    std::string text = number.units < 0 ? "-" : "";
    text += std::to_string(magnitude / scale);
    if (number.decimals > 0) {
        std::string fraction = std::to_string(magnitude % scale);
        fraction.insert(0, static_cast<std::size_t>(number.decimals) - fraction.size(), '0');
        text += "." + fraction;
    }
    return text;
}

}  // namespace

std::vector<CharacterFigure> characterFigures(const FinishedCharacter& character) {
    const RuleTables rules;
    const CharacterSheet& sheet = character.sheet;
    std::vector<CharacterFigure> figures;
    figures.reserve(figureCount);
    figures.push_back({"Class", character.className, std::nullopt});
    figures.push_back({"Race", std::string(rules.raceName(sheet.raceIndex)), std::nullopt});
    figures.push_back({"Gender", std::string(genderName(sheet.gender)), std::nullopt});
    for (int i = 1; i <= characteristicCount; ++i) {
        const std::int16_t score = sheet.score[static_cast<std::size_t>(i)];
        figures.push_back({std::string(rules.characteristicName(i)), std::to_string(score), score});
    }
    for (const ShownColumn& column : shownColumns) {
        const ShownNumber number = sheet.shown.*column.figure;
        figures.push_back({capitalised(column.heading), shownText(number), number.units});
    }
    figures.push_back({"Gravity", sheet.gravityText, std::nullopt, true});
    figures.push_back({"Atmosphere", sheet.atmosphereText, std::nullopt, true});
    figures.push_back({"Climate", sheet.climateText, std::nullopt, true});
    figures.push_back({"Code", character.code, std::nullopt, true});
    return figures;
}

std::string shownName(const FinishedCharacter& character) {
    return character.name.empty() ? "(no name)" : character.name;
}

}  // namespace kalvix
