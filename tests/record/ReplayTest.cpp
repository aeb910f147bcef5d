#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/ReplayCheck.h"
#include "dice/SteppingClock.h"
#include "keys/KeyCodes.h"
#include "sheetfile/SheetFile.h"
#include "sheetfile/SheetJson.h"
#include "support/BotTerminal.h"
#include "support/PlayedGame.h"

namespace kalvix {
namespace {

using testing::PlayedGame;
using testing::playRecorded;

struct Recorded {
    const char* what;
    long clockStart;
    // Struck first; the bot answers from then on.
    std::vector<std::string> keys;
    BotChoices choices;
    DiceMode dice = DiceMode::Clock;
    const char* className = nullptr;
};

// The test bot, not the program's player: the cases strike keys by hand
// before it answers (restarts, keys ignored at the menu).
PlayedGame play(const Recorded& c) {
    BotTerminal bot(c.choices);
    for (const std::string& key : c.keys) {
        bot.pushKey(key);
    }
    SteppingClock clock(c.clockStart, 1);
    GameSetup setup;
    setup.dice = c.dice;
    setup.startState = 0x5A17C3;
    return playRecorded(bot, clock, setup);
}

// A game recorded to its prepared sheet, then replayed from its JSON file
// without a terminal: the same sheet, every cell and colour.
TEST(ReplayTest, AReplayPreparesTheSameScreen) {
    const Recorded cases[] = {
        {"a plain Armsman", 15 * 360000L, {}, {'A', 'M'}, DiceMode::Clock, "Armsman"},
        // ESCAPE during the adjustment starts again; then a Tech.
        {"full restarts",
         2 * 360000L,
         {"a", " ", "+", "+", keys::escape, "f", keys::backspace, " ", keys::escape},
         {'B', 'F', 'M'},
         DiceMode::Clock,
         "Medi-Tech"},
        // The first set fits no race: new characteristics for the same class.
        {"no race fits",
         4320016,
         {"c", " ", "\r", keys::escape, keys::backspace},
         {'C', 'M'},
         DiceMode::Clock,
         "Scientist:Research"},
        // A function key ignored at the menu, cursor and page keys in the
        // adjustment.
        {"extended keys",
         9 * 360000L,
         {keys::f(1), "b", " ", keys::down, "+", keys::up, "+", keys::down, keys::down, "-",
          keys::pageUp, "\r"},
         {'B', 'M', 'T'},
         DiceMode::Clock,
         "Tech"},
        {"independent dice", 5 * 360000L, {}, {'F', 'F'}, DiceMode::Independent, "Astronaut"},
    };
    for (const Recorded& c : cases) {
        SCOPED_TRACE(c.what);
        const PlayedGame game = play(c);
        ASSERT_FALSE(game.sheets.empty());
        const auto& original = game.sheets.back();
        EXPECT_EQ(original.className, c.className);
        const SheetFile file = readSheetFile(original.json);
        EXPECT_EQ(file.record, original.record);

        EXPECT_EQ(checkReplay(file).problem, std::nullopt);
        std::vector<Screen> replayed;
        replayWithoutTerminal(file.record, [&](const PreparedSheet& prepared, const RunRecord&) {
            replayed.push_back(prepared.screen);
        });
        ASSERT_EQ(replayed.size(), 1u);
        for (int row = 1; row <= Screen::rows; ++row) {
            for (int column = 1; column <= Screen::columns; ++column) {
                ASSERT_EQ(replayed.front().at(row, column), original.screen.at(row, column))
                    << "row " << row << ", column " << column;
            }
        }
    }
}

TEST(ReplayTest, IndependentDiceIgnoreTheClockAndKeepTheirStartState) {
    const Recorded independent{"independent", 5 * 360000L, {}, {'F', 'F'}, DiceMode::Independent};
    const PlayedGame game = play(independent);
    ASSERT_EQ(game.sheets.size(), 1u);
    const RunRecord& record = game.sheets.front().record;
    EXPECT_EQ(record.dice, DiceMode::Independent);
    EXPECT_EQ(record.startState, 0x5A17C3u);
    EXPECT_TRUE(record.clockReadings.empty());

    // The same start state at another time of day makes the same character.
    Recorded later = independent;
    later.clockStart = 20 * 360000L;
    EXPECT_EQ(play(later).sheets.front().screen.cells, game.sheets.front().screen.cells);
}

// After the recorded keys the live terminal has the keyboard and the live
// clock the time: the player goes on from the prepared sheet. The sheet the
// record prepared is told apart from the one the player prepares.
TEST(ReplayTest, TheLiveTerminalTakesOverWhereTheRecordEnds) {
    const PlayedGame first = play({"Armsman", 15 * 360000L, {}, {'A', 'M'}});
    ASSERT_EQ(first.sheets.size(), 1u);
    const RunRecord& record = first.sheets.front().record;

    ScriptedTerminal live({"x", "P", "\x1b"});
    SteppingClock liveClock(0, 1);
    GameSetup setup;
    setup.replay = &record;
    std::vector<std::pair<Screen, bool>> replayed;
    setup.sheetReplayed = [&](const PreparedSheet& prepared, const RunRecord&, bool recordEnd) {
        replayed.emplace_back(prepared.screen, recordEnd);
    };
    const PlayedGame resumed = playRecorded(live, liveClock, setup);
    EXPECT_EQ(resumed.result.exitStatus, 0);
    EXPECT_EQ(live.keysLeft(), 0u);
    // Prepared at the record's end, then again by the player's P.
    ASSERT_EQ(replayed.size(), 1u);
    EXPECT_EQ(replayed[0].first.cells, first.sheets.front().screen.cells);
    EXPECT_TRUE(replayed[0].second);
    ASSERT_EQ(resumed.sheets.size(), 1u);
    EXPECT_EQ(resumed.sheets[0].timesPrepared, 2);
    EXPECT_EQ(resumed.sheets[0].record.keys.size(), record.keys.size() + 2);
}

// A live terminal that a stop signal reaches once it has been asked
// `stopAt` times whether one came.
class StoppedTerminal : public ScriptedTerminal {
  public:
    explicit StoppedTerminal(std::size_t stopAt) : stopAt_(stopAt) {}
    void checkStop() override {
        if (++asked_ >= stopAt_) {
            throw TerminalClosed("stopped by signal 15", 143);
        }
    }
    std::size_t asked() const { return asked_; }

