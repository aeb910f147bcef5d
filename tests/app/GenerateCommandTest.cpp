#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Application.h"
#include "generator/PlayerChoices.h"
#include "support/FakeHost.h"
#include "support/TempFolder.h"

namespace kalvix {
namespace {

using testing::FakeHost;
using testing::readFile;
using testing::TempFolder;

struct Result {
    int status;
    std::string out;
    std::string err;
};

Result run(const std::vector<std::string>& arguments, bool errorTerminal = false) {
    FakeHost fake;
    fake.errorTerminal = errorTerminal;
    std::ostringstream out;
    std::ostringstream err;
    int plays = 0;
    const int status = runApplication(arguments, fake.host([&plays](const GameSetup&) {
        ++plays;
        return 0;
    }),
                                      out, err);
    EXPECT_EQ(plays, 0) << "a batch plays no game on the terminal";
    return {status, out.str(), err.str()};
}

const std::string hint = "Try 'kalvix --help' for more information.\n";

// Each bad command line gets status 2 and its one line (with the hint), and
// makes nothing.
TEST(GenerateCommandTest, BadInputIsRefusedWithItsLine) {
    const struct {
        std::vector<std::string> arguments;
        std::string error;
    } cases[] = {
        {{"--generate", "0"},
         "kalvix: invalid count '0' for '--generate' (a whole number from 1 to 1000000000)\n"},
        {{"--generate", "1000000001"},
         "kalvix: invalid count '1000000001' for '--generate' (a whole number from 1 to "
         "1000000000)\n"},
        {{"--generate", "-3"},
         "kalvix: invalid count '-3' for '--generate' (a whole number from 1 to 1000000000)\n"},
        {{"--generate", "2.5"},
         "kalvix: invalid count '2.5' for '--generate' (a whole number from 1 to 1000000000)\n"},
        {{"--generate=5", "--class", "wizard"},
         "kalvix: invalid argument 'wizard' for '--class' (valid arguments: 'armsman', 'tech', "
         "'meditech', 'scientist:research', 'research', 'scientist:medical', 'medical', "
         "'scientist:engineering', 'engineering', 'astronaut')\n"},
        {{"--generate=5", "--race", "elf"},
         "kalvix: invalid argument 'elf' for '--race' (valid arguments: 'human', 'humanoid', "
         "'transhuman', 'pithecine', 'canine', 'feline', 'ursoid', 'avian', 'saurian')\n"},
        {{"--generate=5", "--gender", "x"},
         "kalvix: invalid argument 'x' for '--gender' (valid arguments: 'male', 'female')\n"},
        {{"--generate=5", "--spend", "all"},
         "kalvix: invalid argument 'all' for '--spend' (valid arguments: 'key', 'random', "
         "'none')\n"},
        {{"--generate=5", "--format", "xml"},
         "kalvix: invalid argument 'xml' for '--format' (valid arguments: 'jsonl', 'csv', "
         "'text', 'foundry', 'roll20', 'statblock', 'json', 'svg')\n"},
        {{"--generate=5", "--format", "json"},
         "kalvix: '--format json' goes with '--stats' (the characters are 'jsonl')\n"},
        {{"--generate=5", "--stats", "--format", "csv"},
         "kalvix: '--stats' writes 'text', 'json' or 'svg', not 'csv'\n"},
        {{"--generate=5", "--format", "svg"},
         "kalvix: '--format svg' goes with '--stats' (the characters are 'jsonl')\n"},
        {{"--generate=5", "--seed", "-1"},
         "kalvix: invalid seed '-1' for '--seed' (a whole number from 0 to "
         "18446744073709551615)\n"},
        {{"--generate=5", "--jobs", "0"},
         "kalvix: invalid number of jobs '0' for '--jobs' (a whole number from 1 to 256)\n"},
        {{"--class", "tech"}, "kalvix: '--class' goes with '--generate'\n"},
        {{"--generate=5", "--replay", "hero.json"},
         "kalvix: '--replay' does not go with '--generate'\n"},
        {{"--line", "3"},
         "kalvix: '--line' goes with '--replay', '--code', '--compare' or '--roster'\n"},
        {{"--compare", "a.json"}, "kalvix: '--compare' takes two SOURCEs or more\n"},
        {{"--compare", "a.json", "b.json", "--output", "x"},
         "kalvix: '--output' does not go with '--compare'\n"},
        {{"--roster", "a.json"},
         "kalvix: '--roster' writes a PDF file: name it with '--output FILE'\n"},
        {{"--roster", "--output", "p.pdf"}, "kalvix: '--roster' takes one SOURCE or more\n"},
        {{"--roster", "a.json", "--output", "p.pdf", "--paper", "a5"},
         "kalvix: invalid argument 'a5' for '--paper' (valid arguments: 'a4', 'letter')\n"},
        {{"--roster", "a.json", "--output", "p.pdf", "--seed", "3"},
         "kalvix: '--seed' goes with '--generate'\n"},
        {{"--roster", "a.json", "--output", "p.pdf", "--generate", "3"},
         "kalvix: '--generate' does not go with '--roster'\n"},
        {{"--layout", "cards"}, "kalvix: '--layout' goes with '--roster'\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        const Result result = run(c.arguments);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.err, c.error + hint);
        EXPECT_EQ(result.out, "");
    }
}

// Names in any case; "meditech" is a Tech who answers MediTech.
// The batch's player gives out the class's points only: no record of any
// spend policy holds "!", and no sheet says that "!" added points.
TEST(GenerateCommandTest, TheBatchNeverPressesTheKeyThatAddsPoints) {
    for (const SpendPolicy policy : spendPolicies) {
        SCOPED_TRACE(spendPolicyName(policy));
        const Result result = run({"--generate", "200", "--seed", "29", "--spend",
                                   std::string(spendPolicyName(policy))});
        ASSERT_EQ(result.status, 0) << result.err;
        std::istringstream lines(result.out);
        int sheets = 0;
        for (std::string line; std::getline(lines, line); ++sheets) {
            const nlohmann::json sheet = nlohmann::json::parse(line);
            EXPECT_FALSE(sheet.contains("bonusPointsAdded"));
            for (const auto& key : sheet["record"]["keys"]) {
                ASSERT_NE(key, "!");
            }
        }
        EXPECT_EQ(sheets, 200);
    }
}

TEST(GenerateCommandTest, NamesAreTakenInAnyCase) {
    const Result result = run({"--generate", "3", "--class=MediTech", "--race", "HUMAN", "--gender",
                               "Female", "--format", "csv", "--seed", "9"});
    ASSERT_EQ(result.status, 0) << result.err;
    std::istringstream rows(result.out);
    std::string row;
    std::getline(rows, row);
    int count = 0;
    while (std::getline(rows, row)) {
        EXPECT_TRUE(row.starts_with("Medi-Tech,Human,Female,")) << row;
        ++count;
    }
    EXPECT_EQ(count, 3);
}

// Without --seed the host's random source gives it (0x5EED here).
TEST(GenerateCommandTest, TheSeedComesFromTheHostWhenNotGiven) {
    const Result drawn = run({"--generate", "4"});
    const Result given = run({"--generate", "4", "--seed", "24301"});
    ASSERT_EQ(drawn.status, 0);
    EXPECT_EQ(drawn.out, given.out);
    EXPECT_NE(drawn.out, run({"--generate", "4", "--seed", "24302"}).out);
}

// The file of --output appears only whole, and a batch that fails leaves
// none behind, nor anything else in the folder.
TEST(GenerateCommandTest, TheOutputFileAppearsWholeOrNotAtAll) {
    TempFolder folder;
    const Result written =
        run({"--generate", "5", "--seed", "1", "--output", folder / "npcs.jsonl"});
    ASSERT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(written.out, "");
    const std::string sheets = readFile(folder / "npcs.jsonl");
    EXPECT_EQ(sheets, run({"--generate", "5", "--seed", "1"}).out);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"npcs.jsonl"});

