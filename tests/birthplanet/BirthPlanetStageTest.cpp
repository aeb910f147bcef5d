/*
 * Runs the whole birth planet stage against a fake terminal and queued dice. Gravity, atmosphere
 * and climate are rolled in that order and change the sheet, then the scores are brought within
 * their limits and drawn. If the planet marked a score, the stage presents the screen once, waits
 * for a key and wipes the marks; otherwise it goes on without touching the keyboard. The dice log
 * has "r" for a reseed and "d" for a draw, so it also fixes the order of the rolls.
 */
#include <gtest/gtest.h>

#include "birthplanet/BirthPlanetStage.h"
#include "birthplanet/PlanetFixture.h"
#include "support/ScreenRows.h"

namespace kalvix::testing {
namespace {

// Scores as the characteristics stage might leave them; Psionics and GTA lie
// outside 1..19 to show that the limits reach every characteristic.
void setScores(CharacterSheet& sheet) {
    // Index 0 is a placeholder, as the characteristics count from 1: Physique has 3 and ElecA 16.
    // The 0 at index 8 is Psionics and the 23 at index 12 is GTA.
    sheet.score = {0, 3, 4, 5, 6, 7, 8, 9, 0, 11, 12, 13, 23, 15, 16};
}

TEST(BirthPlanetStageTest, HeavyPlanetMarksChangedScoresAndWaitsForAKey) {
    PlanetFixture f;
    setScores(f.sheet);
    // Every cell that the stage does not write keeps its '~', so the expected rows show blanks
    // that were written as well as cells left alone.
    f.fillScreen('~', 1);
    // Taken after the fill, so that writes made by the fill itself do not count against the stage.
    const int forbiddenBefore = f.console.forbiddenWrites();
    // Gravity 20, stamina draw, standard atmosphere, standard climate.
    f.dice.queue({d20(20), low, d20(6), d100(1)});
    // Two keys, of which the pause may take only the first.
    f.terminal.type("qz");

    EXPECT_EQ(runBirthPlanet(f.context), Outcome::Continue);

    // Gravity gives "rdr" and then "d" for its stamina draw, atmosphere "rd" and climate "rd".
    // Climate roll 1 needs no chance draw.
    EXPECT_EQ(f.dice.log(), "rdrdrdrd");
    EXPECT_EQ(f.terminal.keysLeft(), 1u);
    // The one present happens at the pause. A count other than 1 would make lastPresented() below
    // the wrong moment, so the test stops here.
    ASSERT_EQ(f.terminal.presents(), 1);
    // What the player sees while the stage waits. Physique is 3 - 4 = -1, limited to 1. Strength 4
    // + 1 and Agility 6 + 1 are both raised to the minimum of 13. Psionics goes from 0 to 1 and
    // GTA from 23 to 19 through the limits alone, so these two carry no mark.
    expectRows(
        f.terminal.lastPresented(),
        {
            "Starvellion Character Generator                                              ~~~",
            "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
            "Attributes                                     ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
            "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
            "Physique        -   1  <-- Score(s) modified by Planet of Birth (2.2)~~~~~~~~~~~",
            "Strength        -  13  <--                     ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
            "Constitution    -   5                          ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
            "Agility         -  13  <--                     ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
            "Dexterity       -   7                          ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
            "Empathy         -   8                          ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
            "Intelligence    -   9                          ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
            "Psionics        -   1                          ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
            "Intuition       -  11                          ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
            "Bravery         -  12                          ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
            "Leadership      -  13                          ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
            "GTA             -  19                          ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
            "MechA           -  15                          ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
            "ElecA           -  16                          ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
            "                                                                                ",
            "                                                                                ",
            "           Strike any key to continue character generation...                   ",
            "                                                                                ",
            "                                                                                ",
            "                                                                               ~",
        });
    // After the key the marks and the prompt are blank again. The wipe covers rows 5 to 8 up to
    // column 78, including the Constitution row that had no mark, and leaves the '~' in the last
    // two columns.
    expectRows(
        f.console.screen(),
        {
            "Starvellion Character Generator                                              ~~~",
            "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
            "Attributes                                     ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
            "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
            "Physique        -   1                                                         ~~",
            "Strength        -  13                                                         ~~",
            "Constitution    -   5                                                         ~~",
            "Agility         -  13                                                         ~~",
            "Dexterity       -   7                          ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
            "Empathy         -   8                          ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
            "Intelligence    -   9                          ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
            "Psionics        -   1                          ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
            "Intuition       -  11                          ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
            "Bravery         -  12                          ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
            "Leadership      -  13                          ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
            "GTA             -  19                          ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
            "MechA           -  15                          ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
            "ElecA           -  16                          ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
            "                                                                                ",
            "                                                                                ",
            "                                                                                ",
            "                                                                                ",
            "                                                                                ",
            "                                                                               ~",
        });
    const Screen& screen = f.console.screen();
    // One cell each from the title, a score label, the start of the wiped mark, the start of the
    // wiped prompt and the end of the blank bottom row. Wiping must write normal grey on black,
    // not just spaces.
    for (auto [row, column] : {std::pair{1, 1}, {5, 1}, {5, 24}, {21, 12}, {24, 79}}) {
        EXPECT_EQ(screen.at(row, column).attr, Attribute::of(7, 0)) << row << "," << column;
    }
    // The first '~' after the title still has the colour of the fill, which proves that the
    // title's blanks end at column 77.
    EXPECT_EQ(screen.at(1, 78).attr.foreground(), 1);
    EXPECT_EQ(f.console.forbiddenWrites(), forbiddenBefore);
    // Writing the last cell of the bottom row scrolls many terminals; the '~' expected at row 24,
    // column 80 goes with this count of 0.
    EXPECT_EQ(f.console.scrollAttempts(), 0);
    // The stage leaves the gravity results on the sheet: mass factor 1.2 for roll 20, and a
    // stamina bonus of 1 from the low draw.
    EXPECT_EQ(f.sheet.massFactor, 1.2f);
    EXPECT_EQ(f.sheet.staminaBonus, 1.0f);
}

TEST(BirthPlanetStageTest, UnmarkedPlanetGoesStraightOn) {
    PlanetFixture f;
    setScores(f.sheet);
    // Brings the two outlying scores inside 1..19, so that in this test no number on the screen
    // changes at all.
    f.sheet.score[psionics] = 10;
    f.sheet.score[gta] = 14;
    // Left over from a planet rolled before new characteristics.
    f.sheet.planetModified = {false, true, true, true, true};
    // Also left over. The d20 atmosphere roll has to clear it, or the climate roll would be
    // skipped and its queued draw left unused.
    f.sheet.managedAtmosphere = true;
    f.fillScreen('~', 1);
    // Gravity 12: mass factor stays, stamina bonus; exotic atmosphere; ocean climate.
    f.dice.queue({d20(12), half, high, d20(20), d100(60)});
    f.terminal.type("x");

    EXPECT_EQ(runBirthPlanet(f.context), Outcome::Continue);

    // Gravity "rdr" with two draws of its own, then "rd" for atmosphere and "rd" for climate. The
    // exactly 0.5 draw keeps the mass factor, so no further draw for a heavier body follows it.
    EXPECT_EQ(f.dice.log(), "rdrddrdrd");
    // The key is still there and nothing was presented: without a mark there is no pause, even
    // though the planet gave a stamina bonus.
    EXPECT_EQ(f.terminal.keysLeft(), 1u);
    EXPECT_EQ(f.terminal.presents(), 0);
    // The four stale flags set above must be gone, or the stage would show marks for a planet that
    // changed nothing.
    EXPECT_EQ(f.marks(), "");
    EXPECT_EQ(f.sheet.climateText, "Type 1: Terran Ocean Planet");
    // The scores are drawn even without a pause, and the area of the prompt is blanked although no
    // prompt was shown.
    expectRows(
        f.console.screen(),
        {
            "Starvellion Character Generator                                              ~~~",
            "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
            "Attributes                                     ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
            "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
            "Physique        -   3                          ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
            "Strength        -   4                          ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
            "Constitution    -   5                          ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
            "Agility         -   6                          ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
            "Dexterity       -   7                          ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
            "Empathy         -   8                          ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
            "Intelligence    -   9                          ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
            "Psionics        -  10                          ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
            "Intuition       -  11                          ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
            "Bravery         -  12                          ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
            "Leadership      -  13                          ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
            "GTA             -  14                          ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
            "MechA           -  15                          ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
            "ElecA           -  16                          ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
            "                                                                                ",
            "                                                                                ",
            "                                                                                ",
            "                                                                                ",
            "                                                                                ",
            "                                                                               ~",
        });
}

TEST(BirthPlanetStageTest, LightPlanetWithManagedAtmosphereRollsNoClimate) {
    PlanetFixture f;
    // Low enough that a climate with a minimum Constitution, such as roll 91 with 13, would
    // visibly raise it.
    f.sheet.score[constitution] = 5;
    // Gravity rolls 1 to 3 send the atmosphere to the d2, and a 1 there means managed. No climate
    // draw is queued.
    f.dice.queue({d20(3), d2(1)});
    // Gravity marks Physique here, so the stage pauses and needs a key.
    f.terminal.type("x");

    EXPECT_EQ(runBirthPlanet(f.context), Outcome::Continue);

    // The second "r" belongs to gravity, which reseeds after its roll even when the band draws
    // nothing. The d2 follows with a bare "d".
    EXPECT_EQ(f.dice.log(), "rdrd");
    EXPECT_EQ(f.sheet.gravityText, "0.25 - 0.4 G");
    EXPECT_TRUE(f.sheet.managedAtmosphere);
    EXPECT_EQ(f.sheet.climateText, "managed atmosphere, does not apply");
    // With no climate rolled, none of the nine races is ruled out.
    EXPECT_EQ(f.sheet.climateRaces, "123456789");
    EXPECT_EQ(f.sheet.score[constitution], 5);
    EXPECT_EQ(f.marks(), "P");
}

}  // namespace
}  // namespace kalvix::testing
