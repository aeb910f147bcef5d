#include "characteristics/RollAdjustment.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>

#include "driver/PromptChoices.h"
#include "characteristics/CharacteristicLines.h"
#include "characteristics/CharacteristicRolls.h"
#include "console/Colours.h"
#include "keys/KeyCodes.h"

namespace kalvix {

namespace {

// 108 characters from row 23, column 1: the first 80 fill row 23 and the
// rest wraps onto row 24. Characters 25 and 24 are the down and up arrows.
const std::string helpLine = std::string("Use ") + char{25} + " and " + char{24} +
                             " with + / - to modify rolls; BACKSPACE re-rolls anytime; strike"
                             "      RETURN when done to continue";
constexpr int helpRow = 23;
// Rows 23 and 24 except the last cell of row 24.
constexpr int helpBlankWidth = 159;

constexpr float freePoints = 5.0f;

enum class Action { Ignored, Moved, BonusChanged, Done, Reroll, FullRestart };

class Adjustment {
  public:
    explicit Adjustment(StageContext& context)
        : context_(context),
          console_(context.console),
          sheet_(context.sheet),
          keys_(context.rules.classKeyCharacteristics(context.sheet.classIndex)),
          classPoints_(context.rules.classPoints(context.sheet.classIndex)) {}

    AdjustmentEnd run() {
        console_.moveCursor(helpRow, 1);
        console_.printText(helpLine);
        position_ = 0;
        // The key last read; a selection that lands on Psionics it may not
        // select moves on with the same key.
        std::string key;
        // After a bonus point the selected line stands as drawn, and only
        // what the point changes is drawn again. After a move the newly
        // selected line is drawn in the bar's colours, but its "Next" and
        // bonus stand: they are drawn in the normal colours, and change only
        // while their line is selected.
        LineDraw draw = LineDraw::Whole;
        bool moved = false;
        // `key` holds a key typed ahead behind a run of points, to be acted
        // on once the line is drawn.
        bool typedAhead = false;
        for (;;) {
            console_.setColors(colour::highlightForeground, colour::highlightBackground);
            const int k = selected();
            bool reuseKey = !isAdjustable(sheet_, k);
            if (!reuseKey) {
                const bool withNext = drawCharacteristicLine(context_, k, draw);
                console_.setColors(colour::normal, colour::black);
                if (!moved) {
                    drawNextAndBonus(context_, k, withNext);
                }
            }
            Action action = Action::Ignored;
            while (action == Action::Ignored) {
                if (!reuseKey) {
                    // Screen readers read at the cursor: park it on the bar.
                    console_.moveCursor(characteristicRow(k), 1);
                    if (!typedAhead) {
                        if (console_.wantsPromptData()) {
                            console_.offerPromptData(adjustmentData(context_.rules, sheet_, k));
                        }
                        key = console_.waitKey(Prompt::Adjustment);
                    }
                }
                reuseKey = false;
                typedAhead = false;
                action = act(key, k);
            }
            if (action == Action::BonusChanged && key == "+") {
                typedAhead = addPointsTypedAhead(k, key);
            }
            draw = action == Action::BonusChanged ? LineDraw::BonusChanged : LineDraw::Whole;
            moved = action == Action::Moved;
            switch (action) {
                case Action::Done:
                    return AdjustmentEnd::Done;
                case Action::Reroll:
                    return AdjustmentEnd::Reroll;
                case Action::FullRestart:
                    return AdjustmentEnd::FullRestart;
                default:
                    break;
            }
        }
    }

  private:
    int selected() const { return keys_[position_]; }

