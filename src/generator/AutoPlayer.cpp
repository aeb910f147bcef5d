#include "generator/AutoPlayer.h"

#include <limits>
#include <utility>

#include "characteristics/CharacteristicLines.h"
#include "characteristics/RollAdjustment.h"
#include "console/Colours.h"
#include "keys/KeyCodes.h"
#include "race/RaceStage.h"

namespace kalvix {

namespace {

struct ThinkingTime {
    std::uint32_t least;
    std::uint32_t most;
};

// Hundredths of a second a person takes at each prompt, in Prompt's order:
// reading a screen takes a second or more, a key in a run of bonus points a
// fraction of one.
constexpr std::array<ThinkingTime, allPrompts.size()> thinkingTimes = {{
    {80, 300},   // class menu
    {100, 400},  // keep prompt
    {15, 60},    // each key of the adjustment
    {100, 300},  // planet summary
    {150, 600},  // race choice
    {80, 250},   // no race fits
    {50, 200},   // gender
    {80, 250},   // Tech question
    {80, 300},   // closing prompts
    {100, 500},  // the prepared sheet
}};

const Attribute highlight = Attribute::of(colour::highlightForeground, colour::highlightBackground);

// The number whose digits run from `column` on, leading spaces skipped.
int numberAt(const Screen& screen, int row, int column) {
    const auto& cells = screen.cells[static_cast<std::size_t>(row - 1)];
    auto at = static_cast<std::size_t>(column - 1);
    while (at < cells.size() && cells[at].ch == ' ') {
        ++at;
    }
    int value = 0;
    for (; at < cells.size(); ++at) {
        const unsigned digit = cells[at].ch - unsigned{'0'};
        if (digit > 9) {
            break;
        }
        value = value * 10 + static_cast<int>(digit);
    }
    return value;
}

// The bonus column ("+##", right-aligned) shows a number on this row.
bool showsBonus(const Screen& screen, int row) {
    for (int column = bonusColumn; column < bonusColumn + 3; ++column) {
        if (screen.at(row, column).ch == '+') {
            return true;
        }
    }
    return false;
}

}  // namespace

AutoPlayer::AutoPlayer(const PlayerChoices& choices, PlayerRandom& random, PlayerClock& clock)
    : choices_(choices),
      random_(random),
      clock_(clock),
      classIndex_(choices.classIndex ? *choices.classIndex
                                     : static_cast<int>(random.between(1, classCount))),
      mediTech_(choices.mediTech ? *choices.mediTech : random.below(2) == 1) {}

std::uint32_t AutoPlayer::thinkingTime() {
    // By the prompt's number: the table holds the prompts in the order Prompt declares them.
    const ThinkingTime& time = thinkingTimes[static_cast<std::size_t>(prompt_)];
    return random_.between(time.least, time.most);
}

std::string AutoPlayer::waitKey() {
    if (keyWaiting()) {
        return pollKey();
    }
    std::string key = answer();
    clock_.pass(thinkingTime());
    if (prompt_ == Prompt::Adjustment && key == "+") {
        typePoints();
    }
    return key;
}

std::string AutoPlayer::pollKey() {
    if (typedPoints_ > 0) {
        --typedPoints_;
        return "+";
    }
    return std::exchange(typedLast_, {});
}

void AutoPlayer::countTry() {
    ++tally_.raceLists;
    if (tally_.raceLists > choices_.maxTries) {
        gaveUp_ = true;
        throw TerminalClosed("no set of rolls fitted the race", gaveUpStatus);
    }
}

std::string AutoPlayer::answer() {
    switch (prompt_) {
        case Prompt::ClassMenu:
            return std::string(1, static_cast<char>('a' + classIndex_ - 1));
        case Prompt::KeepSet:
            return keys::space;
        case Prompt::Adjustment:
            return spendPoints();
        case Prompt::PlanetSummary:
            return keys::space;
        case Prompt::RaceChoice:
            return chooseRace();
        case Prompt::NoRaceFits:
            ++tally_.noRaceFits;
            countTry();
            return keys::space;
        case Prompt::Gender: {
            const Gender gender = choices_.gender
                                      ? *choices_.gender
                                      : (random_.below(2) == 0 ? Gender::Male : Gender::Female);
            return gender == Gender::Male ? "m" : "f";
        }
        case Prompt::TechQuestion:
            return mediTech_ ? "m" : "t";
        case Prompt::ClosingPrompts:
            return "p";
        case Prompt::PreparedSheet:
            return keys::escape;
    }
    return keys::escape;
}

void AutoPlayer::readKeyLines() {
    const Screen& screen = *screen_;
    keyLineCount_ = 0;
    selected_ = 0;
    for (int i = 1; i <= characteristicCount; ++i) {
        const int row = characteristicRow(i);
        if (!showsBonus(screen, row)) {
            continue;
        }
        if (screen.at(row, 1).attr == highlight) {
            selected_ = keyLineCount_;
        }
        keyLines_[static_cast<std::size_t>(keyLineCount_++)] = {
            i, row, numberAt(screen, row, scoreColumn), screen.at(row, nextColumn).ch == '('};
    }
    keyLinesRead_ = keyLineCount_ > 0;
}

// The key characteristics are those that show a bonus, the selected one in
// reverse video; the pool stands below them. Moves the selection the shorter
// way round to the line the policy picks, or gives it a point there.
std::string AutoPlayer::spendPoints() {
    const Screen& screen = *screen_;
    pool_ = choices_.spend == SpendPolicy::None ? 0 : numberAt(screen, poolRow, poolColumn);
    if (pool_ == 0) {
        return keys::enter;
    }
    // The selection as expected, or the whole screen read again.
    if (!keyLinesRead_ ||
        screen.at(keyLines_[static_cast<std::size_t>(selected_)].row, 1).attr != highlight) {
        readKeyLines();
        if (!keyLinesRead_) {
            return keys::enter;
        }
    }
    KeyLine& current = keyLines_[static_cast<std::size_t>(selected_)];
    current.score = numberAt(screen, current.row, scoreColumn);
    current.canRise = screen.at(current.row, nextColumn).ch == '(';
    return chooseSpendKey();
}

std::string AutoPlayer::chooseSpendKey() {
    const int count = keyLineCount_;
    int target = -1;
    if (choices_.spend == SpendPolicy::Key) {
        // The first of the lowest scores that can still rise.
        int lowest = std::numeric_limits<int>::max();
        for (int k = 0; k < count; ++k) {
            const KeyLine& line = keyLines_[static_cast<std::size_t>(k)];
            if (line.canRise && line.score < lowest) {
                lowest = line.score;
                target = k;
            }
        }
    } else {
        int rising = 0;
        for (int k = 0; k < count; ++k) {
            rising += keyLines_[k].canRise ? 1 : 0;
        }
        if (rising > 0) {
            int pick = static_cast<int>(random_.below(static_cast<std::uint32_t>(rising)));
            for (int k = 0; k < count && target < 0; ++k) {
                if (keyLines_[k].canRise && pick-- == 0) {
                    target = k;
                }
            }
        }
    }
    if (target < 0) {
        return keys::enter;
    }
    if (target == selected_) {
        return "+";
    }
    const int down = (target - selected_ + count) % count;
    if (down <= count - down) {
        selected_ = (selected_ + 1) % count;
        return keys::down;
    }
    selected_ = (selected_ + count - 1) % count;
    return keys::up;
}

// Below the roll the "Next" column shows, a point changes only the roll and
// the pool on the screen: the next wait would show the same choice, and the
// key for it is typed now, with the same draws in the same order. The keys
// end at the point that reaches the next score, at the last point of the
// pool, or with a key other than "+".
void AutoPlayer::typePoints() {
    const KeyLine& line = keyLines_[static_cast<std::size_t>(selected_)];
    if (!line.canRise) {
        return;
    }
    const Screen& screen = *screen_;
    const int step = rollPointsPerBonusPoint(line.characteristic);
    const int next = numberAt(screen, line.row, nextColumn + 1);
    int roll = numberAt(screen, line.row, rollColumn) + step;
    for (int pool = pool_ - 1; pool > 0 && roll < next; --pool, roll += step) {
        // The key policy's line stays the lowest while its score stays; the
        // random one draws a line for every key.
        if (choices_.spend == SpendPolicy::Random) {
            std::string key = chooseSpendKey();
            if (key != "+") {
                clock_.pass(thinkingTime());
                typedLast_ = std::move(key);
                return;
            }
        }
        clock_.pass(thinkingTime());
        ++typedPoints_;
    }
}

std::string AutoPlayer::chooseRace() {
    const Screen& screen = *screen_;
    std::array<int, raceCount> available{};
    int count = 0;
    for (int r = 1; r <= raceCount; ++r) {
        if (screen.at(r + raceRowOffset, raceListColumn).attr.foreground() == colour::eligible) {
            available[static_cast<std::size_t>(count++)] = r;
            ++tally_.fitted[static_cast<std::size_t>(r)];
        }
    }
    countTry();
    int race = 0;
    if (choices_.raceIndex) {
        for (int k = 0; k < count; ++k) {
            race = available[k] == *choices_.raceIndex ? available[k] : race;
        }
        if (race == 0) {
            // Not this one: the title screen again, and new rolls.
            return keys::backspace;
        }
    } else {
        race = available[random_.below(static_cast<std::uint32_t>(count))];
    }
    return std::string(1, static_cast<char>('0' + race));
}

}  // namespace kalvix
