/*
 * Tests the birth planet's last step: bringing the scores into range, and the summary screen that
 * points out the characteristics the planet changed. Each case starts from a fresh fixture, sets
 * marks in the sheet and queues a key before it calls showPlanetSummary, which waits for one. The
 * checks then compare the screen shown at that wait with the one left after the return.
 */
#include <gtest/gtest.h>

#include "birthplanet/PlanetFixture.h"
#include "birthplanet/PlanetSummary.h"
#include "support/ScreenRows.h"

namespace kalvix::testing {
namespace {

constexpr std::string_view sentence = "<-- Score(s) modified by Planet of Birth (2.2)";

TEST(PlanetSummaryTest, LimitsBringEveryScoreIntoOneToNineteenAndKeepTheMarks) {
    PlanetFixture f;
    // Slot 0 belongs to no characteristic and keeps its 0. From slot 1 on, anything below 1
    // becomes 1 and anything above 19 becomes 19, so 0 turns into 1 and 20 into 19.
    f.sheet.score = {0, 22, -1, 19, 1, 20, 0, 10, -32768, 32767, 18, 2, 25, -5, 19};
    f.sheet.planetModified = {false, true, false, true, false};

    applyScoreLimits(f.sheet);

    const std::array<std::int16_t, 15> limited = {0, 19, 1,  19, 1,  19, 1, 10,
                                                  1, 19, 18, 2,  19, 1,  19};
    EXPECT_EQ(f.sheet.score, limited);
    EXPECT_EQ(f.marks(), "PC");
}

struct MarkCase {
    std::string marks;
    // Rows 5 to 8 from column 24 while the prompt waits, trailing blanks cut.
    std::array<std::string_view, 4> markColumns;
};

std::string fromMarkColumn(const Screen& screen, int row) {
    return testing::rowFrom(screen, row, 24);
}

TEST(PlanetSummaryTest, FirstMarkedRowCarriesTheSentenceLaterOnesAnArrow) {
    const MarkCase cases[] = {
        {"SC", {"", sentence, "<--", ""}},
        {"PSA", {sentence, "<--", "", "<--"}},
        {"A", {"", "", "", sentence}},
        {"PSCA", {sentence, "<--", "<--", "<--"}},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.marks);
        PlanetFixture f;
        for (char mark : c.marks) {
            // The marks count from 1 while find counts from 0: 'S' is found at 1, sets slot 2 and
            // shows on row 6.
            f.sheet.planetModified[std::string_view("PSCA").find(mark) + 1] = true;
        }
        f.terminal.type("x");

        showPlanetSummary(f.console, f.rules, f.sheet);

        ASSERT_EQ(f.terminal.presents(), 1);
        for (int row = 5; row <= 8; ++row) {
            EXPECT_EQ(fromMarkColumn(f.terminal.lastPresented(), row), c.markColumns[row - 5]);
            // The columns must be blank again once the key is taken.
            EXPECT_EQ(fromMarkColumn(f.console.screen(), row), "");
        }
    }
}

TEST(PlanetSummaryTest, AnyWholeKeyContinues) {
    for (const std::string& key : {keys::escape, keys::backspace, keys::up, std::string("7")}) {
        PlanetFixture f;
        f.sheet.planetModified[physique] = true;
        f.terminal.pushKey(key);
        f.terminal.type("n");

        showPlanetSummary(f.console, f.rules, f.sheet);

        // An extended key is taken whole: nothing of it is left for the next prompt.
        EXPECT_EQ(f.console.pollKey(Prompt::RaceChoice), "n");
    }
}

}  // namespace
}  // namespace kalvix::testing
