#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "race/RaceStage.h"
#include "race/RaceStageFixture.h"

namespace kalvix {
namespace {

class RaceStageTest : public RaceStageFixture {
  protected:
    // The Pithecine example: Intelligence, GTA and ElecA above its maximums,
    // MechA equal to its maximum; on a planet whose climate shuts out the
    // Canine and whose texts wrap past column 80.
    void usePithecineExample() {
        setScores({{strength, 15},
                   {constitution, 15},
                   {intelligence, 19},
                   {gta, 16},
                   {mechA, 15},
                   {elecA, 18}});
        sheet.atmosphereText =
            "moderately high pressure (contaminated), 1000 - 2000 mm IPP, 75 - 550 mm IPP O";
        sheet.climateText =
            "Type 7: Terran Planet w/ Normal Axial Tilt at Inner Edge of Stellar Ecosphere";
        sheet.climateRaces = "12346789";
    }

    Outcome run(const std::vector<std::string>& keys) {
        drawSummary();
        for (const std::string& key : keys) {
            terminal.pushKey(key);
        }
        return chooseRace(context);
    }
};

TEST_F(RaceStageTest, ScreenFollowsTheLayout) {
    usePithecineExample();
    ASSERT_EQ(run({keys::escape}), Outcome::EndScreenKept);

    const std::vector<std::string> expected = {
        "Starvellion Character Generator - Character Race (2.3)",
        "",
        "Attributes                    Class:  Tech",
        "",
        "Physique        -  10         Choose an available race...",
        "Strength        -  15",
        "Constitution    -  15           1.) Human",
        "Agility         -  10           2.) Humanoid",
        "Dexterity       -  10           3.) Transhuman",
        "Empathy         -  10           4.) Pithecine  Int-2  GTA-1  Ele-3",
        "Intelligence    -  19           5.) Canine",
        "Psionics        -  10           6.) Feline",
        "Intuition       -  10           7.) Ursoid",
        "Bravery         -  10           8.) Avian",
        "Leadership      -  10           9.) Saurian  Int-3",
        "GTA             -  16",
        "MechA           -  15",
        "ElecA           -  18",
        "",
        "Planetary Gravity Field:  0.9 - 1.1 G",
        "Planetary Atmosphere:  moderately high pressure (contaminated), 1000 - 2000 mm I",
        "PP, 75 - 550 mm IPP O",
        "Planetary Climate:  Type 7: Terran Planet w/ Normal Axial Tilt at Inner Edge of ",
        "Stellar Ecosphere",
        "",
    };
    testing::expectRows(console.screen(), expected);
    EXPECT_EQ(console.forbiddenWrites(), 0);

    // Eligible races in bright white, notes included; the rest in grey.
    const std::vector<int> colours = {15, 15, 7, 15, 7, 7, 7, 15, 15};
    for (int race = 1; race <= raceCount; ++race) {
        const Attribute attr = console.screen().at(race + 6, 33).attr;
        EXPECT_EQ(attr.foreground(), colours[race - 1]) << "race " << race;
        EXPECT_EQ(attr.background(), 0);
    }
    EXPECT_EQ(console.screen().at(10, 66).attr.foreground(), 15);
    EXPECT_EQ(console.screen().at(15, 50).attr.foreground(), 15);
    EXPECT_EQ(console.screen().at(5, 31).attr.foreground(), 7);
    EXPECT_EQ(console.foreground(), 7);
}

TEST_F(RaceStageTest, ChoosingARaceLowersScoresAboveItsMaximums) {
    usePithecineExample();
    ASSERT_EQ(run({"4"}), Outcome::Continue);

    EXPECT_EQ(sheet.raceIndex, 4);
    EXPECT_EQ(sheet.score[intelligence], 17);
    EXPECT_EQ(sheet.score[gta], 15);
    EXPECT_EQ(sheet.score[mechA], 15);
    EXPECT_EQ(sheet.score[elecA], 15);
    EXPECT_EQ(sheet.score[strength], 15);

    EXPECT_EQ(row(5), paddedRow("Physique        -  10         Race:  Pithecine"));
    EXPECT_EQ(row(7), paddedRow("Constitution    -  15"));
    EXPECT_EQ(row(10), paddedRow("Empathy         -  10"));
    EXPECT_EQ(row(11), paddedRow("Intelligence    -  17"));
    EXPECT_EQ(row(15), paddedRow("Leadership      -  10"));
    EXPECT_EQ(row(16), paddedRow("GTA             -  15"));
    EXPECT_EQ(row(17), paddedRow("MechA           -  15"));
    EXPECT_EQ(row(18), paddedRow("ElecA           -  15"));
    EXPECT_EQ(console.cursorRow(), 6);
    EXPECT_EQ(console.cursorColumn(), 1);
    EXPECT_EQ(terminal.beeps(), 0);
}

TEST_F(RaceStageTest, RaceWithoutMaximumsChangesNoScore) {
    usePithecineExample();
    const auto before = sheet.score;
    ASSERT_EQ(run({"1"}), Outcome::Continue);
    EXPECT_EQ(sheet.raceIndex, 1);
    EXPECT_EQ(sheet.score, before);
    EXPECT_EQ(row(11), paddedRow("Intelligence    -  19"));
    EXPECT_EQ(row(5), paddedRow("Physique        -  10         Race:  Human"));
}

TEST_F(RaceStageTest, UrsoidNotesBraveryBelowThirteen) {
    struct Case {
        int strength;
        int intelligence;
        int bravery;
        std::string line;
    };
    for (const Case& c : {
             Case{16, 10, 12, "7.) Ursoid  Bra+1"},
             Case{16, 10, 13, "7.) Ursoid"},
             Case{16, 10, 4, "7.) Ursoid  Bra+9"},
             Case{16, 19, 2, "7.) Ursoid  Int-4  Bra%+11"},
             Case{16, 15, 1, "7.) Ursoid  Bra%+12"},
             // Not eligible (Strength below 16): no notes at all.
             Case{15, 19, 2, "7.) Ursoid"},
         }) {
        SCOPED_TRACE(c.line);
        console.clearScreen();
        setScores({{strength, c.strength},
                   {constitution, 15},
                   {intelligence, c.intelligence},
                   {bravery, c.bravery}});
        ASSERT_EQ(run({keys::escape}), Outcome::EndScreenKept);
        EXPECT_EQ(rowFrom(13, 33), c.line);
        EXPECT_EQ(sheet.score[bravery], c.bravery);
    }
}

TEST_F(RaceStageTest, UnavailableDigitBeepsAndOtherKeysAreIgnored) {
    // Every score fits the Canine, but the climate does not admit it.
    setScores({{agility, 12}, {bravery, 13}});
    sheet.climateRaces = "12346789";
    ASSERT_EQ(run({"5", "3", "0", "a", keys::enter, keys::up, keys::f(1), keys::escape}),
              Outcome::EndScreenKept);

    EXPECT_EQ(terminal.beeps(), 2);
    EXPECT_EQ(sheet.raceIndex, 0);
    EXPECT_EQ(rowFrom(11, 33), "5.) Canine");
    EXPECT_EQ(console.screen().at(11, 33).attr.foreground(), 7);
    ASSERT_EQ(terminal.shown.size(), 8u);
    for (const Screen& shown : terminal.shown) {
        EXPECT_EQ(shown.cells, terminal.shown.front().cells);
    }
}

// One character per read: the zero of an extended key is ignored and the
// scan-code character after it is tested like a typed key.
TEST_F(RaceStageTest, ExtendedKeyIsReadAsTwoCharacters) {
    usePithecineExample();
    ASSERT_EQ(run({std::string{'\0', '4'}}), Outcome::Continue);
    EXPECT_EQ(sheet.raceIndex, 4);
    EXPECT_EQ(terminal.beeps(), 0);
}

TEST_F(RaceStageTest, EscapeAndBackspaceLeaveTheScreenStanding) {
    struct Case {
        std::string key;
        Outcome outcome;
    };
    for (const Case& c : {Case{keys::escape, Outcome::EndScreenKept},
                          Case{keys::backspace, Outcome::FullRestart}}) {
        terminal.shown.clear();
        usePithecineExample();
        const auto before = sheet.score;
        ASSERT_EQ(run({c.key}), c.outcome);
        ASSERT_EQ(terminal.shown.size(), 1u);
        EXPECT_EQ(console.screen().cells, terminal.shown.back().cells);
        EXPECT_EQ(rowFrom(10, 33), "4.) Pithecine  Int-2  GTA-1  Ele-3");
        EXPECT_EQ(sheet.score, before);
        EXPECT_EQ(sheet.raceIndex, 0);
        EXPECT_EQ(terminal.beeps(), 0);
    }
}

TEST_F(RaceStageTest, NoRaceFitsShowsTheMessageAndAsksForNewCharacteristics) {
    // The gravity and the climate leave only the Feline, whose Agility
    // minimum of 16 the scores miss.
    sheet.gravityText = "1.9 - 2.5 G";
    sheet.gravityRaces = "1234569";
    sheet.climateText = "Type 13: Terran Planet 10% Inside Inner Ecosphere Limit";
    sheet.climateRaces = "67";
    setScores({{agility, 15}});
    ASSERT_EQ(run({keys::escape, "1"}), Outcome::NewCharacteristics);

    EXPECT_EQ(terminal.keysLeft(), 1u);
    EXPECT_EQ(terminal.beeps(), 0);
    EXPECT_EQ(sheet.raceIndex, 0);
    const std::vector<std::string> expected = {
        "Physique        -  10         Choose an available race...",
        "Strength        -  10",
        "Constitution    -  10         Oops!  I'm sorry, but these characteristics",
        "Agility         -  15         will not fit any race.  You will have to roll",
        "Dexterity       -  10         again.  Strike any key to restart...",
        "Empathy         -  10",
        "Intelligence    -  10",
        "Psionics        -  10",
        "Intuition       -  10",
        "Bravery         -  10",
        "Leadership      -  10",
    };
    testing::expectRows(console.screen(), expected, "screen", 5);
    EXPECT_EQ(row(20), paddedRow("Planetary Gravity Field:  1.9 - 2.5 G"));
    EXPECT_EQ(console.cursorRow(), 10);
    EXPECT_EQ(console.cursorColumn(), 1);
}

}  // namespace
}  // namespace kalvix
