#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "generator/Batch.h"
#include "generator/CharacterNames.h"
#include "text/CharacterName.h"
#include "support/TextOutput.h"

namespace kalvix {
namespace {

// Every race's names, over many seeds, are names as the program takes them,
// and each race sounds like itself: no name of one race is one of another.
TEST(CharacterNamesTest, EveryRaceHasNamesOfItsOwn) {
    std::set<std::string> seen;
    for (int race = 1; race <= raceCount; ++race) {
        std::set<std::string> names;
        for (const Gender gender : {Gender::Male, Gender::Female}) {
            for (std::uint64_t seed = 0; seed < 400; ++seed) {
                const std::string name = characterNameFor(race, gender, seed);
                EXPECT_EQ(characterNameProblem(name), std::nullopt) << name;
                EXPECT_EQ(name, characterNameFor(race, gender, seed));
                names.insert(name);
            }
        }
        // Enough of them that a party rarely has two alike.
        EXPECT_GT(names.size(), 400u) << race;
        for (const std::string& name : names) {
            EXPECT_TRUE(seen.insert(name).second) << name << " belongs to two races";
        }
    }
}

using testing::TextOutput;

std::string made(bool names, int jobs) {
    BatchRequest request;
    request.count = 60;
    request.settings.seed = 77;
    request.names = names;
    request.jobs = jobs;
    TextOutput out;
    runBatch(request, out);
    return out.text;
}

// Names are drawn apart from the characters: the same characters with names
// or without, the same names for the same seed on any number of jobs.
TEST(CharacterNamesTest, NamesLeaveTheCharactersAsTheyAre) {
    const std::string plain = made(false, 1);
    const std::string named = made(true, 1);
    EXPECT_EQ(made(true, 4), named);
    std::istringstream plainLines(plain);
    std::istringstream namedLines(named);
    std::set<std::string> names;
    for (std::string a, b; std::getline(plainLines, a) && std::getline(namedLines, b);) {
        nlohmann::ordered_json withName = nlohmann::ordered_json::parse(b);
        names.insert(withName.at("name").get<std::string>());
        withName.erase("name");
        EXPECT_EQ(withName.dump(), nlohmann::ordered_json::parse(a).dump());
    }
    EXPECT_GT(names.size(), 55u);
}

}  // namespace
}  // namespace kalvix
