/*
 * Plays the game by recognising prompts at fixed screen positions. Presenting a screen works out
 * the answer to it, and the next wait hands that answer out once, unless keys queued by hand are
 * left, which go first. A screen with no known prompt leaves the wait to the scripted keys.
 */
#include "support/BotTerminal.h"

#include <string_view>
#include <utility>

namespace kalvix {

namespace {

// Compares the cells in place: the bot reads a screen at every wait, and a
// copy of each row would weigh on the benchmarks that play through it.
bool has(const Screen& screen, int row, int column, std::string_view text) {
    // Columns count from 1, so six characters at column 31 need 36 columns. A text that would run
    // past the row is no match, and no cell beyond the row is read.
    if (column - 1 + static_cast<int>(text.size()) > Screen::columns) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (screen.at(row, column + static_cast<int>(i)).ch !=
            static_cast<unsigned char>(text[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

void BotTerminal::present(const Screen& screen) {
    ScriptedTerminal::present(screen);
    next_ = answer(screen);
}

std::string BotTerminal::waitKey() {
    if (keysLeft() > 0 || next_.empty()) {
        return ScriptedTerminal::waitKey();
    }
    return std::exchange(next_, {});
}

std::string BotTerminal::answer(const Screen& screen) {
    if (has(screen, 16, 11, "Select one of the following PC Classes")) {
        return std::string(1, choices_.classLetter);
    }
    if (has(screen, 23, 11, "--- Press BACKSPACE to re-roll")) {
        return " ";
    }
    if (has(screen, 23, 1, "Use ")) {
        return "\r";
    }
    if (has(screen, 21, 12, "Strike any key to continue") || has(screen, 7, 31, "Oops!")) {
        return " ";
    }
    if (has(screen, 5, 31, "Choose an available race...")) {
        std::string available;
        for (int r = 1; r <= 9; ++r) {
            if (screen.at(r + 6, 33).attr.foreground() == 15) {
                available += static_cast<char>('0' + r);
            }
        }
        if (available.empty()) {
            return {};
        }
        // The turn wraps round the list: with races 2, 5 and 9 open, turn 4 gives 4 % 3 = 1, race
        // 5. The check above keeps the divisor from being zero.
        return std::string(
            1, available[static_cast<std::size_t>(choices_.raceTurn) % available.size()]);
    }
    if (has(screen, 6, 31, "Character gender")) {
        return std::string(1, choices_.gender);
    }
    if (has(screen, 17, 31, "[T]ech")) {
        return std::string(1, choices_.techChoice);
    }
    if (has(screen, 17, 31, "Strike")) {
        return "p";
    }
    if (has(screen, 17, 31, "Career SP")) {
        // Counted before the comparison: for two characters the first sheet gives 1 < 2 and
        // BACKSPACE, the second ESCAPE.
        ++sheetsPrepared_;
        return sheetsPrepared_ < choices_.characters ? "\b" : "\x1b";
    }
    return {};
}

}  // namespace kalvix