    const Result noFolder = run({"--generate", "5", "--output", folder / "missing/npcs.csv"});
    EXPECT_EQ(noFolder.status, 1);
    EXPECT_EQ(noFolder.err, "kalvix: cannot write '" + folder / "missing/npcs.csv" +
                                "': No such file or directory\n");

    // A race the rolls never fit in time: the batch fails and the older file stays.
    const Result notMet = run({"--generate", "5", "--race", "transhuman", "--spend", "none",
                               "--jobs", "1", "--output", folder / "npcs.jsonl"});
    EXPECT_EQ(notMet.status, 1);
    EXPECT_EQ(notMet.err,
              "kalvix: no Transhuman fitted any of 100000 sets of rolls for character 1 (any "
              "class, Transhuman, either gender); try without --race, or see --stats for the "
              "odds\n");
    EXPECT_EQ(readFile(folder / "npcs.jsonl"), sheets);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"npcs.jsonl"});

    // "-" is standard output, and no file of that name is made where the
    // program runs.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    const Result dash = run({"--generate", "5", "--seed", "1", "--output", "-"});
    std::filesystem::current_path(before);
    EXPECT_EQ(dash.status, 0) << dash.err;
    EXPECT_EQ(dash.out, sheets);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"npcs.jsonl"});
}

