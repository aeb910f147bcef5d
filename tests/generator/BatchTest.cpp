#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/ReplayCheck.h"
#include "export/CsvTable.h"
#include "generator/Batch.h"
#include "sheetfile/SheetFile.h"
#include "support/SheetSamples.h"

namespace kalvix {
namespace {

using json = nlohmann::json;

class TextOutput : public BatchOutput {
  public:
    bool write(std::string_view bytes) override {
        text.append(bytes);
        ++writes;
        return writes <= failAfter;
    }
    std::string text;
    int writes = 0;
    int failAfter = 1 << 30;
};

BatchRequest request(std::int64_t count, BatchFormat format, int jobs, std::uint64_t seed = 42) {
    BatchRequest r;
    r.count = count;
    r.format = format;
    r.jobs = jobs;
    r.settings.seed = seed;
    return r;
}

std::string made(const BatchRequest& r) {
    TextOutput out;
    const BatchEnd end = runBatch(r, out);
    EXPECT_EQ(end.reason, BatchEnd::Reason::Done);
    EXPECT_EQ(end.made, r.stats ? r.count : r.count);
    return out.text;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> list;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        list.push_back(line);
    }
    return list;
}

// The same seed gives the same bytes, on one job or many (and in the same
// order); another seed gives others.
TEST(BatchTest, TheSameSeedGivesTheSameBytesOnAnyNumberOfJobs) {
    for (const BatchFormat format : batchFormats) {
        SCOPED_TRACE(std::string(batchFormatName(format)));
        const std::string once = made(request(150, format, 1));
        EXPECT_EQ(made(request(150, format, 1)), once);
        EXPECT_EQ(made(request(150, format, 8)), once);
        EXPECT_EQ(made(request(150, format, 3)), once);
        EXPECT_NE(made(request(150, format, 1, 43)), once);
        EXPECT_EQ(made(request(1, format, 8)), made(request(1, format, 1)));
        // More jobs than processors; and a batch of many more parts than
        // can wait for the writer, so that makers wait for room.
        EXPECT_EQ(made(request(150, format, 256)), once);
        EXPECT_EQ(made(request(1200, format, 2)), made(request(1200, format, 1)));
    }
    BatchRequest stats = request(150, BatchFormat::Jsonl, 1);
    stats.stats = true;
    TextOutput one;
    TextOutput eight;
    const BatchEnd byOne = runBatch(stats, one);
    stats.jobs = 8;
    const BatchEnd byEight = runBatch(stats, eight);
    const RuleTables rules;
    EXPECT_EQ(byOne.stats.text(rules, ""), byEight.stats.text(rules, ""));
    EXPECT_TRUE(one.text.empty());
}

// A sample of lines holding every class as shown (the MediTech too) and
// every race that fitted: each is a sheet file that replays to its own rows.
TEST(BatchTest, EveryLineIsASheetThatReplays) {
    std::vector<std::string> sheets = lines(made(request(400, BatchFormat::Jsonl, 4)));
    // Independent dice too, and their records.
    BatchRequest independent = request(30, BatchFormat::Jsonl, 2);
    independent.settings.dice = DiceMode::Independent;
    for (std::string& sheet : lines(made(independent))) {
        EXPECT_NE(sheet.find("\"dice\":\"independent\""), std::string::npos);
        const SheetFile file = readSheetFile(sheet);
        EXPECT_EQ(checkReplay(file).problem, std::nullopt);
    }
    ASSERT_EQ(sheets.size(), 400u);
    std::map<std::pair<std::string, std::string>, const std::string*> sample;
    for (const std::string& sheet : sheets) {
        const json document = json::parse(sheet);
        sample.emplace(
            std::pair{document["class"].get<std::string>(), document["race"].get<std::string>()},
            &sheet);
    }
    std::set<std::string> classes;
    std::set<std::string> races;
    for (const auto& [kind, sheet] : sample) {
        SCOPED_TRACE(kind.first + " " + kind.second);
        classes.insert(kind.first);
        races.insert(kind.second);
        const SheetFile file = readSheetFile(*sheet);
        EXPECT_EQ(checkReplay(file).problem, std::nullopt);
        testing::keepSheetSample(*sheet);
    }
    EXPECT_EQ(classes.size(), 7u);
    // All but the Transhuman, whose minimums a batch this size never meets.
    EXPECT_EQ(races.size(), 8u);
}

TEST(BatchTest, EveryCharacterMeetsTheFilters) {
    const struct {
        int classIndex;
        std::optional<bool> mediTech;
        std::optional<int> race;
        std::optional<Gender> gender;
        const char* shownClass;
        const char* shownRace;
        const char* shownGender;
    } cases[] = {
        {1, std::nullopt, 6, Gender::Female, "Armsman", "Feline", "Female"},
        {2, true, std::nullopt, Gender::Male, "Medi-Tech", nullptr, "Male"},
        {2, false, 9, std::nullopt, "Tech", "Saurian", nullptr},
        {6, std::nullopt, 7, std::nullopt, "Astronaut", "Ursoid", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shownClass);
        BatchRequest r = request(40, BatchFormat::Jsonl, 2);
        r.settings.choices.classIndex = c.classIndex;
        r.settings.choices.mediTech = c.mediTech;
        r.settings.choices.raceIndex = c.race;
        r.settings.choices.gender = c.gender;
        for (const std::string& sheet : lines(made(r))) {
            const json document = json::parse(sheet);
            EXPECT_EQ(document["class"], c.shownClass);
            if (c.shownRace != nullptr) {
                EXPECT_EQ(document["race"], c.shownRace);
            }
            if (c.shownGender != nullptr) {
                EXPECT_EQ(document["gender"], c.shownGender);
            }
        }
    }
}

// A race that no set fits within the tries ends the batch after the last
// whole character, which a failing write does too.
TEST(BatchTest, AFilterNotMetOrAFailedWriteEndsTheBatch) {
    BatchRequest r = request(10, BatchFormat::Csv, 2);
    r.settings.choices.raceIndex = 3;
    r.settings.choices.maxTries = 20;
    TextOutput out;
    BatchEnd end = runBatch(r, out);
    EXPECT_EQ(end.reason, BatchEnd::Reason::GaveUp);
    EXPECT_EQ(end.made, 0);
    EXPECT_EQ(lines(out.text).size(), 1u) << "the header alone";

    TextOutput failing;
    failing.failAfter = 2;
    end = runBatch(request(200, BatchFormat::Jsonl, 4), failing);
    EXPECT_EQ(end.reason, BatchEnd::Reason::WriteFailed);
    EXPECT_LT(end.made, 200);

    std::atomic<bool> stop{true};
    TextOutput stopped;
    end = runBatch(request(200, BatchFormat::Jsonl, 4), stopped, {}, &stop);
    EXPECT_EQ(end.reason, BatchEnd::Reason::Stopped);
    EXPECT_EQ(end.made, 0);
}

TEST(BatchTest, TextSheetsStandApartByFormFeeds) {
    const std::string text = made(request(3, BatchFormat::Text, 2));
    std::vector<std::string> sheets;
    std::size_t start = 0;
    for (std::size_t feed = text.find('\f'); feed != std::string::npos;
         start = feed + 1, feed = text.find('\f', start)) {
        sheets.push_back(text.substr(start, feed - start));
    }
    sheets.push_back(text.substr(start));
    ASSERT_EQ(sheets.size(), 3u);
    for (const std::string& sheet : sheets) {
        const std::vector<std::string> rows = lines(sheet);
        ASSERT_EQ(rows.size(), 24u);
        EXPECT_EQ(rows[0], "Starvellion Character Generator - Complete (2.0-2.21 & 4.0)");
        EXPECT_EQ(sheet.back(), '\n');
    }
}

TEST(BatchTest, CsvFieldsAreQuotedWhereTheyMustBe) {
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {"Type 1: Terran Arid Planet", "Type 1: Terran Arid Planet"},
        {"low pressure, < 500 mm IPP", "\"low pressure, < 500 mm IPP\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"", ""},
    };
    for (const auto& c : cases) {
        std::string out;
        appendCsvField(out, c.text);
        EXPECT_EQ(out, c.field);
    }
    const std::vector<std::string> rows = lines(made(request(5, BatchFormat::Csv, 1)));
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_TRUE(rows[0].starts_with("class,race,gender,Physique,Strength,"));
    for (const std::string& row : rows) {
        EXPECT_EQ(row.back(), '\r') << "each row ends in CR LF";
    }
}

std::int64_t sum(const json& list, const char* member) {
    std::int64_t total = 0;
    for (const json& entry : list) {
        total += entry[member].get<std::int64_t>();
    }
    return total;
}

// Every count of characters adds up to the batch; the race lists count every
// set of rolls, so each race fitted at most that often and was chosen at
// most as often as it fitted.
TEST(BatchTest, TheCountsOfTheStatisticsAddUp) {
    BatchRequest r = request(300, BatchFormat::Jsonl, 3);
    r.stats = true;
    r.settings.choices.raceIndex = 5;
    TextOutput out;
    const BatchEnd end = runBatch(r, out);
    ASSERT_EQ(end.reason, BatchEnd::Reason::Done);
    std::string text;
    JsonWriter writer(text, JsonLayout::OneLine);
    writer.beginObject();
    end.stats.writeJson(writer, RuleTables());
    writer.endObject();
    const json stats = json::parse(text);
    EXPECT_EQ(stats["characters"], 300);
    for (const json& characteristic : stats["characteristics"]) {
        std::int64_t scores = 0;
        for (const json& count : characteristic["scores"]) {
            scores += count.get<std::int64_t>();
        }
        EXPECT_EQ(scores, 300) << characteristic["name"];
    }
    for (const char* subject : {"classes", "genders", "gravity", "atmosphere", "climate"}) {
        EXPECT_EQ(sum(stats[subject], "count"), 300) << subject;
    }
    EXPECT_EQ(sum(stats["races"], "chosen"), 300);
    const std::int64_t lists = stats["raceLists"];
    EXPECT_GT(lists, 300) << "a Canine only: other sets were rolled again";
    EXPECT_LE(stats["noRaceFits"].get<std::int64_t>(), lists - 300);
    for (const json& race : stats["races"]) {
        EXPECT_LE(race["fitted"].get<std::int64_t>(), lists) << race["name"];
        EXPECT_LE(race["chosen"].get<std::int64_t>(), race["fitted"].get<std::int64_t>());
    }
    EXPECT_EQ(stats["races"][4]["chosen"], 300);
    // The sets rolled again fitted no Canine, or it would have been chosen.
    EXPECT_EQ(stats["races"][4]["fitted"], 300);
}

}  // namespace
}  // namespace kalvix
