#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/CharacterSources.h"
#include "export/ExportFormat.h"
#include "generator/Batch.h"
#include "support/TempFolder.h"
#include "support/TextOutput.h"

namespace kalvix {
namespace {

using testing::readFile;
using testing::TempFolder;
using testing::writeFile;

using testing::TextOutput;

// The first character of the batch of seed 1, read back as --export reads
// it, under a name that holds what each format must escape: markup and
// both quotes for HTML and JSON, a leading "=" for a spreadsheet.
FinishedCharacter fixtureCharacter() {
    BatchRequest request;
    request.settings.seed = 1;
    TextOutput out;
    runBatch(request, out);
    nlohmann::ordered_json sheet = nlohmann::ordered_json::parse(out.text);
    sheet["name"] = "=Ilsa \"Red\" <Varn> & 'Co'";
    TempFolder folder;
    writeFile(folder / "ilsa.json", sheet.dump(2));
    auto loaded = loadCharacters({folder / "ilsa.json"}, std::nullopt, "cannot export");
    if (const auto* refusal = std::get_if<SourceRefusal>(&loaded)) {
        ADD_FAILURE() << refusal->message;
        return {};
    }
    return std::get<std::vector<FinishedCharacter>>(loaded).front();
}

// Each format of the one character against its golden file, byte for byte.
// KALVIX_UPDATE_GOLDEN=1 writes them anew, for a change meant to change them.
TEST(ExportFormatTest, EveryFormatOfOneCharacterIsItsGoldenFile) {
    const FinishedCharacter character = fixtureCharacter();
    const RuleTables rules;
    const bool update = std::getenv("KALVIX_UPDATE_GOLDEN") != nullptr;
    for (const ExportFormat format : exportFormats) {
        SCOPED_TRACE(std::string(exportFormatName(format)));
        const std::string path = std::string(KALVIX_TEST_DATA "/export/golden/ilsa-") +
                                 std::string(exportFormatName(format)) +
                                 std::string(exportFileExtension(format));
        const std::string text = exportText(format, {character}, rules);
        if (update) {
            writeFile(path, text);
        }
        EXPECT_EQ(text, readFile(path));
    }
}

// One character is a document alone, as an import dialog takes it; more are
// one file of them all; none is an empty file of the format.
TEST(ExportFormatTest, ManyCharactersAreOneFileOfThem) {
    const FinishedCharacter one = fixtureCharacter();
    const RuleTables rules;
    const std::vector<FinishedCharacter> three(3, one);
    for (const ExportFormat format : {ExportFormat::Foundry, ExportFormat::Roll20}) {
        const auto single = nlohmann::json::parse(exportText(format, {one}, rules));
        const auto many = nlohmann::json::parse(exportText(format, three, rules));
        ASSERT_TRUE(many.is_array());
        ASSERT_EQ(many.size(), 3u);
        EXPECT_EQ(many[2], single);
        EXPECT_EQ(nlohmann::json::parse(exportText(format, {}, rules)), nlohmann::json::array());
    }
    const std::string block = exportText(ExportFormat::Statblock, {one}, rules);
    EXPECT_EQ(exportText(ExportFormat::Statblock, three, rules),
              block + "\n" + block + "\n" + block);
    const std::string table = exportText(ExportFormat::Csv, three, rules);
    EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 4);
}

}  // namespace
}  // namespace kalvix
