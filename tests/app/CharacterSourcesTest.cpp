#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/CharacterSources.h"
#include "generator/Batch.h"
#include "record/RecordCode.h"
#include "sheetfile/SheetFile.h"
#include "support/TempFolder.h"
#include "support/TextOutput.h"

namespace kalvix {
namespace {

using json = nlohmann::ordered_json;
using testing::TempFolder;
using testing::writeFile;

using testing::TextOutput;

// Three characters of a batch, a JSON Lines line each.
std::vector<std::string> batchLines() {
    BatchRequest request;
    request.count = 3;
    request.settings.seed = 30;
    TextOutput out;
    runBatch(request, out);
    std::vector<std::string> lines;
    std::istringstream in(out.text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::vector<FinishedCharacter> loaded(const std::vector<std::string>& sources,
                                      std::optional<std::int64_t> line = {}) {
    auto result = loadCharacters(sources, line, "cannot export");
    if (const auto* refusal = std::get_if<SourceRefusal>(&result)) {
        ADD_FAILURE() << refusal->message;
        return {};
    }
    return std::get<std::vector<FinishedCharacter>>(result);
}

std::string refusalOf(const std::vector<std::string>& sources) {
    auto result = loadCharacters(sources, std::nullopt, "cannot export");
    const auto* refusal = std::get_if<SourceRefusal>(&result);
    return refusal ? refusal->message : "no refusal";
}

// Every form of SOURCE gives the same character, with the same code and id,
// and a kept sheet's name comes along; a JSON Lines file gives every line.
TEST(CharacterSourcesTest, EveryFormOfSourceGivesTheSameCharacter) {
    const std::vector<std::string> lines = batchLines();
    ASSERT_EQ(lines.size(), 3u);
    TempFolder folder;
    const std::string batch = folder / "batch.jsonl";
    writeFile(batch, lines[0] + "\n" + lines[1] + "\n\n" + lines[2] + "\n");
    json named = json::parse(lines[1]);
    named["name"] = "Ilsa <Varn>";
    const std::string sheet = folder / "kept.json";
    writeFile(sheet, named.dump(2) + "\n");

    const auto all = loaded({batch});
    ASSERT_EQ(all.size(), 3u);
    const FinishedCharacter& second = all[1];
    EXPECT_EQ(second.name, "");
    EXPECT_EQ(second.id.size(), 16u);
    EXPECT_NE(all[0].id, second.id);
    EXPECT_EQ(second.screen, readSheetFile(lines[1]).screen);

    const auto one = loaded({sheet, second.code, "https://example.org/kalvix/#" + second.code});
    ASSERT_EQ(one.size(), 3u);
    EXPECT_EQ(one[0].name, "Ilsa <Varn>");
    for (const FinishedCharacter& character : one) {
        EXPECT_EQ(character.screen, second.screen);
        EXPECT_EQ(character.code, second.code);
        EXPECT_EQ(character.id, second.id);
        EXPECT_EQ(character.className, second.className);
        EXPECT_EQ(character.sheet.score, second.sheet.score);
    }
    const auto onLine = loaded({batch}, 2);
    ASSERT_EQ(onLine.size(), 1u);
    EXPECT_EQ(onLine[0].id, second.id);
}

TEST(CharacterSourcesTest, TheFirstSourceThatCannotBeUsedRefusesTheLot) {
    const std::vector<std::string> lines = batchLines();
    TempFolder folder;
    json changed = json::parse(lines[1]);
    changed["characteristics"][0]["score"] = 19;
    const std::string batch = folder / "batch.jsonl";
    writeFile(batch, lines[0] + "\n" + changed.dump() + "\n" + lines[2] + "\n");
    json badName = json::parse(lines[0]);
    badName["name"] = "Ilsa\x1b[2J";
    const std::string named = folder / "named.json";
    writeFile(named, badName.dump(2));

    EXPECT_EQ(refusalOf({batch}), "cannot export line 2 of '" + batch +
                                      "': the replayed sheet differs from the file's "
                                      "'characteristics'");
    EXPECT_EQ(refusalOf({named}), "cannot export '" + named +
                                      "': the sheet's \"name\" 'Ilsa\\x1b[2J' cannot be used: a "
                                      "name holds no control characters");
    EXPECT_EQ(refusalOf({folder / "missing.json"}),
              "cannot read '" + (folder / "missing.json") +
                  "': No such file or directory");
}

}  // namespace
}  // namespace kalvix
