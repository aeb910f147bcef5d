#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "console/ScreenRender.h"
#include "sheetfile/SheetFile.h"
#include "sheetfile/SheetJson.h"
#include "support/PlayedGame.h"
#include "support/SheetJsonOracle.h"

namespace kalvix {
namespace {

using json = nlohmann::ordered_json;
using testing::PlayedSheet;

std::string trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

// Columns `first`.. of a row, trimmed.
std::string field(const Screen& screen, int row, int first, int length = 80) {
    return trimmed(renderRow(screen, row).substr(first - 1, length));
}

// The number that follows `label` on a row.
double numberAfter(const Screen& screen, int row, const std::string& label) {
    const std::string text = renderRow(screen, row);
    const std::size_t at = text.find(label);
    EXPECT_NE(at, std::string::npos) << label << " on row " << row << ": " << text;
    return at == std::string::npos ? NAN : std::stod(text.substr(at + label.size()));
}

// Rows 20 to 24 as one text: a long planet line wraps into the next row.
std::string planetLines(const Screen& screen) {
    std::string text;
    for (int row = 20; row <= 24; ++row) {
        text += renderRow(screen, row);
    }
    return text;
}

void expectMatchesScreen(const PlayedSheet& played) {
    const Screen& screen = played.screen;
    const CharacterSheet& sheet = played.sheet;
    const json document = json::parse(played.json);

    EXPECT_EQ(document["format"], "kalvix-sheet");
    EXPECT_EQ(document["formatVersion"], 2);
    EXPECT_EQ(document["program"], "kalvix 2.1");
    EXPECT_EQ(document["class"], field(screen, 3, 39));

    ASSERT_EQ(document["characteristics"].size(), 14u);
    for (int i = 1; i <= 14; ++i) {
        const json& c = document["characteristics"][i - 1];
        EXPECT_EQ(c["name"], field(screen, i + 4, 1, 15)) << i;
        EXPECT_EQ(c["score"], std::stoi(renderRow(screen, i + 4).substr(19, 2))) << i;
        EXPECT_EQ(c["roll"], sheet.roll[i]) << i;
        EXPECT_EQ(c["bonus"], sheet.bonus[i]) << i;
    }

    const json& planet = document["birthPlanet"];
    const std::string lines = planetLines(screen);
    EXPECT_NE(lines.find("Planetary Gravity Field:  " + planet["gravity"].get<std::string>()),
              std::string::npos);
    EXPECT_NE(lines.find("Planetary Atmosphere:  " + planet["atmosphere"].get<std::string>()),
              std::string::npos);
    EXPECT_NE(lines.find("Planetary Climate:  " + planet["climate"].get<std::string>()),
              std::string::npos);
    // The shortest decimal that reads back as the sheet's single-precision value.
    EXPECT_EQ(static_cast<float>(planet["massFactor"].get<double>()), sheet.massFactor);
    const std::string massNote = renderRow(screen, 8).substr(30, 14);
    if (massNote == "(Body mass is ") {
        EXPECT_EQ(std::lround(planet["massFactor"].get<double>() * 100),
                  std::lround(numberAfter(screen, 8, "(Body mass is ")));
    } else {
        EXPECT_EQ(planet["massFactor"], 1.0);
    }
    EXPECT_EQ(planet["staminaBonus"], sheet.staminaBonus);

    EXPECT_EQ("Race:  " + document["race"].get<std::string>() +
                  "    Gender:  " + document["gender"].get<std::string>(),
              field(screen, 5, 31));
    EXPECT_EQ(document["body"]["heightCm"], numberAfter(screen, 6, "Body height "));
    EXPECT_EQ(document["body"]["massKg"], numberAfter(screen, 7, "Body mass "));
    const char* factorNames[] = {"CC", "LC", "DF", "SR", "SF", "WF"};
    for (int k = 0; k < 6; ++k) {
        const std::string label = std::string("(") + factorNames[k] + "): ";
        EXPECT_EQ(document["factors"][factorNames[k]], numberAfter(screen, 10 + k, label))
            << factorNames[k];
    }
    // The whole-number fields are whole numbers in the document too.
    EXPECT_TRUE(document["factors"]["DF"].is_number_integer());
    EXPECT_EQ(document["skillPoints"]["career"], numberAfter(screen, 17, "Career SP: "));
    EXPECT_EQ(document["skillPoints"]["other"], numberAfter(screen, 18, "Other SP: "));
    EXPECT_TRUE(document["skillPoints"]["other"].is_number_integer());

    ASSERT_EQ(document["screen"].size(), 24u);
    for (int row = 1; row <= 24; ++row) {
        std::string text = renderRow(screen, row);
        text.erase(text.find_last_not_of(' ') + 1);
        EXPECT_EQ(document["screen"][row - 1], text) << "row " << row;
    }
    EXPECT_EQ(readSheetFile(played.json).record, played.record);
}

// Whole games of every class (and both Tech branches) from several starts,
// so that planets with and without a body-mass note come up.
TEST(SheetJsonTest, EveryFieldIsWhatTheSheetShows) {
    int massNotes = 0;
    for (const auto& [classLetter, mediTech] :
         {std::pair{'A', false}, {'B', false}, {'B', true}, {'C', false}, {'D', false},
          {'E', false}, {'F', false}}) {
        for (const std::uint64_t seed : {0u, 43u, 65u}) {
            SCOPED_TRACE(std::string(1, classLetter) + (mediTech ? "M" : "T") + " from " +
                         std::to_string(seed));
            const auto game = testing::playByProgram(
                testing::choicesOf(classLetter, seed % 2 ? Gender::Female : Gender::Male, mediTech),
                seed);
            ASSERT_EQ(game.sheets.size(), 1u);
            expectMatchesScreen(game.sheets.front());
            massNotes += renderRow(game.sheets.front().screen, 8).substr(30, 4) == "(Bod";
        }
    }
    EXPECT_GT(massNotes, 0);
}

// Hundreds of whole games, every class and both Tech branches, the races the
// player draws, both genders, every spending of the bonus points, many
// planets: the writer reads the values the sheet's stages stored and gives,
// in both layouts, exactly the bytes of the document that was worked out
// again from the sheet and dumped by the library; and as a value, what
// reading those bytes gives.
TEST(SheetJsonTest, TheWriterGivesTheBytesOfTheDocumentWorkedOutAgain) {
    const char classes[] = "ABBCDEF";
    int compared = 0;
    for (int game = 0; game < 420; ++game) {
        PlayerChoices choices = testing::choicesOf(
            classes[game % 7], game % 2 == 0 ? Gender::Male : Gender::Female, game % 7 == 2);
        choices.spend = spendPolicies[static_cast<std::size_t>(game / 7) % spendPolicies.size()];
        const auto played = testing::playByProgram(choices, static_cast<std::uint64_t>(game));
        ASSERT_EQ(played.sheets.size(), 1u);
        const PlayedSheet& sheet = played.sheets.front();
        const RuleTables rules;
        const PreparedSheet prepared{sheet.screen, sheet.sheet, rules, sheet.className,
                                     sheet.timesPrepared};
        ASSERT_EQ(sheet.json, testing::SheetJsonOracle::text(prepared, sheet.record))
            << "game " << game;
        std::string line;
        appendSheetJson(line, prepared, SheetRows(sheet.screen), sheet.record, JsonLayout::OneLine);
        ASSERT_EQ(line, testing::SheetJsonOracle::text(prepared, sheet.record, false))
            << "game " << game;
        // The document as a value, made without its text, is what reading
        // the text gives.
        const SheetRows rows(sheet.screen);
        ASSERT_EQ(sheetJsonValue(prepared, rows),
                  readSheetFile(sheetJsonText(prepared, rows, RunRecord{})).document)
            << "game " << game;
        ++compared;
    }
    EXPECT_EQ(compared, 420);
}

// Every key text a terminal can deliver (each character, each extended key)
// and texts of other lengths in a record: quotes, backslashes and control
// characters escaped, names and codes as the library writes them.
TEST(SheetJsonTest, EveryKeyOfARecordIsWrittenAsTheLibraryWritesItsName) {
    const auto played = testing::playByProgram(testing::choicesOf('B', Gender::Male), 98765);
    ASSERT_EQ(played.sheets.size(), 1u);
    const PlayedSheet& sheet = played.sheets.front();
    RunRecord record = sheet.record;
    record.keys.clear();
    for (int code = 0; code < 256; ++code) {
        record.keys.emplace_back(1, static_cast<char>(code));
        record.keys.push_back(std::string{'\0', static_cast<char>(code)});
    }
    record.keys.insert(record.keys.end(), {"ab", std::string{'"', '\\'}, "\0\0\0"});
    const RuleTables rules;
    const PreparedSheet prepared{sheet.screen, sheet.sheet, rules, sheet.className,
                                 sheet.timesPrepared};
    EXPECT_EQ(sheetJsonText(prepared, record), testing::SheetJsonOracle::text(prepared, record));
    std::string line;
    appendSheetJson(line, prepared, SheetRows(sheet.screen), record, JsonLayout::OneLine);
    EXPECT_EQ(line, testing::SheetJsonOracle::text(prepared, record, false));
}

TEST(SheetJsonTest, AMediTechIsShownAsOne) {
    const auto game = testing::playByProgram(testing::choicesOf('B', Gender::Male, true), 123456);
    ASSERT_EQ(game.sheets.size(), 1u);
    EXPECT_EQ(json::parse(game.sheets.front().json)["class"], "Medi-Tech");
    EXPECT_EQ(game.sheets.front().className, "Medi-Tech");
}

}  // namespace
}  // namespace kalvix