  private:
    std::size_t stopAt_;
    std::size_t asked_ = 0;
};

// A long record replays without showing the live terminal anything until
// the hand-over, asking it before every key whether the program was told to
// stop: a stop ends the replay at once.
TEST(ReplayTest, AStopEndsALongReplayAtTheNextKey) {
    RunRecord record = play({"Armsman", 15 * 360000L, {}, {'A', 'M'}}).sheets.front().record;
    // Keys the class menu ignores.
    record.keys.insert(record.keys.begin(), 100000, "x");
    const struct {
        const char* what;
        std::size_t stopAt;
        int exitStatus;
        std::size_t asked;
        int presents;
    } cases[] = {
        {"stopped in the middle", 50000, 143, 50000, 0},
        // The live terminal has no keys: the run ends at its first wait.
        {"not stopped", std::size_t(-1), ScriptedTerminal::exhaustedStatus, record.keys.size(), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StoppedTerminal live(c.stopAt);
        SteppingClock liveClock(0, 1);
        GameSetup setup;
        setup.replay = &record;
        const RunResult result = playGame(live, liveClock, setup);
        EXPECT_EQ(result.ending, Ending::TerminalLost);
        EXPECT_EQ(result.exitStatus, c.exitStatus);
        EXPECT_EQ(live.asked(), c.asked);
        EXPECT_EQ(live.presents(), c.presents);
    }
}

// A session of several characters, each P followed by BACKSPACE: every
// character's record starts at its own title screen, with the dice state
// there, so each is as small as the first and replays alone to its sheet.
// Independent dice show a wrong start state at once; clock dice only in its
// low eight bits.
TEST(ReplayTest, EveryCharacterHasARecordOfItsOwn) {
    for (const DiceMode dice : {DiceMode::Clock, DiceMode::Independent}) {
        SCOPED_TRACE(diceModeName(dice));
        // The test bot: the program's player makes one character a game.
        BotTerminal bot(BotChoices{'B', 'F', 'M', 4});
        // Ignored at the first class menu: a key of the first character only.
        bot.pushKey("x");
        SteppingClock clock(11 * 360000L, 7);
        GameSetup setup;
        setup.dice = dice;
        const PlayedGame game = playRecorded(bot, clock, setup);
        ASSERT_EQ(game.sheets.size(), 4u);

        for (std::size_t i = 0; i < game.sheets.size(); ++i) {
            SCOPED_TRACE("character " + std::to_string(i + 1));
            const RunRecord& record = game.sheets[i].record;
            // From the class menu to this character's one P.
            ASSERT_FALSE(record.keys.empty());
            EXPECT_EQ(record.keys.front(), i == 0 ? "x" : "B");
            EXPECT_EQ(std::count(record.keys.begin(), record.keys.end(), "p"), 1);
            EXPECT_EQ(record.keys.back(), "p");
            const SheetFile file = readSheetFile(game.sheets[i].json);
            EXPECT_EQ(file.record, record);
            EXPECT_EQ(checkReplay(file).problem, std::nullopt);
        }
        EXPECT_EQ(game.sheets[0].record.startState, Dice::initialState);
    }
}

}  // namespace
}  // namespace kalvix
