#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "roster/SideBySide.h"

namespace kalvix {
namespace {

FinishedCharacter character(std::string className, int strength, std::string name = {}) {
    FinishedCharacter made;
    made.className = std::move(className);
    made.sheet.raceIndex = 1;
    for (int i = 1; i <= characteristicCount; ++i) {
        made.sheet.score[static_cast<std::size_t>(i)] = 10;
    }
    made.sheet.score[2] = static_cast<std::int16_t>(strength);
    made.sheet.shown.bodyHeight = {1765, 1};
    made.sheet.gravityText = "0.9 - 1.1 G";
    made.code = "K1code";
    made.name = std::move(name);
    return made;
}

// The rows that differ, by heading, and the columns marked highest in each.
std::vector<std::pair<std::string, std::vector<bool>>> differing(
    const std::vector<FinishedCharacter>& characters) {
    std::vector<std::pair<std::string, std::vector<bool>>> rows;
    for (const ComparedRow& row : comparedRows(characters)) {
        if (row.differs) {
            rows.emplace_back(row.heading, row.highest);
        }
    }
    return rows;
}

TEST(SideBySideTest, MarksTheRowsThatDifferAndTheirHighestNumbers) {
    using Rows = std::vector<std::pair<std::string, std::vector<bool>>>;
    const struct {
        const char* what;
        std::vector<FinishedCharacter> characters;
        Rows expected;
    } cases[] = {
        {"the same character twice", {character("Tech", 12), character("Tech", 12)}, {}},
        {"one score apart",
         {character("Tech", 12), character("Tech", 13)},
         {{"Strength", {false, true}}}},
        // A text differs but has no highest.
        {"another class",
         {character("Tech", 12), character("Astronaut", 12)},
         {{"Class", {false, false}}}},
        // Two share the highest: both are marked.
        {"three, two sharing the highest",
         {character("Tech", 15), character("Tech", 9), character("Tech", 15)},
         {{"Strength", {true, false, true}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(differing(c.characters), c.expected);
    }
}

TEST(SideBySideTest, TheTextMarksWithStarsAndBracketsAndColourOnlyWhenAsked) {
    const std::vector<FinishedCharacter> pair = {character("Tech", 12, "Ana"),
                                                 character("Astronaut", 13, "Bo")};
    const std::string plain = comparisonText(pair, false);
    EXPECT_EQ(plain.find('\x1b'), std::string::npos);
    EXPECT_NE(plain.find("               A           B\n  Name         Ana         Bo\n"),
              std::string::npos)
        << plain;
    EXPECT_NE(plain.find("* Class        Tech        Astronaut\n"), std::string::npos) << plain;
    EXPECT_NE(plain.find("* Strength     12         [13]\n"), std::string::npos) << plain;
    EXPECT_NE(plain.find("  Physique     10          10\n"), std::string::npos) << plain;
    EXPECT_NE(plain.find("\n  Atmosphere\n    A\n    B\n"), std::string::npos) << plain;

    const std::string coloured = comparisonText(pair, true);
    EXPECT_NE(coloured.find("\x1b[1;32m[13]"), std::string::npos) << coloured;
    EXPECT_NE(coloured.find("* \x1b[1mStrength"), std::string::npos) << coloured;
}

}  // namespace
}  // namespace kalvix