// The statistics for programs name the batch as it was made; a seed past
// the signed range stays whole.
TEST(GenerateCommandTest, StatisticsAsJsonNameTheirBatch) {
    const Result result = run({"--generate", "4", "--race", "human", "--seed",
                               "18446744073709551615", "--stats", "--format", "json"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(
        result.out.starts_with("{\n  \"format\": \"kalvix-stats\",\n  \"program\": \"kalvix "
                               "2.1\",\n  \"seed\": 18446744073709551615,\n  \"dice\": "
                               "\"clock\",\n  \"spend\": \"key\",\n  \"filters\": {\n    "
                               "\"race\": \"Human\"\n  },\n  \"characters\": 4,"))
        << result.out.substr(0, 300);
    EXPECT_TRUE(result.out.ends_with("}\n"));
}

// A known small batch, counted.
TEST(GenerateCommandTest, StatisticsOfASmallBatch) {
    const Result result = run({"--generate", "3", "--class", "armsman", "--seed", "5", "--stats"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out,
              R"(3 characters (Armsman, any race, either gender; spend key, dice clock, seed 5)

Characteristic     mean  spread  scores 1 to 19
Physique        15.67    1.70               ██  █ 
Strength        16.33    1.25                ██ █ 
Constitution    15.00    0.82               ███   
Agility         17.00    0.82                 ███ 
Dexterity       14.33    0.47               █▄    
Empathy         12.67    0.94             █ ▄     
Intelligence    13.67    3.40          █     █ █  
Psionics         1.67    0.94  █ ▄                
Intuition       13.00    2.16            ██   █   
Bravery         15.67    0.94                █ ▄  
Leadership      14.33    0.47               █▄    
GTA              7.67    0.94        █ ▄          
MechA           14.00    0.82              ███    
ElecA            6.00    2.16    █   ██           

Race            chosen            fitted   (of the sets of rolls)
Human                0   0.0 %         3 100.0 %
Humanoid             0   0.0 %         1  33.3 %
Transhuman           0   0.0 %         0   0.0 %
Pithecine            0   0.0 %         0   0.0 %
Canine               2  66.7 %         3 100.0 %
Feline               1  33.3 %         2  66.7 %
Ursoid               0   0.0 %         1  33.3 %
Avian                0   0.0 %         2  66.7 %
Saurian              0   0.0 %         3 100.0 %
Sets of rolls that came to the race choice: 3; no race fitted 0 of them (0.0 %)

Class
         3 100.0 %  Armsman

Gender
         2  66.7 %  Male
         1  33.3 %  Female

Planetary Gravity Field
         2  66.7 %  1.2 - 1.4 G
         1  33.3 %  under 0.2 G

Planetary Atmosphere
         1  33.3 %  low pressure, < 500 mm IPP, 75 mm IPP oxygen
         1  33.3 %  moderately high pressure, 1000 - 2000 mm IPP, 75 - 550 mm IPP oxygen
         1  33.3 %  managed, as low as 50 mm IPP oxygen

Planetary Climate
         2  66.7 %  Type 5: Terran Planet w/ Minimal Axial Tilt at Outer Edge of Stellar Ecosphere
         1  33.3 %  managed atmosphere, does not apply
)");
}

}  // namespace
}  // namespace kalvix