    Action act(const std::string& key, int k) {
        if (key == keys::up || key == keys::down) {
            const std::size_t n = keys_.size();
            position_ = key == keys::up ? (position_ + n - 1) % n : (position_ + 1) % n;
            console_.setColors(colour::normal, colour::black);
            drawCharacteristicLine(context_, k);
            return Action::Moved;
        }
        if (key.size() != 1) {
            return Action::Ignored;
        }
        switch (key.front()) {
            case keycode::backspace:
                console_.moveCursor(helpRow, 1);
                console_.printSpaces(helpBlankWidth);
                return Action::Reroll;
            case keycode::enter:
                return Action::Done;
            case keycode::escape:
                return Action::FullRestart;
            case '+':
                return addPoint(k) ? Action::BonusChanged : Action::Ignored;
            case '-':
                return takePoint(k) ? Action::BonusChanged : Action::Ignored;
            case '!':
                sheet_.bonusPool += freePoints;
                sheet_.bonusPointsAdded += static_cast<int>(freePoints);
                drawPool();
                return Action::Ignored;
            default:
                return Action::Ignored;
        }
    }

    // Gives the points of the "+" keys already typed after one that gave a
    // point, before the line is drawn again: drawn once after the last of
    // them, it comes out as drawn after each, since the adjusted roll, the
    // score and the bonus only rise. So does the pool, which only falls: of
    // its draws, each wiped by the next, the last of each length leaves the
    // cells the longer ones leave behind it, and those alone are drawn.
    // Returns whether another key was typed ahead; it is left in `key`.
    bool addPointsTypedAhead(int k, std::string& key) {
        poolDeferred_ = true;
        while ((key = console_.typedAheadKey(Prompt::Adjustment)) == "+") {
            // A point refused changes nothing.
            addPoint(k);
        }
        poolDeferred_ = false;
        if (poolPending_) {
            drawPoolOf(*poolPending_);
            poolPending_.reset();
        }
        return !key.empty();
    }

    bool addPoint(int k) {
        // The adjusted roll is a 16-bit number; a bonus that would carry it
        // past the largest one is refused like a "+" on an empty pool.
        const bool fits = adjustedRoll(sheet_, k) + rollPointsPerBonusPoint(k) <=
                          std::numeric_limits<std::int16_t>::max();
        if (sheet_.bonusPool == 0.0f || !fits) {
            return false;
        }
        sheet_.bonusPool -= 1.0f;
        sheet_.bonus[k] = static_cast<std::int16_t>(sheet_.bonus[k] + rollPointsPerBonusPoint(k));
        bonusChanged();
        return true;
    }

    bool takePoint(int k) {
        // Compared with the class's points, not with the points handed out.
        if (sheet_.bonusPool == static_cast<float>(classPoints_) || sheet_.bonus[k] == 0) {
            return false;
        }
        sheet_.bonusPool += 1.0f;
        sheet_.bonus[k] = static_cast<std::int16_t>(sheet_.bonus[k] - rollPointsPerBonusPoint(k));
        bonusChanged();
        return true;
    }

    void bonusChanged() {
        console_.setColors(colour::normal, colour::black);
        const long pool = static_cast<long>(sheet_.bonusPool);
        if (poolDeferred_) {
            if (poolPending_ && digits(*poolPending_) != digits(pool)) {
                drawPoolOf(*poolPending_);
            }
            poolPending_ = pool;
            return;
        }
        drawPoolOf(pool);
    }

    static int digits(long number) {
        int count = 1;
        for (; number >= 10 || number <= -10; number /= 10) {
            ++count;
        }
        return count + (number < 0 ? 1 : 0);
    }

    void drawPool() { drawPoolOf(static_cast<long>(sheet_.bonusPool)); }

    // The trailing space of "points " wipes the letter left over when the
    // number loses a digit.
    void drawPoolOf(long pool) {
        console_.moveCursor(poolRow, poolColumn);
        console_.printNumber(pool);
        console_.printText("points ");
    }

    StageContext& context_;
    TextConsole& console_;
    CharacterSheet& sheet_;
    std::span<const std::int16_t> keys_;
    std::int16_t classPoints_;
    std::size_t position_ = 0;
    // In a run of points typed ahead: the pool not drawn yet.
    bool poolDeferred_ = false;
    std::optional<long> poolPending_;
};

}  // namespace

AdjustmentEnd adjustRolls(StageContext& context) {
    return Adjustment(context).run();
}

}  // namespace kalvix
