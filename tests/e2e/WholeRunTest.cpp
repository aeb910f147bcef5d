#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "console/ScreenRender.h"
#include "e2e/RecordedRun.h"

namespace kalvix {
namespace {

using testing::blank;
using testing::expectRows;
using testing::Keys;
using testing::RecordedRun;

// One character from the title screen to the prepared sheet and ESCAPE, with
// the real dice. The clock starts are chosen so that the runs take different
// paths; the expected rows were worked out from the rolls by the rules.
struct WholeRun {
    const char* name;
    long clockStart;  // hundredths after midnight
    Keys script;
    // The birth-planet summary while it waits; empty when it must not wait.
    std::vector<std::string> summary;
    int race;
    std::string raceLine;  // the chosen race's line on the race screen, from column 33
    std::vector<std::string> sheet;
    int timesPrepared;
    // The prompts the run waits at, each run of the same prompt as one.
    std::vector<Prompt> prompts;
};

// 12:00:00.08. Rolls 46 77 58 63 47 75 4 90 32 98 2 34 89 97. Bonuses:
// Physique +15 (61: 14), cursor up wraps to Leadership +21 -1 (22: 10), up to
// Bravery, up again skips Psionics (roll 90) to Agility +3 (66: 14); 2 points
// stay in the pool. Gravity 20, "1.9 - 2.5 G": Physique 14 - 4 = 10, Strength
// 15 + 1, Agility 14 + 1, stamina bonus 1, mass factor 1.2. Climate 84, Type
// 4: Constitution 13 + 1. All four rows marked, so the summary waits.
// Eligible: Human, Canine (Mec-3 Ele-5), Saurian (Emp-1); Constitution 14
// keeps out the Pithecine and the Ursoid, Agility 15 the Feline. The female
// Saurian loses one Empathy point. Physique 10, female: 172 cm, 71 kg x 1.2 =
// 85.2. P = 40, Q = 30 with 0.08 / 3.0 / 3.0: CC 90.88, LC 181.76, DF 37.56 +
// 0.5, SF 91, WF 273. Career sum 16+14+15+12+3+19+10 = 89: 44.5 shows 45,
// other roll 26 gives 70.5, shown 71.
WholeRun armsmanSaurian() {
    Keys script;
    script.type("a ").key("+", 15).key(keys::up).key("+", 21).type("-");
    script.key(keys::up, 2).type("+++\r").type(" ").type("9fp").key(keys::escape);
    return {
        "ArmsmanSaurianOnAHeavyPlanet",
        4320008,
        script,
        {
            "Starvellion Character Generator",
            "",
            "Attributes",
            "",
            "Physique        -  10  <-- Score(s) modified by Planet of Birth (2.2)",
            "Strength        -  16  <--",
            "Constitution    -  14  <--",
            "Agility         -  15  <--",
            "Dexterity       -  12",
            "Empathy         -  13",
            "Intelligence    -   3",
            "Psionics        -  14",
            "Intuition       -   7",
            "Bravery         -  19",
            "Leadership      -  10",
            "GTA             -   9",
            "MechA           -  17",
            "ElecA           -  19",
            "",
            "",
            "           Strike any key to continue character generation...",
            "",
            "",
            "",
        },
        9,
        "9.) Saurian  Emp-1",
        {
            "Starvellion Character Generator - Complete (2.0-2.21 & 4.0)",
            "",
            "Attributes                    Class:  Armsman",
            "",
            "Physique        -  10         Race:  Saurian    Gender:  Female",
            "Strength        -  16         Body height 171.6 centimeters",
            "Constitution    -  14         Body mass  85.2 kilograms",
            "Agility         -  15         (Body mass is 120% of normal)",
            "Dexterity       -  12",
            "Empathy         -  12         Carrying Capacity (CC):  90.9 kilograms",
            "Intelligence    -   3             Lift Capacity (LC): 181.8 kilograms",
            "Psionics        -  14             Damage Factor (DF):  38",
            "Intuition       -   7          Shock Resistance (SR):  14",
            "Bravery         -  19            Stamina Factor (SF):  91",
            "Leadership      -  10               Wind Factor (WF): 273",
            "GTA             -   9",
            "MechA           -  17         Career SP:  45 +5 SP / year service",
            "ElecA           -  19          Other SP:  71",
            "",
            "Planetary Gravity Field:  1.9 - 2.5 G",
            "Planetary Atmosphere:  standard pressure, 500 - 1000 mm IPP, 60 - 400 mm IPP oxy",
            "gen",
            "Planetary Climate:  Type 4: Terran Planet with Normal Axial Tilt at Outer Edge o",
            "f Stellar Ecosphere",
        },
        1,
        {Prompt::ClassMenu, Prompt::KeepSet, Prompt::Adjustment, Prompt::PlanetSummary,
         Prompt::RaceChoice, Prompt::Gender, Prompt::ClosingPrompts, Prompt::PreparedSheet},
    };
}

// 12:00:00.24. Rolls 14 99 91 14 20 28 69 72 64 82 72 96 26 62. Bonuses: down
// to Agility +14 (28: 11), Dexterity +8 (28: 11), Intelligence +7 (76: 14),
// down past Intuition to Bravery +4 (86: 17); 7 points stay. Gravity 15, "0.9
// - 1.1 G": mass factor stays 1.0, the stamina bonus is drawn, so Strength
// stays 18; climate 21, Steppe, changes nothing. No marks: the race screen
// follows at once. Eligible 1 2 4 7 8 9 (Agility 11 keeps out the Canine).
// Male Avian, Physique 8: 172 cm, 73 kg x 0.95 = 69.35, held as 69.3499985
// and so shown 69.3, with no mass note. P = 43, Q = 35 with 0.05 / 2.5 /
// 2.75: CC 49.70, LC 99.40, DF 28.09 + 0.5, SF 97.25, WF 291.75. Career sum
// 2x14+17+11+11+15+17+19 = 118: 59, other roll 25: 84. P, another key and P
// again prepare the same sheet twice.
WholeRun astronautAvian() {
    Keys script;
    script.type("f ").key(keys::down).key("+", 14).key(keys::down).key("+", 8);
    script.key(keys::down).key("+", 7).key(keys::down, 2).type("++++\r");
    script.type("8mpxp").key(keys::escape);
    return {
        "AstronautAvianOnAStandardPlanet",
        4320024,
        script,
        {},
        8,
        "8.) Avian",
        {
            "Starvellion Character Generator - Complete (2.0-2.21 & 4.0)",
            "",
            "Attributes                    Class:  Astronaut",
            "",
            "Physique        -   8         Race:  Avian    Gender:  Male",
            "Strength        -  18         Body height 171.6 centimeters",
            "Constitution    -  17         Body mass  69.3 kilograms",
            "Agility         -  11",
            "Dexterity       -  11",
            "Empathy         -   9         Carrying Capacity (CC):  49.7 kilograms",
            "Intelligence    -  14             Lift Capacity (LC):  99.4 kilograms",
            "Psionics        -  11             Damage Factor (DF):  29",
            "Intuition       -  11          Shock Resistance (SR):  17",
            "Bravery         -  17            Stamina Factor (SF):  97",
            "Leadership      -  15               Wind Factor (WF): 292",
            "GTA             -  19",
            "MechA           -   9         Career SP:  59 +5 SP / year service",
            "ElecA           -  13          Other SP:  84",
            "",
            "Planetary Gravity Field:  0.9 - 1.1 G",
            "Planetary Atmosphere:  moderately high pressure, 1000 - 2000 mm IPP, 75 - 550 mm",
            " IPP oxygen",
            "Planetary Climate:  Type 1: Terran Steppe Planet",
            "",
        },
        2,
        {Prompt::ClassMenu, Prompt::KeepSet, Prompt::Adjustment, Prompt::RaceChoice, Prompt::Gender,
         Prompt::ClosingPrompts, Prompt::PreparedSheet, Prompt::ClosingPrompts,
         Prompt::PreparedSheet},
    };
}

// 12:00:00.04. Rolls 77 84 49 82 28 36 86 55 51 39 47 42 86 28. Bonuses:
// Dexterity +13 (41: 12), down skips Psionics (roll 55) to GTA +9 (51: 12),
// ElecA +13 (41: 11); that empties the pool of 35 and the last "+" is refused.
// Gravity 11, "0.9 - 1.1 G": mass factor 1.05 + 0.05 x draw = 1.0916, no
// stamina bonus, so Strength 15 + 1. Climate 89, Type 6: Constitution 13 + 1
// and the half chance + 1 more. Strength and Constitution marked. Eligible:
// Human and Ursoid only (Type 6 allows 1 3 5 6 7; Bravery 12 keeps out the
// Canine, Agility 15 the Feline). The Ursoid lowers Intelligence 16 to 15 and
// MechA 17 to 14 and notes Bravery 12 as Bra+1. Female Ursoid, Physique 15:
// 186 cm, 98 kg x 1.0916 = 106.98, note 109%. P = 46, Q = 31 with 0.1 / 3.25
// / 3.25: CC 164.03, LC 328.07, DF 49.72 + 0.5, SF 100.75, WF 302.25.
// MediTech: 2x15+12+10+12+14+11 = 89 beats the Tech sum 87 (Leadership 13);
// 44.5 shows 45, other roll 22: 66.5 shows 67.
WholeRun mediTechUrsoid() {
    Keys script;
    script.type("b ").key("+", 13).key(keys::down).key("+", 9).key(keys::down, 2);
    script.key("+", 14).type("\r").type(" ").type("7fmp").key(keys::escape);
    return {
        "MediTechUrsoidWithLoweredScores",
        4320004,
        script,
        {
            "Starvellion Character Generator",
            "",
            "Attributes",
            "",
            "Physique        -  15",
            "Strength        -  16  <-- Score(s) modified by Planet of Birth (2.2)",
            "Constitution    -  15  <--",
            "Agility         -  15",
            "Dexterity       -  12",
            "Empathy         -  11",
            "Intelligence    -  16",
            "Psionics        -  10",
            "Intuition       -  10",
            "Bravery         -  12",
            "Leadership      -  13",
            "GTA             -  12",
            "MechA           -  17",
            "ElecA           -  11",
            "",
            "",
            "           Strike any key to continue character generation...",
            "",
            "",
            "",
        },
        7,
        "7.) Ursoid  Int-1  Mec-3  Bra+1",
        {
            "Starvellion Character Generator - Complete (2.0-2.21 & 4.0)",
            "",
            "Attributes                    Class:  Medi-Tech",
            "",
            "Physique        -  15         Race:  Ursoid    Gender:  Female",
            "Strength        -  16         Body height 186.3 centimeters",
            "Constitution    -  15         Body mass 107.0 kilograms",
            "Agility         -  15         (Body mass is 109% of normal)",
            "Dexterity       -  12",
            "Empathy         -  11         Carrying Capacity (CC): 164.0 kilograms",
            "Intelligence    -  15             Lift Capacity (LC): 328.1 kilograms",
            "Psionics        -  10             Damage Factor (DF):  50",
            "Intuition       -  10          Shock Resistance (SR):  15",
            "Bravery         -  12            Stamina Factor (SF): 101",
            "Leadership      -  13               Wind Factor (WF): 302",
            "GTA             -  12",
            "MechA           -  14         Career SP:  45 +5 SP / year service",
            "ElecA           -  11          Other SP:  67",
            "",
            "Planetary Gravity Field:  0.9 - 1.1 G",
            "Planetary Atmosphere:  moderately high pressure (contaminated), 1000 - 2000 mm I",
            "PP, 75 - 550 mm IPP O",
            "Planetary Climate:  Type 6: Terran Planet w/ Extreme Axial Tilt at Outer Edge of",
            " Stellar Ecosphere",
        },
        1,
        {Prompt::ClassMenu, Prompt::KeepSet, Prompt::Adjustment, Prompt::PlanetSummary,
         Prompt::RaceChoice, Prompt::Gender, Prompt::TechQuestion, Prompt::ClosingPrompts,
         Prompt::PreparedSheet},
    };
}

void PrintTo(const WholeRun& run, std::ostream* out) {
    *out << run.name;
}

class WholeRunTest : public ::testing::TestWithParam<WholeRun> {};

TEST_P(WholeRunTest, FromTheTitleScreenToThePreparedSheet) {
    const WholeRun& c = GetParam();
    const RecordedRun run(c.clockStart, c.script);

    EXPECT_EQ(run.result.ending, Ending::ScreenCleared);
    EXPECT_EQ(run.result.exitStatus, 0);
    EXPECT_EQ(run.keysLeft, 0u);
    EXPECT_EQ(run.beeps, 0);
    // Every key was read by a wait that named its prompt.
    EXPECT_EQ(run.waitsWithoutPrompt, 0);
    EXPECT_EQ(run.prompts.size(), c.script.list.size());
    EXPECT_EQ(testing::promptSequence(run.prompts), c.prompts);

    const int summary = run.shownWith(21, 12, "Strike any key to continue");
    if (c.summary.empty()) {
        EXPECT_EQ(summary, -1) << "the summary waited with no score marked";
    } else {
        ASSERT_NE(summary, -1) << "the summary did not wait";
        expectRows(run.shown()[summary], c.summary, "summary");
    }

    const int raceScreen = run.shownWith(5, 31, "Choose an available race...");
    ASSERT_NE(raceScreen, -1);
    const Screen& races = run.shown()[raceScreen];
    EXPECT_EQ(renderRow(races, c.race + 6).substr(32, c.raceLine.size()), c.raceLine);
    EXPECT_EQ(races.at(c.race + 6, 33).attr, Attribute::of(15, 0));

    ASSERT_EQ(static_cast<int>(run.prepared.size()), c.timesPrepared);
    for (const Screen& sheet : run.prepared) {
        expectRows(sheet, c.sheet, "prepared sheet");
        EXPECT_EQ(renderRow(sheet, 25), std::string(80, ' '));
        for (int r = 1; r <= Screen::rows; ++r) {
            for (int column = 1; column <= Screen::columns; ++column) {
                ASSERT_EQ(sheet.at(r, column).attr, Attribute::of(7, 0))
                    << "row " << r << " column " << column;
            }
        }
    }
    // The last wait was on the prepared sheet; ESCAPE then cleared it.
    ASSERT_FALSE(run.shown().empty());
    EXPECT_EQ(run.shown().back().cells, run.prepared.back().cells);
    EXPECT_TRUE(blank(run.screen()));
}

INSTANTIATE_TEST_SUITE_P(Classes, WholeRunTest,
                         ::testing::Values(armsmanSaurian(), astronautAvian(), mediTechUrsoid()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kalvix
