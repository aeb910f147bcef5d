#include "roster/SideBySide.h"

#include <algorithm>

#include "roster/CharacterFigures.h"
#include "text/Utf8.h"

namespace kalvix {

namespace {

constexpr std::size_t headingWidth = 12;
// A column holds its figure and the brackets of the highest.
constexpr std::size_t narrowestColumn = 8;

constexpr std::string_view bold = "\x1b[1m";
constexpr std::string_view boldGreen = "\x1b[1;32m";
constexpr std::string_view plain = "\x1b[0m";

// Characters (code points) of a text, which a terminal shows a cell each
// for the letters of names; bytes that are not UTF-8 count one each.
std::size_t shownWidth(std::string_view text) {
    std::size_t width = 0;
    while (!text.empty()) {
        const Utf8Character character = firstUtf8Character(text);
        text.remove_prefix(character.length == 0 ? 1 : character.length);
        ++width;
    }
    return width;
}

std::string padded(std::string text, std::size_t width) {
    const std::size_t shown = shownWidth(text);
    if (shown < width) {
        text.append(width - shown, ' ');
    }
    return text;
}

std::string letter(std::size_t column) {
    // A to Z, then AA, AB, ... for larger parties.
    std::string name;
    for (std::size_t n = column + 1; n > 0; n = (n - 1) / 26) {
        name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
    }
    return name;
}

}  // namespace

std::vector<ComparedRow> comparedRows(const std::vector<FinishedCharacter>& characters) {
    std::vector<ComparedRow> rows;
    ComparedRow names{"Name", {}, false, {}, false};
    std::vector<std::vector<CharacterFigure>> figures;
    for (const FinishedCharacter& character : characters) {
        names.texts.push_back(shownName(character));
        figures.push_back(characterFigures(character));
    }
    names.highest.assign(characters.size(), false);
    rows.push_back(std::move(names));
    for (std::size_t f = 0; f < figureCount; ++f) {
        ComparedRow row{figures.empty() ? std::string() : figures.front()[f].heading,
                        {},
                        false,
                        std::vector<bool>(characters.size(), false),
                        !figures.empty() && figures.front()[f].wide};
        for (const auto& own : figures) {
            row.texts.push_back(own[f].text);
            row.differs = row.differs || own[f].text != figures.front()[f].text;
        }
        if (row.differs && !figures.empty() && figures.front()[f].units) {
            std::int64_t most = *figures.front()[f].units;
            for (const auto& own : figures) {
                most = std::max(most, *own[f].units);
            }
            for (std::size_t c = 0; c < figures.size(); ++c) {
                row.highest[c] = *figures[c][f].units == most;
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string comparisonText(const std::vector<FinishedCharacter>& characters, bool colour) {
    const std::vector<ComparedRow> rows = comparedRows(characters);
    std::size_t width = narrowestColumn;
    for (const ComparedRow& row : rows) {
        if (!row.wide) {
            for (const std::string& text : row.texts) {
                width = std::max(width, shownWidth(text) + 3);
            }
        }
    }
    const auto stressed = [colour](std::string_view attribute, const std::string& text) {
        return colour ? std::string(attribute) + text + std::string(plain) : text;
    };
    const auto headingOf = [&](const ComparedRow& row) {
        return std::string(row.differs ? "* " : "  ") +
               (row.differs ? stressed(bold, padded(row.heading, headingWidth))
                            : padded(row.heading, headingWidth));
    };

    // The letters over the figures, past the room of a bracket.
    std::string out = padded("", 2 + headingWidth + 1);
    for (std::size_t c = 0; c < characters.size(); ++c) {
        out += padded(letter(c), width);
    }
    while (!out.empty() && out.back() == ' ') {
        out.pop_back();
    }
    out += "\n";
    for (const ComparedRow& row : rows) {
        if (row.wide) {
            continue;
        }
        std::string line = headingOf(row);
        for (std::size_t c = 0; c < row.texts.size(); ++c) {
            const bool highest = row.highest[c];
            // The brackets stand outside the column's text, so that numbers
            // stay in line whether marked or not.
            const std::string text = highest ? "[" + row.texts[c] + "]" : " " + row.texts[c];
            // The padding stays outside the stress, so that no line ends in
            // spaces the trim below cannot see.
            const std::size_t padding = width > shownWidth(text) ? width - shownWidth(text) : 0;
            line += (highest ? stressed(boldGreen, text) : text) + std::string(padding, ' ');
        }
        while (!line.empty() && line.back() == ' ') {
            line.pop_back();
        }
        out += line + "\n";
    }
    for (const ComparedRow& row : rows) {
        if (!row.wide) {
            continue;
        }
        out += row.differs ? "\n* " : "\n  ";
        out += row.differs ? stressed(bold, row.heading) : row.heading;
        out += '\n';
        for (std::size_t c = 0; c < row.texts.size(); ++c) {
            std::string line = "    " + padded(letter(c), 3) + row.texts[c];
            while (line.back() == ' ') {
                line.pop_back();
            }
            out += line + "\n";
        }
    }
    return out;
}

}  // namespace kalvix
