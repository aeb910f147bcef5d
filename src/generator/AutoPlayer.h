#pragma once

#include <array>
#include <string>

#include "console/Terminal.h"
#include "generator/PlayerChoices.h"
#include "generator/PlayerClock.h"
#include "generator/PlayerRandom.h"
#include "rules/RuleTables.h"

namespace kalvix {

// What the player met on the way to one character.
struct PlayerTally {
    // Sets of characteristics that came to the race choice (or to the note
    // that no race fits them).
    int raceLists = 0;
    int noRaceFits = 0;
    // [r]: the race lists on which race r could be chosen.
    std::array<int, raceCount + 1> fitted{};
};

// A terminal played by the program itself, as a person would play it: at
// each prompt (told by the program, see Terminal::promptWaits) it looks at
// the screen as shown, strikes one key a person could strike, and lets its
// clock run on as a person takes time to think. It makes one character: the
// class, race, gender and Tech answer it is told or draws itself, the first
// set of rolls kept, the bonus points given out by the spend policy; a set
// that does not fit the race it must make is rolled again (BACKSPACE at the
// race choice, any key where no race fits) until `maxTries` sets, after
// which it gives up and the game ends as if the terminal were gone. At the
// prepared sheet it strikes ESCAPE.
class AutoPlayer : public Terminal {
  public:
    // Ended the game having given up on the race (TerminalClosed's status).
    static constexpr int gaveUpStatus = 98;

    AutoPlayer(const PlayerChoices& choices, PlayerRandom& random, PlayerClock& clock);

    void promptWaits(Prompt prompt) override {
        prompt_ = prompt;
        // The key lines as read stay good only while the adjustment keeps waiting.
        keyLinesRead_ = keyLinesRead_ && prompt == Prompt::Adjustment;
    }
    void present(const Screen& screen) override { screen_ = &screen; }
    std::string waitKey() override;
    // The keys typed ahead at the adjustment (see typePoints).
    std::string pollKey() override;
    bool keyWaiting() override { return typedPoints_ > 0 || !typedLast_.empty(); }
    void beep() override {}

    const PlayerTally& tally() const { return tally_; }
    bool gaveUp() const { return gaveUp_; }

  private:
    std::string answer();
    std::string spendPoints();
    // The key of the spend policy for the key lines as read.
    std::string chooseSpendKey();
    // After a "+" on the adjustment: types at once the keys it would strike
    // at the waits up to the selected line's next score, as a person types a
    // run of keys without looking at each screen.
    void typePoints();
    // Reads the key characteristics' lines of the adjustment off the screen.
    void readKeyLines();
    std::string chooseRace();
    // Counts a set that came to the race choice; gives up past the last try.
    void countTry();
    // How long a person takes at the prompt, in hundredths of a second.
    std::uint32_t thinkingTime();

    PlayerChoices choices_;
    PlayerRandom& random_;
    PlayerClock& clock_;
    // Drawn once for the character, kept through new rolls.
    int classIndex_;
    bool mediTech_;
    Prompt prompt_ = Prompt::ClassMenu;
    const Screen* screen_ = nullptr;
    PlayerTally tally_;
    bool gaveUp_ = false;

    // The key characteristics' lines of the adjustment as last read: a line
    // changes only when a point goes to it, so after the first key only the
    // selected line is read again, as a person keeps the others in mind.
    struct KeyLine {
        int characteristic;
        int row;
        int score;
        // The "Next" column shows a roll: the score can still rise.
        bool canRise;
    };
    std::array<KeyLine, characteristicCount> keyLines_{};
    int keyLineCount_ = 0;
    int selected_ = 0;
    bool keyLinesRead_ = false;
    // The points in the pool as last read.
    int pool_ = 0;

    // Keys typed ahead, each with its thinking time passed as it was typed:
    // this many "+", then this key unless it is empty.
    int typedPoints_ = 0;
    std::string typedLast_;
};

}  // namespace kalvix
